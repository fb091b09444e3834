// The program driver: introduction, dialogues, menu, chart, interaction loop
// and the restart choices, in their fixed order.
#pragma once

#include "flow/state.h"
#include "screen/screen.h"

namespace flow {

// Runs the whole program until it ends (EndProgram throws screen::ProgramEnded).
[[noreturn]] void RunProgram(screen::ScreenFacility& screen, ProgramState& state);

// Computes the day of year and the local sidereal time from the state's epoch and site.
void SettleTime(ProgramState& state);

// Draws one complete chart for the state's parameters: frame, catalogue, and
// for choices 0 and 56 the equator, bodies, Moon, eclipses and ecliptic; then
// the data panel (left out when `panel` is false: the chart alone, as the
// cropped picture shows it).
void BuildChart(screen::ScreenFacility& screen, ProgramState& state, bool panel = true);

}  // namespace flow
