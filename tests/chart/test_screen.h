// A screen facility over a front-end with no input, for drawing tests.
#pragma once

#include "screen/no_input_frontend.h"
#include "screen/screen.h"

namespace chart_test {

// An opened screen ready to draw on.
struct TestScreen {
  screen::NoInputFrontend frontend;
  screen::ScreenFacility screen{frontend};
  TestScreen() { screen.OpenScreen(); }
  int At(int x, int y) const { return screen.raster().At(x, y); }
};

}  // namespace chart_test
