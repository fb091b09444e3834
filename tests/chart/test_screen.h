// A screen facility over a front-end with no input, for drawing tests.
#pragma once

#include <string>

#include "screen/no_input_frontend.h"
#include "screen/screen.h"

namespace chart_test {

// An opened screen ready to draw on.
struct TestScreen {
  screen::NoInputFrontend frontend;
  screen::ScreenFacility screen{frontend};
  TestScreen() { screen.OpenScreen(); }
  int At(int x, int y) const { return screen.raster().At(x, y); }
  // Text row `row` (1-based) of the visible grid, without trailing blanks.
  std::string Row(int row) const {
    std::string line = screen.grid().VisibleRow(row);
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
  }
};

}  // namespace chart_test
