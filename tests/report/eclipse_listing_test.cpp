// The eclipse listing's texts where the end-to-end runs do not reach them
// easily: times shifted into a zone across midnight, the empty listings, the
// words' tables kept in step with the enumerations, and the pictures' names
// sorting in time order across eras.
#include "report/eclipse_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "report/shown_time.h"
#include "report/words.h"

namespace {

using eclipses::ContactName;
using eclipses::EclipseEvent;
using eclipses::EclipseKind;
using eclipses::EclipseSearch;

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// Each contact's French words name it as its JSON key does ("... (C1)" and
// "c1"); no two kinds share a word.
TEST(EclipseWords, TablesInStepWithTheEnumerations) {
  std::set<std::string_view> keys;
  for (int i = 0; i <= static_cast<int>(ContactName::P4); ++i) {
    const report::Words w = report::WordsOf(static_cast<ContactName>(i));
    const std::string tail = " (" + Upper(w.json) + ")";
    EXPECT_TRUE(w.french.ends_with(tail)) << w.french;
    keys.insert(w.json);
  }
  EXPECT_EQ(keys.size(), 10u);
  std::set<std::string_view> french, json;
  for (EclipseKind k : {EclipseKind::Solar, EclipseKind::LunarPenumbral, EclipseKind::LunarPartial,
                        EclipseKind::LunarTotal}) {
    french.insert(report::WordsOf(k).french);
    json.insert(report::WordsOf(k).json);
  }
  EXPECT_EQ(french.size(), 4u);
  EXPECT_EQ(json.size(), 4u);
  EXPECT_EQ(report::WordsOf(eclipses::LocalKind::Annular).json, "annular");
}

EclipseEvent Event(astro::CivilDay day, int minute, EclipseKind kind) {
  EclipseEvent e;
  e.kind = kind;
  e.start = {day, minute};
  e.end = {day, minute};
  e.best = {day, minute};
  return e;
}

TEST(EclipsePictures, NamesSortInTimeOrderAcrossEras) {
  const std::vector<EclipseEvent> inOrder = {
      Event({-4000, 1, 1}, 0, EclipseKind::Solar),    Event({-44, 3, 15}, 600, EclipseKind::LunarTotal),
      Event({-1, 12, 31}, 1439, EclipseKind::Solar),  Event({800, 7, 4}, 5, EclipseKind::LunarPartial),
      Event({2026, 8, 12}, 1109, EclipseKind::Solar), Event({9999, 12, 31}, 0, EclipseKind::Solar),
      Event({12000, 1, 1}, 0, EclipseKind::Solar),
  };
  std::vector<std::string> names;
  for (const EclipseEvent& e : inOrder) names.push_back(report::PictureName(e));
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(names[1], "0000-999956-03-15_1000_lunar.png");
  EXPECT_EQ(names[3], "0800-07-04_0005_lunar.png");
  EXPECT_EQ(names[4], "2026-08-12_1829_solar.png");
  EXPECT_EQ(names[6], "Y0012000-01-01_0000_solar.png");
}

class ZonedListing : public ::testing::Test {
 protected:
  void SetUp() override {
    const base::Result<tempo::Zone> paris = tempo::OpenZone("Europe/Paris");
    if (!paris) GTEST_SKIP() << "no time-zone database: " << paris.reason();
    zone_ = report::ShownZone{*paris, {2026, 8, 13}, {2026, 8, 13}};
    search_.site = {48.85f, 2.35f};
    search_.from = {2026, 8, 12};
    search_.to = {2026, 8, 13};
    search_.precise = true;
  }
  std::string Write(bool json, const std::vector<EclipseEvent>& events,
                    const std::optional<eclipses::Circumstances>& c) {
    std::ostringstream out;
    report::EclipseListing listing(search_, &zone_, json, out);
    for (const EclipseEvent& e : events) listing.Event(e, c);
    listing.End();
    return out.str();
  }
  EclipseSearch search_;
  report::ShownZone zone_;
};

// 22:10 GMT on the 12th of August is 00:10 on the 13th in Paris (+02:00).
TEST_F(ZonedListing, TimesShiftIntoTheZoneAcrossMidnight) {
  EclipseEvent e = Event({2026, 8, 12}, 22 * 60 + 10, EclipseKind::LunarPartial);
  e.end = {{2026, 8, 12}, 23 * 60 + 59};
  eclipses::Circumstances c;
  c.solar = false;
  c.greatest = {{2026, 8, 12}, 22 * 3600 + 10 * 60 + 5};
  c.contacts.push_back({ContactName::U1, 0.0, {{2026, 8, 12}, 21 * 3600 + 59 * 60 + 59}, 10.0, 120.0});

  const std::string table = Write(false, {e}, c);
  EXPECT_EQ(table.substr(0, table.find('\n')),
            "Eclipses pour latitude 48.85°, longitude 2.35°, du 13.8.2026 au 13.8.2026 (Europe/Paris, ciel précis)");
  EXPECT_NE(table.find("début 13.8.2026 00h10'+02:00, fin 13.8.2026 01h59'+02:00, maximum 13.8.2026 00h10'+02:00"),
            std::string::npos)
      << table;
  EXPECT_NE(table.find("maximum de l'éclipse 13.8.2026 00h10'05\"+02:00"), std::string::npos) << table;
  EXPECT_NE(table.find("entrée dans l'ombre (U1) 12.8.2026 23h59'59\"+02:00"), std::string::npos) << table;

  const std::string json = Write(true, {e, e}, c);
  EXPECT_EQ(json.substr(0, 2), "[\n");
  EXPECT_NE(json.find("\"start\": \"2026-08-13 00:10+02:00\", \"end\": \"2026-08-13 01:59+02:00\""),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"greatest\": \"2026-08-13 00:10:05+02:00\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"u1\": {\"time\": \"2026-08-12 23:59:59+02:00\""), std::string::npos) << json;
  EXPECT_NE(json.find("},\n  {\"kind\": \"lunar_partial\""), std::string::npos) << json;
  EXPECT_EQ(json.substr(json.size() - 4), "}\n]\n");
}

TEST_F(ZonedListing, NoEventsStillWritesTheHeadOrAnEmptyArray) {
  const std::string table = Write(false, {}, std::nullopt);
  EXPECT_EQ(table.substr(table.find('\n') + 1), "Aucune éclipse visible.\n");
  EXPECT_EQ(Write(true, {}, std::nullopt), "[]\n");
}

TEST(ShownTime, GmtSecondsPassThroughWhateverTheYear) {
  const report::ShownTime t = report::ShownAt(nullptr, tempo::CivilTime{{-44, 3, 15}, 3661});
  EXPECT_EQ(tempo::IsoDateText(t.civil.day) + " " + tempo::SecondText(t.civil.second) + t.offset,
            "-44-03-15 01:01:01");
  EXPECT_EQ(tempo::DayText(t.civil.day), "15.3.-44");
}

}  // namespace
