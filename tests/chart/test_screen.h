// A screen facility over a front-end with no input, for drawing tests.
#pragma once

#include <string>

#include "screen/screen.h"

namespace chart_test {

// No input ever arrives: waiting ends the program.
class NullFrontend : public screen::Frontend {
 public:
  void Pump(screen::InputQueues&) override {}
  void Wait(const screen::Raster&, std::optional<screen::CursorCell>) override {
    throw screen::ProgramEnded{};
  }
  std::string TodayDate() override { return "01-01-2000"; }
};

// An opened screen ready to draw on.
struct TestScreen {
  NullFrontend frontend;
  screen::ScreenFacility screen{frontend};
  TestScreen() { screen.OpenScreen(); }
  int At(int x, int y) const { return screen.raster().At(x, y); }
};

}  // namespace chart_test
