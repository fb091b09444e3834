// The spans of the eclipse seasons made at build time: each the very span the
// fit makes on the spot, in order and without a season missing over the
// years they claim; with them a search lists the same events and
// circumstances as without them, having fitted nothing of its own.
#include "eclipse_seasons/eclipse_seasons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "eclipses/circumstances.h"
#include "eclipses/finder.h"
#include "eclipses/search.h"
#include "precise/precise.h"

namespace {

using precise::SunMoonFit;

TEST(EclipseSeasons, EachSpanIsTheFitsOwn) {
  const auto spans = eclipse_seasons::Spans();
  ASSERT_FALSE(spans.empty());
  std::vector<std::size_t> picks;
  for (std::size_t i = 0; i < spans.size(); i += 89) picks.push_back(i);
  picks.push_back(spans.size() - 1);
  for (std::size_t i : picks) {
    const SunMoonFit::Span& s = spans[i];
    EXPECT_EQ(s.syzygy_tt, SunMoonFit::SyzygyTT(s.syzygy)) << s.syzygy;
    const SunMoonFit::Span again = SunMoonFit::FitSpan(precise::Theory::kFull, s.syzygy, s.syzygy_tt, s.index);
    EXPECT_EQ(again.coefficients, s.coefficients) << s.syzygy;
    EXPECT_EQ(again.beyond_span, s.beyond_span) << s.syzygy;
  }
}

TEST(EclipseSeasons, InOrderOverTheirYearsWithNoSeasonMissing) {
  const auto spans = eclipse_seasons::Spans();
  ASSERT_FALSE(spans.empty());
  EXPECT_EQ(std::floor(precise::AstronomicalYear(spans.front().syzygy_tt)), eclipse_seasons::kFirstYear);
  EXPECT_EQ(std::floor(precise::AstronomicalYear(spans.back().syzygy_tt)), eclipse_seasons::kLastYear);
  for (std::size_t i = 1; i < spans.size(); ++i) {
    const SunMoonFit::Span& a = spans[i - 1];
    const SunMoonFit::Span& b = spans[i];
    ASSERT_LT(std::tie(a.syzygy, a.index), std::tie(b.syzygy, b.index)) << i;
    // Eclipse seasons come every 173 days: a longer gap would be one lost.
    EXPECT_LT(b.syzygy_tt - a.syzygy_tt, 180.0) << a.syzygy;
  }
}

TEST(EclipseSeasons, SearchAndCircumstancesTheSameWithoutThem) {
  const eclipses::EclipseSearch search{{64.15f, -21.94f}, {1990, 1, 1}, {1999, 12, 31}, true};
  struct Listing {
    std::vector<eclipses::EclipseEvent> events;
    std::vector<eclipses::Circumstances> circumstances;
  };
  auto list = [&](eclipses::Finder& finder) {
    Listing l;
    EXPECT_TRUE(finder
                    .Find([&](const eclipses::EclipseEvent& e) {
                      l.events.push_back(e);
                      return base::Status{};
                    })
                    .ok());
    for (const eclipses::EclipseEvent& e : l.events) l.circumstances.push_back(finder.CircumstancesOf(e).value());
    return l;
  };
  eclipses::Finder ahead(search);
  eclipses::Finder own(search, SunMoonFit(precise::Theory::kFull));
  const Listing with = list(ahead);
  const Listing without = list(own);
  EXPECT_EQ(ahead.fit().node_evaluations(), 0);
  EXPECT_GT(own.fit().node_evaluations(), 0);
  ASSERT_FALSE(with.events.empty());
  ASSERT_EQ(with.events.size(), without.events.size());
  for (std::size_t i = 0; i < with.events.size(); ++i) {
    const eclipses::EclipseEvent& a = with.events[i];
    const eclipses::EclipseEvent& b = without.events[i];
    for (const auto& [x, y] : {std::pair{a.start, b.start}, std::pair{a.end, b.end}, std::pair{a.best, b.best}}) {
      EXPECT_EQ(astro::DaysBetween(x.day, y.day), 0);
      EXPECT_EQ(x.minute, y.minute);
    }
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.separation_deg, b.separation_deg);
    EXPECT_EQ(a.shadow_distance_deg, b.shadow_distance_deg);
    EXPECT_EQ(a.altitude_deg, b.altitude_deg);
    const eclipses::Circumstances& ca = with.circumstances[i];
    const eclipses::Circumstances& cb = without.circumstances[i];
    EXPECT_EQ(ca.greatest_ut1_mjd_days, cb.greatest_ut1_mjd_days);
    EXPECT_EQ(ca.greatest_altitude_deg, cb.greatest_altitude_deg);
    ASSERT_EQ(ca.contacts.size(), cb.contacts.size());
    for (std::size_t k = 0; k < ca.contacts.size(); ++k) {
      EXPECT_EQ(ca.contacts[k].ut1_mjd_days, cb.contacts[k].ut1_mjd_days);
      EXPECT_EQ(ca.contacts[k].altitude_deg, cb.contacts[k].altitude_deg);
    }
  }
}

}  // namespace
