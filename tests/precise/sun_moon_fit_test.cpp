// The fitted Sun-Moon sky against the theory it is fitted to: every angle the
// eclipse search reads within SunMoonFit::kMaxErrorDeg, in every era the
// precise mode covers, at span edges too, and the same value whatever was
// asked before.
#include "precise/sun_moon_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

using precise::Body;

double AngleDiff(double a, double b, double turn) { return std::fabs(std::remainder(a - b, turn)); }

double WorstDifference(const precise::Sky& fit, const precise::Sky& full) {
  double worst = 0.0;
  auto take = [&](double d) { worst = std::max(worst, d); };
  for (Body b : {Body::kSun, Body::kMoon}) {
    const precise::BodyPlace& f = fit[b];
    const precise::BodyPlace& r = full[b];
    take(AngleDiff(f.ra_h, r.ra_h, 24.0) * 15.0 * std::cos(r.dec_deg * M_PI / 180.0));
    take(std::fabs(f.dec_deg - r.dec_deg));
    take(AngleDiff(f.ecl_lon_deg, r.ecl_lon_deg, 360.0));
    take(std::fabs(f.alt_deg - r.alt_deg));
    take(std::fabs(f.semidiameter_deg - r.semidiameter_deg));
  }
  take(std::fabs(fit.solar.separation_deg - full.solar.separation_deg));
  take(std::fabs(fit.lunar.shadow_distance_deg - full.lunar.shadow_distance_deg));
  take(std::fabs(fit.lunar.umbra_radius_deg - full.lunar.umbra_radius_deg));
  take(std::fabs(fit.lunar.penumbra_radius_deg - full.lunar.penumbra_radius_deg));
  take(AngleDiff(fit.gast_h, full.gast_h, 24.0) * 15.0);
  return worst;
}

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
        if (i % 3 == 0) tt = std::floor(tt / fit.kSpanDays) * fit.kSpanDays + (i % 2 ? 1e-9 : -1e-9);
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

}  // namespace
