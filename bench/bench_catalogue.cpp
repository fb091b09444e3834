// The catalogue pass (482 records precessed, placed and drawn with their
// figure lines) beside a baseline that only clears the raster.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "chart/catalogue.h"
#include "screen/no_input_frontend.h"
#include "screen/screen.h"

namespace {

void BM_ClearScreenBaseline(benchmark::State& state) {
  screen::NoInputFrontend frontend;
  screen::ScreenFacility screen(frontend);
  screen.OpenScreen();
  for (auto _ : state) {
    screen.ClearScreen();
    benchmark::DoNotOptimize(screen.raster().Data());
  }
}
BENCHMARK(BM_ClearScreenBaseline);

// Lausanne, 20 h sidereal, 2024: about half of the catalogue above the horizon.
void BM_CataloguePass(benchmark::State& state) {
  screen::NoInputFrontend frontend;
  screen::ScreenFacility screen(frontend);
  screen.OpenScreen();
  chart::FigureChain chain;
  for (auto _ : state) {
    screen.ClearScreen();
    chart::DrawCatalogue(screen, chain, 0.0f, 1.0f, {46.52f, 20.0f}, 2024.0f);
    benchmark::DoNotOptimize(screen.raster().Data());
  }
  state.SetItemsProcessed(state.iterations() * 482);
}
BENCHMARK(BM_CataloguePass);

}  // namespace
