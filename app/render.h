// The --render mode: draws the chart for one place, date and GMT time, with
// the same code and in the same order as the window does (without the
// interaction prompt), and writes the picture as a PNG file.
#pragma once

#include <string>
#include <vector>

#include "astro/types.h"
#include "output/png.h"

namespace app {

struct RenderRequest {
  std::string output;  // PNG path (output/output_file.h; "-" for stdout)
  astro::ObserverSite site;
  astro::ObservationEpoch epoch{2000.0f, 1.0f, 1.0f, astro::kDefaultGmtHours};
  float constellation = 0.0f;  // 0 all, 1-55 one constellation, 56 bodies only
  bool lines = true;           // constellation figures with lines
  int scale = 1;               // each raster pixel becomes scale x scale, 1-8
  bool cropChart = false;      // only kChartSquare instead of the whole screen
  bool precise = false;        // the sky from ERFA (--precise)
};

// The square around the horizon circle (centre pixel (320, 240), radius 180),
// without the panel: the picture --crop-chart writes (the program's icon).
constexpr output::PixelArea kChartSquare{140, 60, 361, 361};

constexpr int kMinRenderScale = 1;
constexpr int kMaxRenderScale = 8;

// Returns 0 when the file is written; 2 for an invalid request (empty path,
// scale outside 1-8, a path that cannot be written), checked before drawing,
// and for a file that could not be written after all; 1 when the chart could
// not be made. On failure `error` says why (one line) and the target is left
// as it was.
int RunRender(const RenderRequest& request, std::string& error);

// Draws the chart of a request (its output ignored) into PNG bytes; false
// when the chart could not be made (`error` says why).
bool DrawChartPng(const RenderRequest& request, std::vector<unsigned char>& bytes,
                  std::string& error);

}  // namespace app
