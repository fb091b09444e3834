// Naming the constellation under a click: the nearest of the 482 catalogue
// records on the polar map, alone and with the way from the clicked pixel
// (PixelToSky) and the printed name; beside the cost of one polar-map
// distance, which the search pays once per record.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "astro/precision.h"
#include "chart/identify.h"
#include "chart/inverse.h"
#include "flow/driver.h"
#include "flow/interaction.h"
#include "flow/state.h"
#include "screen/no_input_frontend.h"
#include "screen/screen.h"

namespace {

// A click at pixel (250, 300) on the chart of 15 March 2024, 21:00 GMT at the
// default place (46.52 N, 6.63 E): ra 168.5, dec 10.7 (1975), in Leo.
constexpr float kClickX = 250.0f;
constexpr float kClickY = 300.0f;

flow::ProgramState ChartState() {
  flow::ProgramState state;
  state.epoch = {2024.0f, 3.0f, 15.0f, 21.0f};
  flow::SettleTime(state);
  return state;
}

chart::SkyPoint ClickedSky(const flow::ProgramState& state) {
  return chart::PixelToSky(kClickX, kClickY, state.horizon(), state.epoch.year);
}

// One polar-map distance as the search computes it for each record.
void BM_PolarDistanceBaseline(benchmark::State& state) {
  const chart::SkyPoint sky = ClickedSky(ChartState());
  float ra = sky.ra_deg;
  float dec = sky.dec_deg;
  const float starRa = 151.8f;  // Regulus, in Leo
  const float starDec = 12.1f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ra);
    benchmark::DoNotOptimize(dec);
    const float a = astro::kPiSingleLow * ra / 180.0f;
    const float r = 90.0f - dec;
    const float b = astro::kPiSingleLow * starRa / 180.0f;
    const float s = 90.0f - starDec;
    const float dx = astro::Cos(a) * r - astro::Cos(b) * s;
    const float dy = astro::Sin(a) * r - astro::Sin(b) * s;
    benchmark::DoNotOptimize(astro::Sqrt(dx * dx + dy * dy));
  }
}
BENCHMARK(BM_PolarDistanceBaseline);

void BM_NearestConstellation(benchmark::State& state) {
  const chart::SkyPoint sky = ClickedSky(ChartState());
  float ra = sky.ra_deg;
  float dec = sky.dec_deg;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ra);
    benchmark::DoNotOptimize(dec);
    benchmark::DoNotOptimize(chart::NearestConstellation(ra, dec));
  }
  state.SetItemsProcessed(state.iterations() * 482);
}
BENCHMARK(BM_NearestConstellation);

// The whole click: pixel to sky, search, name printed at row 3.
void BM_IdentifyClick(benchmark::State& state) {
  screen::NoInputFrontend frontend;
  screen::ScreenFacility screen(frontend);
  screen.OpenScreen();
  screen.SetColor(15);
  const flow::ProgramState chart = ChartState();
  float x = kClickX;
  float y = kClickY;
  for (auto _ : state) {
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
    const chart::SkyPoint sky =
        chart::PixelToSky(x, y, chart.horizon(), chart.epoch.year);
    flow::IdentifyConstellation(screen, sky.ra_deg, sky.dec_deg);
    benchmark::DoNotOptimize(screen.raster().Data());
  }
}
BENCHMARK(BM_IdentifyClick);

}  // namespace
