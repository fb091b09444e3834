// The figure-lines question and the constellation menu.
#include "flow/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/menu_entries.h"
#include "text/utf8.h"
#include "flow/session.h"

namespace flowtest {
namespace {

constexpr std::string_view kLinesQuestion =
    "         Représenter les constellations avec lignes (O) ou sans (N)?";

TEST(FigureLines, OAndNInEitherCase) {
  struct Case {
    std::string answer;
    float figureLines;
  };
  for (const Case& c : std::vector<Case>{{"O", 1.0f}, {"o", 1.0f}, {"N", 0.0f}, {"n", 0.0f}}) {
    Session s;
    s.state.options.figureLines = c.figureLines == 1.0f ? 0.0f : 1.0f;
    s.frontend.Answer(c.answer);
    s.screen.OpenScreen();
    ASSERT_FALSE(s.Run([&] { flow::AskFigureLines(s.screen, s.state); })) << c.answer;
    EXPECT_EQ(s.state.options.figureLines, c.figureLines) << c.answer;
    EXPECT_EQ(RowText(s.Visible(), 2), std::string(kLinesQuestion) + " " + c.answer);
  }
}

TEST(FigureLines, OtherAnswersRepeatTwoRowsLowerWithoutClearing) {
  Session s;
  s.frontend.Answer("X").Answer("").Answer("OO").Answer("n");
  s.screen.OpenScreen();
  ASSERT_FALSE(s.Run([&] { flow::AskFigureLines(s.screen, s.state); }));
  EXPECT_EQ(s.state.options.figureLines, 0.0f);
  const std::string v = s.Visible();
  EXPECT_EQ(RowText(v, 2), std::string(kLinesQuestion) + " X");
  EXPECT_EQ(RowText(v, 4), kLinesQuestion);
  EXPECT_EQ(RowText(v, 6), std::string(kLinesQuestion) + " OO");
  EXPECT_EQ(RowText(v, 8), std::string(kLinesQuestion) + " n");
  for (int row : {1, 3, 5, 7, 9}) EXPECT_EQ(RowText(v, row), "") << "row " << row;
}

std::string RunMenu(Session& s, std::string_view answer) {
  s.frontend.Answer(answer);
  s.screen.OpenScreen();
  s.screen.PrintText("left over from the previous screen", true);
  EXPECT_FALSE(s.Run([&] { flow::ShowMenu(s.screen, s.state); }));
  return s.Visible();
}

TEST(Menu, TwoColumnsAtTenAndFortyThree) {
  Session s;
  const std::string v = RunMenu(s, "");
  EXPECT_EQ(RowText(v, 1),
            "         Choisir une constelation : 0 toutes les étoiles et planètes");
  for (std::size_t i = 0; i < flow::kMenuRows.size(); ++i) {
    const int row = static_cast<int>(i) + 2;
    const flow::MenuRow& entry = flow::kMenuRows[i];
    EXPECT_EQ(Cells(v, row, 1, 9), "         ") << "row " << row;
    EXPECT_EQ(ColumnOf(v, row, entry.left), 10) << "row " << row;
    EXPECT_EQ(ColumnOf(v, row, entry.right), 43) << "row " << row;
    // Only blanks between the two entries, whatever the byte length of the left one.
    const int leftEnd = 10 + static_cast<int>(text::Utf8Length(entry.left));
    EXPECT_EQ(Cells(v, row, leftEnd, 42), std::string(43 - leftEnd, ' ')) << "row " << row;
  }
  EXPECT_EQ(RowText(v, 2), "         1 Aigle/Aquila(N/S)              29 Croix/Crux(S)");
  EXPECT_EQ(RowText(v, 4), "         3 Andromède(N)                   31 Lion/Leo(N)");
  EXPECT_EQ(RowText(v, 14),
            "         13 Lézard/Lacerta(N)             41 Serpent et Serpentaire/Serpens(N/S)");
  EXPECT_EQ(RowText(v, 21),
            "         20 Lièvre/Lepus(S)               48 Poisson austral/Piscis austrinus(S)");
  // The longest right entries end exactly at column 80, without an extra row.
  EXPECT_EQ(Cells(v, 14, 80, 80), ")");
  EXPECT_EQ(Cells(v, 21, 80, 80), ")");
  EXPECT_EQ(RowText(v, 29), "         28 Cancer(N)                     56 seulement planètes?");
  EXPECT_EQ(ColumnOf(v, 29, "? "), 64);
  EXPECT_EQ(RowText(v, 30), "");
}

TEST(Menu, AnyNumberIsRecordedAsEntered) {
  struct Case {
    std::string answer;
    float number;
  };
  const std::vector<Case> cases = {
      {"", 0.0f},    {"0", 0.0f},   {"56", 56.0f}, {"23", 23.0f},
      {"0.5", 0.5f}, {"57", 57.0f}, {"-2", -2.0f}, {"1E2", 100.0f},
  };
  for (const Case& c : cases) {
    Session s;
    s.state.options.constellationNumber = 7.0f;
    const std::string v = RunMenu(s, c.answer);
    EXPECT_EQ(s.state.options.constellationNumber, c.number) << c.answer;
    EXPECT_EQ(Cells(v, 29, 64, 65 + static_cast<int>(c.answer.size())), "? " + c.answer);
  }
}

TEST(Menu, FigureLinesAreNotAskedByTheMenu) {
  Session s;
  s.state.options.figureLines = 0.0f;
  RunMenu(s, "5");
  EXPECT_EQ(s.state.options.figureLines, 0.0f);
  EXPECT_EQ(s.state.options.constellationNumber, 5.0f);
}

}  // namespace
}  // namespace flowtest
