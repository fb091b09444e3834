// Constellation selection: the figure-lines question and the menu of 56
// entries. Their answers form state.options.
#pragma once

#include "flow/state.h"
#include "screen/screen.h"

namespace flow {

// Asks "O" (figure lines) or "N" (none), either case, until one of them comes;
// each new question is written two rows below the previous one.
void AskFigureLines(screen::ScreenFacility& screen, ProgramState& state);

// Clears the screen, shows the menu and stores the number answer, whatever
// its value, in state.options.constellationNumber.
void ShowMenu(screen::ScreenFacility& screen, ProgramState& state);

}  // namespace flow
