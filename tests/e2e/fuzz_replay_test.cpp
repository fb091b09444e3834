// Replays every input kept in the fuzzing corpus through the whole program:
// each must end (the script runs out) without a crash or undefined behaviour.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/fuzz_script.h"

TEST(FuzzCorpus, EveryKeptInputRunsToItsEnd) {
  int replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(PLANETARIUM_FUZZ_CORPUS)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(entry.path().filename().string());
    fuzz::RunProgramOn(fuzz::EventsFromBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             bytes.size()));
    ++replayed;
  }
  EXPECT_GT(replayed, 0) << "the corpus folder is empty";
}
