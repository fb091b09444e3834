// The fitted Sun-Moon sky against the theory it is fitted to: every angle the
// eclipse search reads within SunMoonFit::kMaxErrorDeg, in every era the
// precise mode covers, at span edges too, and the same value whatever was
// asked before. The sketch within its stated error of the full theory, in
// every era, at instants other than those its table was made from.
#include "precise/sun_moon_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "precise/sky_difference.h"
#include "precise/sun_moon_sketch.h"

namespace {

using precise::Body;

using precise_test::WorstDifference;

TEST(SunMoonFit, AgreesWithTheTheoryInEveryEra) {
  std::mt19937_64 random(28);
  const precise::Observer observers[] = {{46.52, 6.63, 0.0}, {-33.87, 151.21, 50.0}, {64.1, -21.9, 0.0}};
  for (precise::Theory theory : {precise::Theory::kFull, precise::Theory::kFast}) {
    precise::SunMoonFit fit(theory);
    double worst = 0.0;
    for (int year : {-4000, -500, 1000, 1975, 2024, 3500, 9000}) {
      for (int i = 0; i < 12; ++i) {
        const auto start = precise::InstantFromCivil({static_cast<double>(year), 1.0, 1.0, 0.0});
        ASSERT_TRUE(start);
        const double days = std::uniform_real_distribution<double>(0.0, 365.0)(random);
        // Every third instant on a span's edge, where a fit is weakest.
        double tt = start->tt_mjd_days + days;
        if (i % 3 == 0) tt = precise::SunMoonFit::SpanBoundsTT(precise::InstantFromTT(tt))[0] + (i % 2 ? 1e-9 : -1e-9);
        const precise::Instant instant = precise::InstantFromTT(tt);
        const precise::Observer& observer = observers[i % 3];
        worst = std::max(worst, WorstDifference(fit.At(instant, observer),
                                                precise::ComputeSunMoonSky(instant, observer, theory)));
      }
    }
    EXPECT_LT(worst, precise::SunMoonFit::kMaxErrorDeg) << static_cast<int>(theory);
  }
}

TEST(SunMoonFit, ValueDependsOnlyOnTheInstant) {
  const precise::Observer observer{46.52, 6.63, 0.0};
  const precise::Instant a = precise::InstantFromTT(60000.3);
  const precise::Instant b = precise::InstantFromTT(60000.7);
  precise::SunMoonFit fresh;
  const precise::Sky first = fresh.At(a, observer);
  precise::SunMoonFit used;
  for (int i = 0; i < 10; ++i) used.At(precise::InstantFromTT(59000.0 + 37.1 * i), observer);
  used.At(b, observer);
  const precise::Sky again = used.At(a, observer);
  EXPECT_EQ(first.solar.separation_deg, again.solar.separation_deg);
  EXPECT_EQ(first.lunar.shadow_distance_deg, again.lunar.shadow_distance_deg);
  EXPECT_EQ(first[Body::kMoon].alt_deg, again[Body::kMoon].alt_deg);
}

TEST(SunMoonSketch, WithinItsErrorOfTheFullTheoryInEveryEra) {
  std::mt19937_64 random(2028);
  const precise::Observer observers[] = {{0.0, 0.0, 0.0}, {-51.7, -57.9, 0.0}, {69.6, 18.9, 100.0}};
  for (double year = -4800.0; year < 10000.0; year += 100.0) {
    const double first = (year - 2000.0) * 365.2425 + 51544.5;
    for (int i = 0; i < 4; ++i) {
      const precise::Instant instant =
          precise::InstantFromTT(first + std::uniform_real_distribution<double>(0.0, 36524.0)(random));
      const precise::Observer& o = observers[i % 3];
      EXPECT_LT(WorstDifference(precise::SketchSunMoonSky(instant, o), precise::ComputeSunMoonSky(instant, o)),
                precise::SketchErrorDeg(instant))
          << "year " << year << " tt " << instant.tt_mjd_days;
    }
  }
}

}  // namespace
