// The figure-lines question and the two-column constellation menu.
#include "flow/menu.h"

#include "flow/menu_entries.h"
#include "flow/upper_case.h"
#include "text/utf8.h"

namespace flow {
namespace {

constexpr int kLeftColumn = 10;
// A left entry of at least this many characters already reaches the zone of
// column 29, so one NextZone brings the right entry to column 43.
constexpr std::size_t kLongLeftEntry = 19;

}  // namespace

void AskFigureLines(screen::ScreenFacility& screen, ProgramState& state) {
  for (;;) {
    screen.PrintText("", true);
    screen.TabTo(kLeftColumn);
    screen.PrintText("Représenter les constellations avec lignes (O) ou sans (N)", false);
    const std::string answer = UpperCase(screen.ReadAnswer(screen::AnswerKind::Text).text);
    if (answer == "O") {
      state.options.figureLines = 1.0f;
      return;
    }
    if (answer == "N") {
      state.options.figureLines = 0.0f;
      return;
    }
  }
}

void ShowMenu(screen::ScreenFacility& screen, ProgramState& state) {
  screen.ClearScreen();
  screen.TabTo(kLeftColumn);
  screen.PrintText(kMenuHeading, true);
  for (std::size_t i = 0; i < kMenuRows.size(); ++i) {
    const MenuRow& row = kMenuRows[i];
    const bool lastRow = i + 1 == kMenuRows.size();
    screen.TabTo(kLeftColumn);
    screen.PrintText(row.left, false);
    screen.NextZone();
    if (text::Utf8Length(row.left) < kLongLeftEntry) screen.NextZone();
    screen.PrintText(row.right, !lastRow);
  }
  state.options.constellationNumber = screen.ReadAnswer(screen::AnswerKind::Number).number;
}

}  // namespace flow
