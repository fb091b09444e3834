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
    const std::string all = screen.grid().Visible();
    std::size_t start = 0;
    for (int r = 1; r < row; ++r) start = all.find('\n', start) + 1;
    std::string line = all.substr(start, all.find('\n', start) - start);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
  }
};

}  // namespace chart_test
