// The catalogue pass: which stars are drawn and which figure lines join them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "chart/catalogue.h"
#include "chart/frame.h"
#include "test_screen.h"

namespace {

using chart::StarRecord;
using chart_test::TestScreen;

struct Sky {
  float lst;
  float latitude;
  float year;
};

struct Placed {
  bool up;
  int x;
  int y;
};

Placed Place(const StarRecord& r, const Sky& sky) {
  const auto p = chart::PlaceCatalogueStar({sky.latitude, sky.lst}, {r.ra_deg, r.dec_deg}, sky.year);
  const chart::Pixel px = chart::SymbolPixel(p.x, p.y);
  return {p.alt_deg >= 0.0f, static_cast<int>(px.x), static_cast<int>(px.y)};
}

// Index of the n-th record (0-based) of constellation k.
std::size_t Index(float k, int n) {
  auto all = chart::StarCatalogue();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].constellation == k && n-- == 0) return i;
  }
  ADD_FAILURE() << "no record " << n << " of " << k;
  return 0;
}

const StarRecord& Record(float k, int n) { return chart::StarCatalogue()[Index(k, n)]; }

// Share of the pixels of the segment a-b (as the raster draws a line from a to
// b) that are grey in the picture, leaving out the pixels within `margin` of
// either end, where a symbol drawn later may lie; -1 when nothing is left.
double GreyShare(const TestScreen& t, Placed a, Placed b, int margin = 0) {
  screen::Raster segment;
  segment.DrawLine(a.x, a.y, b.x, b.y, 7);
  int total = 0;
  int grey = 0;
  for (int y = 0; y < screen::kHeight; ++y) {
    for (int x = 0; x < screen::kWidth; ++x) {
      if (segment.At(x, y) != 7) continue;
      const auto near = [&](Placed p) {
        return std::abs(x - p.x) <= margin && std::abs(y - p.y) <= margin;
      };
      if (near(a) || near(b)) continue;
      ++total;
      grey += t.At(x, y) == 7;
    }
  }
  return total == 0 ? -1.0 : static_cast<double>(grey) / total;
}

bool Joined(const TestScreen& t, Placed a, Placed b, int margin = 0) {
  return GreyShare(t, a, b, margin) >= 0.8;
}
bool Apart(const TestScreen& t, Placed a, Placed b, int margin = 0) {
  const double share = GreyShare(t, a, b, margin);
  return share >= 0.0 && share < 0.5;
}

// At the north pole of the Earth, in 1975, the altitude is the declination: the
// stars of Orion south of the equator are below the horizon. Its figure runs
// betelgeuse lori bellatrix | dori Rigel kori kiori | betelgeuse | kiori eori.
TEST(DrawCatalogue, StarBelowTheHorizonBreaksTheFigure) {
  const Sky sky{0.0f, 90.0f, 1975.0f};
  std::vector<Placed> orion;
  for (int n = 0; n < 10; ++n) orion.push_back(Place(Record(34, n), sky));
  const bool up[10] = {true, true, true, false, false, false, false, true, false, false};
  for (int n = 0; n < 10; ++n) ASSERT_EQ(orion[n].up, up[n]) << n;

  TestScreen t;
  chart::FigureChain chain;
  chart::DrawCatalogue(t.screen, chain, 34.0f, 1.0f, {sky.latitude, sky.lst}, sky.year);
  // betelgeuse (class 3) is drawn again later over the ends of its lines.
  EXPECT_TRUE(Joined(t, orion[1], orion[0], 2));
  EXPECT_TRUE(Joined(t, orion[2], orion[1]));
  // betelgeuse again, after the gap: drawn, but not joined to bellatrix.
  EXPECT_EQ(t.At(orion[7].x, orion[7].y), 11);
  EXPECT_TRUE(Apart(t, orion[7], orion[2], 2));
  EXPECT_EQ(chain.count, 1.0f);  // the pass ended on stars below the horizon
  EXPECT_EQ(t.screen.Color(), 15);
}

// Lausanne at 20 h sidereal: Lyra near the zenith. Its block is
// Wega klyr dlyr glyr blyr klyr: the repeated klyr closes the parallelogram.
class LyraChart : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int n = 0; n < 6; ++n) lyra.push_back(Place(Record(30, n), sky));
    for (const Placed& p : lyra) ASSERT_TRUE(p.up);
  }
  const Sky sky{20.0f, 46.52f, 2024.0f};
  std::vector<Placed> lyra;
};

TEST_F(LyraChart, RepeatedRecordReturnsToItsStar) {
  TestScreen t;
  chart::FigureChain chain;
  chart::DrawCatalogue(t.screen, chain, 30.0f, 1.0f, {sky.latitude, sky.lst}, sky.year);
  EXPECT_EQ(lyra[5].x, lyra[1].x);
  EXPECT_EQ(lyra[5].y, lyra[1].y);
  for (int n = 1; n < 6; ++n) EXPECT_TRUE(Joined(t, lyra[n], lyra[n - 1])) << n;
  EXPECT_EQ(chain.count, 7.0f);
  EXPECT_EQ(chain.previousConstellation, 30.0f);
  EXPECT_EQ(chain.previousX, static_cast<float>(lyra[1].x));
  EXPECT_EQ(chain.previousY, static_cast<float>(lyra[1].y));
}

// A line is drawn after the symbol of its newer star and ends on the centre
// of the older one: the single pixel of a class-0 star and the centre of
// Wega turn grey. Without lines the symbols keep their colours.
TEST_F(LyraChart, FigureLinesCoverSymbolCentres) {
  TestScreen with;
  chart::FigureChain chain;
  chart::DrawCatalogue(with.screen, chain, 30.0f, 1.0f, {sky.latitude, sky.lst}, sky.year);
  TestScreen without;
  chart::DrawCatalogue(without.screen, chain, 30.0f, 0.0f, {sky.latitude, sky.lst}, sky.year);
  for (int n : {1, 2, 3, 4}) {  // klyr dlyr glyr blyr, class 0
    EXPECT_EQ(with.At(lyra[n].x, lyra[n].y), 7) << n;
    EXPECT_EQ(without.At(lyra[n].x, lyra[n].y), 15) << n;
  }
  EXPECT_EQ(with.At(lyra[0].x, lyra[0].y), 7);
  EXPECT_EQ(without.At(lyra[0].x, lyra[0].y), 11);
}

// The chain lives from chart to chart, but a new pass starts a new chain: the
// first star of the next chart is not joined to the last star of this one.
TEST_F(LyraChart, NewChartNeverJoinsThePrevious) {
  TestScreen t;
  chart::FigureChain chain;
  chart::DrawCatalogue(t.screen, chain, 30.0f, 1.0f, {sky.latitude, sky.lst}, sky.year);
  const Placed lastOfFirstChart = lyra[5];

  const Sky later{2.0f, sky.latitude, sky.year};
  const Placed wega = Place(Record(30, 0), later);
  ASSERT_TRUE(wega.up);
  t.screen.ClearScreen();
  chart::DrawCatalogue(t.screen, chain, 30.0f, 1.0f, {later.latitude, later.lst}, later.year);
  EXPECT_EQ(t.At(wega.x, wega.y), 7);  // drawn, and joined by its own figure
  EXPECT_TRUE(Apart(t, wega, lastOfFirstChart));
}

// Without the option (or with any value but 1) only symbols are drawn.
TEST(DrawCatalogue, NoLinesWithoutTheOption) {
  for (float figureLines : {0.0f, 2.0f}) {
    TestScreen t;
    chart::FigureChain chain;
    chart::DrawCatalogue(t.screen, chain, 0.0f, figureLines, {46.52f, 20.0f}, 2024.0f);
    int symbols = 0;
    for (int y = 0; y < screen::kHeight; ++y) {
      for (int x = 0; x < screen::kWidth; ++x) {
        ASSERT_NE(t.At(x, y), 7) << x << "," << y;
        symbols += t.At(x, y) != 0;
      }
    }
    EXPECT_GT(symbols, 200);
  }
}

// Choice 56 (bodies only) or an unknown number draws no star and leaves the
// chain's previous star alone; the count is still reset by the pass.
TEST(DrawCatalogue, NoStarsForOtherChoices) {
  for (float choice : {56.0f, 57.0f, -1.0f, 0.5f}) {
    TestScreen t;
    chart::FigureChain chain{5.0f, 30.0f, 100.0f, 200.0f};
    chart::DrawCatalogue(t.screen, chain, choice, 1.0f, {46.52f, 20.0f}, 2024.0f);
    for (int y = 0; y < screen::kHeight; ++y)
      for (int x = 0; x < screen::kWidth; ++x) ASSERT_EQ(t.At(x, y), 0) << choice;
    EXPECT_EQ(chain.count, 1.0f);
    EXPECT_EQ(chain.previousConstellation, 30.0f);
    EXPECT_EQ(chain.previousX, 100.0f);
    EXPECT_EQ(chain.previousY, 200.0f);
  }
}

// Latitude -40, 8 h sidereal, 2024: both blocks of number 27 are up.
class Number27Sky : public ::testing::Test {
 protected:
  const Sky sky{8.0f, -40.0f, 2024.0f};
};

// Alone, constellation 27 is read as one run: 31lmi (end of the first block)
// and thegru (start of the second, 400 records later) are consecutive among
// the chosen records, so they are joined across the chart.
TEST_F(Number27Sky, ItsTwoBlocksJoinWhenDrawnAlone) {
  const Placed lmi46 = Place(Record(27, 0), sky);
  const Placed lmi31 = Place(Record(27, 1), sky);
  const Placed thegru = Place(Record(27, 2), sky);
  const Placed igru = Place(Record(27, 3), sky);
  ASSERT_EQ(Record(27, 1).name, "31lmi");
  ASSERT_EQ(Record(27, 2).name, "thegru");
  ASSERT_TRUE(lmi46.up && lmi31.up && thegru.up && igru.up);

  TestScreen t;
  chart::FigureChain chain;
  chart::DrawCatalogue(t.screen, chain, 27.0f, 1.0f, {sky.latitude, sky.lst}, sky.year);
  EXPECT_TRUE(Joined(t, lmi31, lmi46));
  EXPECT_TRUE(Joined(t, thegru, lmi31));
  EXPECT_TRUE(Joined(t, igru, thegru));
}

// With all constellations every pair of consecutive records above the horizon
// is joined when the numbers agree and never when they differ: block ends are
// not joined to the next block, nor the two blocks of 27 to each other.
TEST_F(Number27Sky, AllConstellationsJoinOnlyWithinANumber) {
  TestScreen t;
  chart::FigureChain chain;
  chart::DrawCatalogue(t.screen, chain, 0.0f, 1.0f, {sky.latitude, sky.lst}, sky.year);

  auto all = chart::StarCatalogue();
  int joined = 0;
  int apart = 0;
  for (std::size_t i = 1; i + 1 < all.size(); ++i) {
    const Placed a = Place(all[i], sky);
    const Placed b = Place(all[i - 1], sky);
    if (!a.up || !b.up || GreyShare(t, a, b, 2) < 0.0) continue;
    if (all[i].constellation == all[i - 1].constellation) {
      EXPECT_TRUE(Joined(t, a, b, 2)) << all[i - 1].name << " - " << all[i].name;
      ++joined;
    } else {
      EXPECT_TRUE(Apart(t, a, b, 2)) << all[i - 1].name << " - " << all[i].name;
      ++apart;
    }
  }
  EXPECT_GT(joined, 100);
  EXPECT_GT(apart, 5);
  EXPECT_TRUE(Apart(t, Place(all[Index(27, 2)], sky), Place(all[Index(27, 1)], sky)));
}

// A latitude that is not a number leaves every altitude unknown: no star is
// drawn and nothing undefined reaches the screen.
TEST(DrawCatalogue, UnknownAltitudeDrawsNothing) {
  TestScreen t;
  chart::FigureChain chain;
  chart::DrawCatalogue(t.screen, chain, 0.0f, 1.0f, {std::nanf(""), 20.0f}, 2024.0f);
  for (int y = 0; y < screen::kHeight; ++y)
    for (int x = 0; x < screen::kWidth; ++x) ASSERT_EQ(t.At(x, y), 0);
  EXPECT_EQ(chain.count, 1.0f);
}

}  // namespace
