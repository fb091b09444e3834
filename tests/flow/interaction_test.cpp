// The interaction loop, the constellation identification and the final prompt.
#include "flow/interaction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/identify.h"
#include "chart/sky_source.h"
#include "flow/session.h"

namespace flowtest {
namespace {

const std::string kBlankName(30, ' ');

std::string NameArea(const std::string& visible) { return Cells(visible, 3, 45, 74); }
std::string Named(std::string_view name) {
  return std::string(name) + std::string(30 - text::Utf8Length(name), ' ');
}

// The sky seen from the north pole in 1975 at sidereal time 0: a pixel at
// distance d from the centre has declination 90 - d / 2, and right ascension
// 0 lies straight below the centre, 90 to the left, 180 above, 270 to the right.
void NorthPoleSky(flow::ProgramState& state) {
  state.site.latitude_deg = 90.0f;
  state.lst_h = 0.0f;
  state.epoch.year = 1975.0f;
  state.pixelInverse = chart::DefaultPixelInverse(state.horizon(), state.epoch.year);
}

TEST(Identification, NearestOnThePolarMapWithinOneHundredDegrees) {
  // Next to the pole: Polaris.
  EXPECT_EQ(chart::NearestConstellation(270.0f, 89.5f), 25.0f);
  // Beyond the south pole on the map, past Crux (181.6, -62.5): no point of
  // the sky itself lies 100 map degrees from every catalogue star, so the
  // limit shows only for such points. 99.6 map degrees still names...
  EXPECT_EQ(chart::NearestConstellation(180.0f, -162.0f), 29.0f);
  // ... 101.6 names nothing.
  EXPECT_EQ(chart::NearestConstellation(180.0f, -164.0f), 0.0f);
  // "Nearest" is measured on the polar map, not on the sky: at (10, -60)
  // Achernar of Eridanus (26.25, -57) is 9 degrees away on the sky, yet the
  // map, which stretches the south, picks a star of Sculptor (14.4, -30).
  EXPECT_EQ(chart::NearestConstellation(10.0f, -60.0f), 5.0f);
  // Stars shared by two figures tie: the earlier record wins (Sirrah of
  // Andromeda before Pegasus, Elnath of Auriga before Taurus).
  EXPECT_EQ(chart::NearestConstellation(1.05f, 28.8f), 3.0f);
  EXPECT_EQ(chart::NearestConstellation(81.45f, 28.1f), 16.0f);
}

TEST(Identification, NamesOfTheirOwnWording) {
  EXPECT_EQ(chart::IdentificationName(1.0f), "Aigle/Aquila");
  EXPECT_EQ(chart::IdentificationName(2.0f), "Altar/Ara");
  EXPECT_EQ(chart::IdentificationName(35.0f), "Pegase");
  EXPECT_EQ(chart::IdentificationName(55.0f), "Gémeau/Gemini");
  for (float n : {0.0f, 56.0f, -1.0f, 1.5f}) EXPECT_EQ(chart::IdentificationName(n), "") << n;
}

TEST(Identification, PrintsAtRowThreeColumnFortyFive) {
  Session s;
  s.screen.OpenScreen();
  flow::IdentifyConstellation(s.screen, 270.0f, 89.5f);
  EXPECT_EQ(NameArea(s.Visible()), Named("Petite Ourse/Ursa minor"));
  EXPECT_EQ(s.screen.CursorRow(), 4);  // the name ends its line
  EXPECT_EQ(s.screen.CursorColumn(), 1);
  EXPECT_EQ(s.screen.Color(), 15);
  // Nothing within the limit: an empty name, which erases nothing.
  flow::IdentifyConstellation(s.screen, 180.0f, -164.0f);
  EXPECT_EQ(NameArea(s.Visible()), Named("Petite Ourse/Ursa minor"));
}

void RunLoop(Session& s) {
  s.screen.OpenScreen();
  EXPECT_FALSE(s.Run([&] { flow::RunInteraction(s.screen, s.state); }))
      << "the loop wanted more input than scripted";
  EXPECT_TRUE(s.frontend.UsedUp());
}

TEST(Interaction, BufferedEscEndsBeforeTheFirstPass) {
  Session s;
  NorthPoleSky(s.state);
  s.frontend.Type("\x1b").Snapshot().Answer("");
  RunLoop(s);
  const std::string before = s.Snapshot(0);
  EXPECT_EQ(RowText(before, 28), " continuer avec ESC");
  EXPECT_EQ(RowText(before, 30),
            " Taper A pour recommencer, S pour autres constellations, ENTER pour Stop?");
  EXPECT_EQ(ColumnOf(before, 30, "? "), 73);
  EXPECT_EQ(NameArea(before), kBlankName);
  EXPECT_EQ(s.state.restartChoice, "");
  // The line end after the answer scrolls the screen up one row.
  const std::string after = s.Visible();
  EXPECT_EQ(RowText(after, 27), " continuer avec ESC");
  EXPECT_EQ(RowText(after, 29),
            " Taper A pour recommencer, S pour autres constellations, ENTER pour Stop?");
  EXPECT_EQ(RowText(after, 30), "");
}

TEST(Interaction, BeforeAnyClickNothingIsNamed) {
  Session s;
  NorthPoleSky(s.state);
  s.frontend.Type("x").Snapshot().Type("\x1b").Answer("S ");
  RunLoop(s);
  const std::string v = s.Snapshot(0);
  EXPECT_EQ(RowText(v, 28), " Continuer avec ESC");  // other keys are dropped
  EXPECT_EQ(NameArea(v), kBlankName);                  // (0, 0) is outside the circle
  EXPECT_EQ(s.state.restartChoice, "S ");              // kept as typed
}

TEST(Interaction, ClicksNameBlankAndDrag) {
  Session s;
  NorthPoleSky(s.state);
  s.frontend.Mouse(321, 240).Snapshot()  // 0: one pixel beside the zenith
      .Mouse(10, 10).Snapshot()          // 1: inside the window, outside the circle
      .Mouse(320, 300).Snapshot()        // 2: declination 60 at RA 0
      .Mouse(0, 100).Snapshot()          // 3: on the window edge: stored, not blanked
      .Mouse(320, 240).Snapshot()        // 4: the centre pixel
      .Mouse(320, 180).Snapshot()        // 5: a drag, left button held...
      .Mouse(380, 240).Snapshot()        // 6: ...renames as it goes
      .Mouse(321, 240, false).Snapshot() // 7: no left button: passed over
      .Type("\x1b").Answer("a");
  RunLoop(s);
  ASSERT_EQ(s.frontend.snapshots().size(), 8u);
  EXPECT_EQ(NameArea(s.Snapshot(0)), Named("Petite Ourse/Ursa minor"));
  EXPECT_EQ(NameArea(s.Snapshot(1)), kBlankName);
  EXPECT_EQ(NameArea(s.Snapshot(2)), Named("Cassiopée"));
  EXPECT_EQ(NameArea(s.Snapshot(3)), Named("Cassiopée"));
  EXPECT_EQ(NameArea(s.Snapshot(4)), kBlankName);
  EXPECT_EQ(NameArea(s.Snapshot(5)), Named("Grande Ourse/Ursa major"));
  EXPECT_EQ(NameArea(s.Snapshot(6)), Named("Dragon/Draco"));  // no rest of the longer name
  EXPECT_EQ(NameArea(s.Snapshot(7)), Named("Dragon/Draco"));
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(RowText(s.Snapshot(i), 28), " Continuer avec ESC") << i;
  }
  EXPECT_EQ(s.state.clickX, 380.0f);
  EXPECT_EQ(s.state.clickY, 240.0f);
  EXPECT_EQ(s.state.restartChoice, "a");
}

TEST(Interaction, TheKeptClickIsNamedAtOnceInTheNextLoop) {
  Session s;
  NorthPoleSky(s.state);
  s.state.clickX = 320.0f;
  s.state.clickY = 300.0f;
  s.frontend.Snapshot().Type("\x1b").Answer("");  // no new input before the name
  RunLoop(s);
  EXPECT_EQ(NameArea(s.Snapshot(0)), Named("Cassiopée"));
  EXPECT_EQ(s.state.clickX, 320.0f);
  EXPECT_EQ(s.state.clickY, 300.0f);
}

}  // namespace
}  // namespace flowtest
