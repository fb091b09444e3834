// The --render mode: draws the chart for one place, date and GMT time, with
// the same code and in the same order as the window does (without the
// interaction prompt), and writes the picture as a PNG file.
#include <cmath>
#include <exception>
#include <memory>
#include <vector>

#include "exit_status.h"
#include "modes.h"
#include "parse.h"
#include "flow/driver.h"
#include "flow/state.h"
#include "precise_chart/precise_chart.h"
#include "screen/no_input_frontend.h"
#include "output/output_file.h"
#include "output/png.h"
#include "screen/screen.h"
#include "text/utf8.h"

namespace app {

base::Result<RenderRequest> MakeRenderRequest(const Options& o) {
  RenderRequest r;
  SkyTime time;  // --tz and --now give the GMT epoch; the panel stays in GMT
  std::string error;
  if (!ParseSkyTime(o, "--render", r.site, time, error)) return base::Fail(error);
  r.epoch = time.epoch;
  if (const base::Status covered = PreciseCovers(o.precise, r.epoch); !covered) return base::Fail(covered.reason());
  if (!ParseNumber(o.constellation, r.constellation, error) || r.constellation != std::floor(r.constellation) ||
      r.constellation < 0.0f || r.constellation > 56.0f) {
    return base::Fail("--constellation wants a whole number from 0 to 56, not " + text::QuotedText(o.constellation));
  }
  // Whole numbers only; the range is the picture's (RunRender).
  float scale = 0.0f;
  if (!ParseNumber(o.scale, scale, error) || scale != std::floor(scale) || std::fabs(scale) > 1e6f) {
    return base::Fail("--scale wants a whole number from 1 to 8, not " + text::QuotedText(o.scale));
  }
  r.scale = static_cast<int>(scale);
  r.lines = !o.noLines;
  r.cropChart = o.cropChart;
  r.precise = o.precise;
  r.output = o.renderPath;
  return r;
}

base::Result<std::vector<unsigned char>> DrawChartPng(const RenderRequest& request) {
  screen::NoInputFrontend frontend;
  auto screen = std::make_unique<screen::ScreenFacility>(frontend);
  auto state = std::make_unique<flow::ProgramState>();
  state->site = request.site;
  state->epoch = request.epoch;
  state->options.constellationNumber = request.constellation;
  state->options.figureLines = request.lines ? 1.0f : 0.0f;
  if (request.precise) state->skySource = &precise_chart::PreciseSkySource();
  try {
    screen->OpenScreen();
    screen->SetColor(15);
    flow::SettleTime(*state);
    flow::BuildChart(*screen, *state, !request.cropChart);  // the crop shows no panel
  } catch (const screen::ProgramEnded&) {
    return base::Fail("the chart asked for input");
  } catch (const std::exception& e) {
    return base::Fail(std::string("the chart could not be drawn: ") + e.what());
  }
  const output::PixelArea area = request.cropChart ? kChartSquare : output::PixelArea{};
  std::vector<unsigned char> bytes;
  std::string error;
  if (!output::EncodePng(screen->raster(), area, request.scale, bytes, error)) {
    return base::Fail("cannot write the picture: " + error);
  }
  return bytes;
}

int RunRender(const RenderRequest& request, std::string& error) {
  if (request.output.empty()) {
    error = "--render wants the path of the PNG file to write";
    return kExitBadUsage;
  }
  if (request.scale < kMinRenderScale || request.scale > kMaxRenderScale) {
    error = "--scale wants a whole number from 1 to 8, not " + std::to_string(request.scale);
    return kExitBadUsage;
  }
  // Refuse an output that cannot be written before drawing, not after.
  output::OutputFile output;
  if (!output.Resolve(request.output, error) || !output.Open(error)) return kExitBadUsage;

  const base::Result<std::vector<unsigned char>> bytes = DrawChartPng(request);
  if (!bytes) {
    error = bytes.reason();
    return kExitCannotRun;
  }
  const std::string_view content(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  return output::CommitOutputs({&output}, {content}, error) ? kExitOk : kExitBadUsage;
}

int RunRenderMode(const Options& options, std::ostream&, std::ostream& err) {
  const base::Result<RenderRequest> request = MakeRenderRequest(options);
  std::string error = request ? std::string() : request.reason();
  const int status = request ? RunRender(*request, error) : kExitBadUsage;
  if (status != kExitOk) err << "planetarium: " << error << "\n";
  return status;
}

}  // namespace app
