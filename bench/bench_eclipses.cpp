// The eclipse finder over a century at one place, in the chart's arithmetic
// and in the precise sky (whose Sun and Moon cost about sixty times the
// chart's: BM_PreciseSunMoon against BM_EclipseSky).
#include <benchmark/benchmark.h>

#include <cstddef>

#include "eclipses/search.h"

namespace {

void Find(benchmark::State& state, eclipses::EclipseSearch search) {
  std::size_t events = 0;
  for (auto _ : state) {
    const auto found = eclipses::FindEclipses(search);
    events = found.ok() ? found->size() : 0;
    benchmark::DoNotOptimize(events);
  }
  state.counters["events"] = static_cast<double>(events);
}

void BM_EclipsesCentury(benchmark::State& state) {
  Find(state, {{46.52f, 6.63f}, {1950, 1, 1}, {2049, 12, 31}, false});
}
BENCHMARK(BM_EclipsesCentury)->Unit(benchmark::kMillisecond);

void BM_EclipsesPreciseCentury(benchmark::State& state) {
  Find(state, {{46.52f, 6.63f}, {1950, 1, 1}, {2049, 12, 31}, true});
}
BENCHMARK(BM_EclipsesPreciseCentury)->Unit(benchmark::kMillisecond);

}  // namespace
