// The chart's computing steps for the Sun, the planets and the Moon, and the
// whole sky, beside a single EquatorialToChart (the cost of placing one
// catalogue star).
#include <benchmark/benchmark.h>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/moon.h"
#include "astro/planets.h"
#include "astro/sky.h"

namespace {

const astro::ObservationEpoch kEpoch{1996, 4, 4, 0.25f};
constexpr float kLatitude = 46.52f;
constexpr float kLongitude = 6.63f;

float LocalSiderealTime() {
  return astro::SiderealTime(astro::DayOfYear(kEpoch.day, kEpoch.month, kEpoch.year), kEpoch.year,
                             kEpoch.gmt_h, kLongitude)
      .local;
}

void BM_EquatorialToChart(benchmark::State& state) {
  const float lst = LocalSiderealTime();
  float ra = 40.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ra);
    benchmark::DoNotOptimize(astro::EquatorialToChart({kLatitude, lst}, {ra, 20.0f}));
  }
}
BENCHMARK(BM_EquatorialToChart);

void BM_BodyPositions(benchmark::State& state) {
  const float lst = LocalSiderealTime();
  astro::ObservationEpoch epoch = kEpoch;
  for (auto _ : state) {
    benchmark::DoNotOptimize(epoch);
    benchmark::DoNotOptimize(astro::ComputeBodyPositions(epoch, {kLatitude, lst}));
  }
}
BENCHMARK(BM_BodyPositions);

void BM_MoonPosition(benchmark::State& state) {
  const float lst = LocalSiderealTime();
  astro::ObservationEpoch epoch = kEpoch;
  for (auto _ : state) {
    benchmark::DoNotOptimize(epoch);
    benchmark::DoNotOptimize(astro::ComputeMoonPosition(epoch, {kLatitude, lst}));
  }
}
BENCHMARK(BM_MoonPosition);

// The whole sky of a chart, and the Sun-Moon part an eclipse search steps through.
void BM_Sky(benchmark::State& state) {
  astro::ObservationEpoch epoch = kEpoch;
  for (auto _ : state) {
    benchmark::DoNotOptimize(epoch);
    benchmark::DoNotOptimize(astro::ComputeSky({kLatitude, kLongitude}, epoch));
  }
}
BENCHMARK(BM_Sky);

void BM_EclipseSky(benchmark::State& state) {
  astro::ObservationEpoch epoch = kEpoch;
  for (auto _ : state) {
    benchmark::DoNotOptimize(epoch);
    benchmark::DoNotOptimize(astro::ComputeEclipseSky({kLatitude, kLongitude}, epoch));
  }
}
BENCHMARK(BM_EclipseSky);

}  // namespace
