// A complete chart (constellation choice 0: frame, catalogue with figures,
// equator, bodies, Moon, ecliptic, data panel) drawn by flow::BuildChart,
// and the PNG encoding of that chart, each beside its baseline: clearing the
// raster and the arithmetic floor (the catalogue's positions without any
// drawing) for the chart, copying the raster for the PNG.
#include <benchmark/benchmark.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "chart/catalogue.h"
#include "chart/frame.h"
#include "flow/driver.h"
#include "flow/state.h"
#include "precise_chart/precise_chart.h"
#include "output/png.h"
#include "screen/no_input_frontend.h"
#include "screen/screen.h"

namespace {

// The default place (46.52 N, 6.63 E), 15 March 2024, 21:00 GMT, all
// constellations with figure lines.
struct ChartSetup {
  screen::NoInputFrontend frontend;
  screen::ScreenFacility screen{frontend};
  flow::ProgramState state;
  ChartSetup() {
    screen.OpenScreen();
    screen.SetColor(15);
    state.epoch = {2024.0f, 3.0f, 15.0f, 21.0f};
    state.options = {0.0f, 1.0f};
    flow::SettleTime(state);
  }
  void Build() {
    state.chain = {};  // every chart starts from the same figure chain
    flow::BuildChart(screen, state);
  }
};

void BM_ChartClearBaseline(benchmark::State& bench) {
  ChartSetup setup;
  for (auto _ : bench) {
    setup.screen.ClearScreen();
    benchmark::DoNotOptimize(setup.screen.raster().Data());
  }
}
BENCHMARK(BM_ChartClearBaseline);

// The arithmetic no chart can skip: every catalogue record precessed and
// placed for the same sky as BM_FullChart (the same double trig calls, in the
// same order), and nothing drawn. BM_FullChart / this is the cost of drawing.
void BM_ChartArithmeticFloor(benchmark::State& bench) {
  ChartSetup setup;
  const astro::Horizon horizon = setup.state.horizon();
  const float year = setup.state.epoch.year;
  for (auto _ : bench) {
    float sum = 0.0f;
    for (const chart::StarRecord& star : chart::StarCatalogue()) {
      if (chart::IsEndRecord(star)) break;
      const astro::ChartPosition place =
          chart::PlaceCatalogueStar(horizon, {star.ra_deg, star.dec_deg}, year);
      if (place.alt_deg >= 0.0f) sum += place.x + place.y;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ChartArithmeticFloor);

void BM_FullChart(benchmark::State& bench) {
  ChartSetup setup;
  for (auto _ : bench) {
    setup.Build();
    benchmark::DoNotOptimize(setup.screen.raster().Data());
  }
}
BENCHMARK(BM_FullChart);

// The same chart with --precise: the sky from ERFA and every catalogue star
// carried to its apparent place of date. BM_PreciseChart / BM_FullChart is
// the price of the precise mode.
void BM_PreciseChart(benchmark::State& bench) {
  ChartSetup setup;
  setup.state.skySource = &precise_chart::PreciseSkySource();
  for (auto _ : bench) {
    setup.Build();
    benchmark::DoNotOptimize(setup.screen.raster().Data());
  }
}
BENCHMARK(BM_PreciseChart);

void BM_PngCopyBaseline(benchmark::State& bench) {
  ChartSetup setup;
  setup.Build();
  std::vector<std::uint8_t> copy(screen::kWidth * screen::kHeight);
  for (auto _ : bench) {
    std::memcpy(copy.data(), setup.screen.raster().Data(), copy.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PngCopyBaseline);

// Scale 1 (the headless output) and 3 (a large picture).
void BM_PngEncode(benchmark::State& bench) {
  ChartSetup setup;
  setup.Build();
  const int scale = static_cast<int>(bench.range(0));
  std::size_t size = 0;
  for (auto _ : bench) {
    base::Result<std::vector<unsigned char>> bytes = output::EncodePng(setup.screen.raster(), scale);
    if (!bytes) {
      bench.SkipWithError(bytes.reason().c_str());
      break;
    }
    benchmark::DoNotOptimize(bytes->data());
    size = bytes->size();
  }
  bench.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_PngEncode)->Arg(1)->Arg(3);

}  // namespace
