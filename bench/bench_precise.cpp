// The precise sky of one chart: the Sun, the Moon, the planets and Pluto
// with the eclipse geometry, then the catalogue stars carried to the date and
// placed on the chart (what the precise chart runs); the two parts alone; and the Sun and the Moon
// alone, what the eclipse finder evaluates.
#include <benchmark/benchmark.h>

#include "precise/precise.h"
#include "precise_chart/precise_chart.h"

namespace {

const precise::Observer kLausanne{46.52, 6.63, 0.0};

precise::Instant Epoch() { return precise::InstantFromCivil({1996, 4, 4, 0.25}).value(); }

void BM_PreciseSky(benchmark::State& state) {
  precise::Instant instant = Epoch();
  for (auto _ : state) {
    benchmark::DoNotOptimize(instant);
    const precise::Sky sky = precise::ComputeSky(instant, kLausanne);
    benchmark::DoNotOptimize(precise_chart::PreciseStarPlaces(sky));
  }
}
BENCHMARK(BM_PreciseSky);

void BM_PreciseBodies(benchmark::State& state) {
  precise::Instant instant = Epoch();
  for (auto _ : state) {
    benchmark::DoNotOptimize(instant);
    benchmark::DoNotOptimize(precise::ComputeSky(instant, kLausanne));
  }
}
BENCHMARK(BM_PreciseBodies);

void BM_PreciseSunMoon(benchmark::State& state) {
  precise::Instant instant = Epoch();
  for (auto _ : state) {
    benchmark::DoNotOptimize(instant);
    benchmark::DoNotOptimize(precise::ComputeSunMoonSky(instant, kLausanne));
  }
}
BENCHMARK(BM_PreciseSunMoon);

// The same with the cheaper series (eraPlan94, eraMoon98), for probing.
void BM_PreciseSunMoonFast(benchmark::State& state) {
  precise::Instant instant = Epoch();
  for (auto _ : state) {
    benchmark::DoNotOptimize(instant);
    benchmark::DoNotOptimize(precise::ComputeSunMoonSky(instant, kLausanne, precise::Theory::kFast));
  }
}
BENCHMARK(BM_PreciseSunMoonFast);

// libnova keeps the last result of each series for its date: a new instant at
// every iteration measures the real cost of a new sky (the chart and the
// finder never ask twice for the same instant).
void BM_PreciseBodiesNewInstant(benchmark::State& state) {
  precise::Instant instant = Epoch();
  for (auto _ : state) {
    instant.ut1_mjd_days += 0.37;
    instant.tt_mjd_days += 0.37;
    benchmark::DoNotOptimize(precise::ComputeSky(instant, kLausanne));
  }
}
BENCHMARK(BM_PreciseBodiesNewInstant);

void BM_PreciseSunMoonNewInstant(benchmark::State& state) {
  precise::Instant instant = Epoch();
  for (auto _ : state) {
    instant.ut1_mjd_days += 0.37;
    instant.tt_mjd_days += 0.37;
    benchmark::DoNotOptimize(precise::ComputeSunMoonSky(instant, kLausanne));
  }
}
BENCHMARK(BM_PreciseSunMoonNewInstant);

void BM_PreciseStars(benchmark::State& state) {
  const precise::Sky sky = precise::ComputeSky(Epoch(), kLausanne);
  for (auto _ : state) benchmark::DoNotOptimize(precise_chart::PreciseStarPlaces(sky));
  state.SetItemsProcessed(state.iterations() * 482);
}
BENCHMARK(BM_PreciseStars);

}  // namespace
