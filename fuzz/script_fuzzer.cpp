// libFuzzer target: the whole program, headless, on a script made of the input bytes.
#include "fuzz_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::RunProgramOn(fuzz::EventsFromBytes(data, size));
  return 0;
}
