// A front-end without any input, for drawing without a person (the picture
// mode, benchmarks, drawing tests): nothing ever arrives, so a wait for input
// ends the program at once.
#pragma once

#include <optional>
#include <string>

#include "screen/frontend.h"

namespace screen {

class NoInputFrontend : public Frontend {
 public:
  void Pump(InputQueues&) override {}
  void Wait(const Raster&, std::optional<CursorCell>) override { throw ProgramEnded{}; }
  // A fixed date keeps the output reproducible.
  std::string TodayDate() override { return "01-01-2000"; }
};

}  // namespace screen
