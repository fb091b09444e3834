// Text on the screen: cells, cursor movement, wrapping, scrolling and zones.
#include <gtest/gtest.h>

#include <string>

#include "screen/font.h"
#include "screen/screen.h"
#include "text/utf8.h"
#include "fake_frontend.h"

namespace {

using screen::kColumns;
using screen::kRows;
using screen::ScreenFacility;

using screen_test::Row;

struct Cursor {
  int row;
  int column;
  bool operator==(const Cursor&) const = default;
};
Cursor At(const ScreenFacility& s) { return {s.CursorRow(), s.CursorColumn()}; }
std::ostream& operator<<(std::ostream& o, const Cursor& c) {
  return o << "(" << c.row << "," << c.column << ")";
}

class Text : public ::testing::Test {
 protected:
  screen_test::FakeFrontend frontend;
  ScreenFacility s{frontend};
};

TEST_F(Text, CharacterCellHoldsTheGlyphOnBlack) {
  s.OpenScreen();
  s.SetColor(15);
  s.DrawLine(0, 20, 639, 20, 4);  // graphics under the text
  s.MoveCursor(2, 3);
  s.SetColor(14);
  s.PrintText("é", false);
  const auto& glyph = screen::Glyph(U'é');
  for (int gy = 0; gy < 16; ++gy) {
    for (int gx = 0; gx < 8; ++gx) {
      const bool on = (glyph[gy] & (0x80 >> gx)) != 0;
      EXPECT_EQ(s.raster().At(16 + gx, 16 + gy), on ? 14 : 0) << gx << "," << gy;
    }
  }
  EXPECT_EQ(s.grid().chars[1][2], U'é');
  EXPECT_EQ(s.grid().colours[1][2], 14);
  EXPECT_EQ(At(s), (Cursor{2, 4}));
  EXPECT_EQ(s.raster().At(30, 20), 4);  // the line outside the cell stays

  // Graphics over text leave the grid alone; colour-0 text shows as blank.
  s.DrawLine(0, 24, 639, 24, 9);
  EXPECT_EQ(s.raster().At(20, 24), 9);
  EXPECT_EQ(s.grid().chars[1][2], U'é');
  s.SetColor(0);
  s.PrintText("hidden", false);
  EXPECT_EQ(Row(s, 2), "  é");
}

TEST_F(Text, TextThatDoesNotFitStartsOnTheNextRow) {
  s.MoveCursor(5, 75);
  s.PrintText("abcdef", false);  // exactly fills 75..80
  EXPECT_EQ(Row(s, 5), std::string(74, ' ') + "abcdef");
  EXPECT_EQ(At(s), (Cursor{5, 81}));

  s.MoveCursor(7, 75);
  s.PrintText("abcdefg", false);  // one too many: the whole text moves down
  EXPECT_EQ(Row(s, 7), "");
  EXPECT_EQ(Row(s, 8), "abcdefg");
  EXPECT_EQ(At(s), (Cursor{8, 8}));

  // From column 1 a long text wraps character by character.
  s.MoveCursor(10, 1);
  s.PrintText(std::string(85, 'x'), true);
  EXPECT_EQ(Row(s, 10), std::string(80, 'x'));
  EXPECT_EQ(Row(s, 11), "xxxxx");
  EXPECT_EQ(At(s), (Cursor{12, 1}));
  // Width counts characters, not bytes.
  s.MoveCursor(13, 72);
  s.PrintText("Andromède", false);
  EXPECT_EQ(Row(s, 13), std::string(71, ' ') + "Andromède");
}

TEST_F(Text, RowFilledToColumn80ThenLineEndGoesDownOnce) {
  s.MoveCursor(14, 43);
  s.PrintText("41 Serpent et Serpentaire/Serpens(N/S)", true);
  EXPECT_EQ(At(s), (Cursor{15, 1}));
  s.TabTo(10);
  s.PrintText("next", false);
  EXPECT_EQ(Row(s, 15), "         next");

  // Without the line end the next character starts the next row.
  s.MoveCursor(20, 1);
  s.PrintText(std::string(80, 'y'), false);
  EXPECT_EQ(At(s), (Cursor{20, 81}));
  s.PrintText("z", false);
  EXPECT_EQ(Row(s, 21), "z");
  // An empty text with a line end at the pending wrap also goes down once.
  s.MoveCursor(22, 1);
  s.PrintText(std::string(80, 'w'), false);
  s.PrintText("", true);
  EXPECT_EQ(At(s), (Cursor{23, 1}));
}

TEST_F(Text, LineEndOnRow30ScrollsEverythingUp) {
  for (int row = 1; row <= kRows; ++row) {
    s.MoveCursor(row, 1);
    s.PrintText("row " + std::to_string(row), false);
  }
  s.DrawLine(0, 470, 639, 470, 6);  // graphics scroll with the text
  const screen::Raster before = s.raster();
  s.MoveCursor(30, 10);
  s.PrintText("end", true);
  EXPECT_EQ(At(s), (Cursor{30, 1}));
  EXPECT_EQ(Row(s, 1), "row 2");
  EXPECT_EQ(Row(s, 29), "row 30   end");
  EXPECT_EQ(Row(s, 30), "");
  for (int y = 0; y < 464; y += 7) {
    for (int x = 0; x < 72; ++x) {
      ASSERT_EQ(s.raster().At(x, y), before.At(x, y + 16)) << x << "," << y;
    }
  }
  EXPECT_EQ(s.raster().At(300, 454), 6);
  for (int y = 464; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) ASSERT_EQ(s.raster().At(x, y), 0);
  }

  // Filling row 30 to column 80 and writing on scrolls once, before the character.
  s.PrintText(std::string(80, 'q'), false);
  EXPECT_EQ(At(s), (Cursor{30, 81}));
  s.PrintText("r", false);
  EXPECT_EQ(Row(s, 29), std::string(80, 'q'));
  EXPECT_EQ(Row(s, 30), "r");
}

TEST_F(Text, NextZoneReachesTheZoneStarts) {
  struct Case {
    int from;
    Cursor to;
  };
  const Case cases[] = {
      {1, {3, 15}},  {14, {3, 15}}, {15, {3, 29}}, {24, {3, 29}}, {28, {3, 29}},
      {29, {3, 43}}, {42, {3, 43}}, {57, {3, 71}}, {70, {3, 71}},
      {71, {4, 1}},  {80, {4, 1}},  {81, {4, 1}},
  };
  for (const Case& c : cases) {
    s.MoveCursor(3, 1);
    if (c.from > 1) s.PrintText(std::string(static_cast<std::size_t>(c.from - 1), '.'), false);
    s.NextZone();
    EXPECT_EQ(At(s), c.to) << "from " << c.from;
  }
}

TEST_F(Text, MenuEntriesLineUpAtColumn43) {
  s.ClearScreen();
  s.MoveCursor(2, 1);
  s.TabTo(10);
  s.PrintText("1 Aigle/Aquila(N/S)", false);  // 19 characters: one zone
  s.NextZone();
  EXPECT_EQ(s.CursorColumn(), 43);
  s.PrintText("29 Croix/Crux(S)", true);
  s.TabTo(10);
  s.PrintText("2 Autel/Ara(S)", false);  // shorter: two zones
  s.NextZone();
  s.NextZone();
  EXPECT_EQ(s.CursorColumn(), 43);
  s.MoveCursor(29, 43);
  s.PrintText("56 seulement planètes", false);
  EXPECT_EQ(s.CursorColumn(), 64);
}

TEST_F(Text, TabToAndMoveCursor) {
  s.MoveCursor(4, 5);
  s.TabTo(10);
  EXPECT_EQ(At(s), (Cursor{4, 10}));
  s.TabTo(10);
  EXPECT_EQ(At(s), (Cursor{4, 10}));
  s.TabTo(8);  // already past: continues on the next row
  EXPECT_EQ(At(s), (Cursor{5, 8}));

  s.MoveCursor(0, 0);
  EXPECT_EQ(At(s), (Cursor{1, 1}));
  s.MoveCursor(99, 99);
  EXPECT_EQ(At(s), (Cursor{kRows, kColumns}));

  s.PrintText("x", false);
  s.ClearScreen();
  EXPECT_EQ(At(s), (Cursor{1, 1}));
  std::string blank;
  for (int row = 0; row < kRows; ++row) blank += std::string(kColumns, ' ') + "\n";
  EXPECT_EQ(s.grid().Visible(), blank);
  EXPECT_EQ(s.raster(), screen::Raster{});
}

}  // namespace
