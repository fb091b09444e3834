// A front-end without any input, for the modes that only draw: nothing ever
// arrives, so a wait for input ends the program at once.
#pragma once

#include <optional>
#include <string>

#include "screen/frontend.h"

namespace app {

class NoInputFrontend : public screen::Frontend {
 public:
  void Pump(screen::InputQueues&) override {}
  void Wait(const screen::Raster&, std::optional<screen::CursorCell>) override {
    throw screen::ProgramEnded{};
  }
  // Not asked by a chart; a fixed date keeps the output reproducible.
  std::string TodayDate() override { return "01-01-2000"; }
};

}  // namespace app
