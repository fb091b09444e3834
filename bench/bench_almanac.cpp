// The almanac over one year (2024, GMT): the Moon's phases, the seasons and
// the apsides, as `--almanac --from 2024-01-01 --to 2024-12-31` finds them.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "almanac/almanac.h"
#include "time/gmt.h"

namespace {

void BM_AlmanacYear(benchmark::State& state) {
  const tempo::UnixSeconds start_s = tempo::FromGmt(astro::CivilDay{2024, 1, 1}, 0);
  const tempo::UnixSeconds end_s = tempo::FromGmt(astro::CivilDay{2025, 1, 1}, 0);
  std::size_t events = 0;
  for (auto _ : state) {
    const auto found = almanac::FindEvents(start_s, end_s);
    events = found ? found->size() : 0;
    benchmark::DoNotOptimize(events);
  }
  state.counters["events"] = static_cast<double>(events);
}
BENCHMARK(BM_AlmanacYear)->Unit(benchmark::kMillisecond);

}  // namespace
