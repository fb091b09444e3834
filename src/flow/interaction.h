// The interaction loop after a chart: left clicks name the constellation
// under the pointer, Esc leads to the final prompt whose answer decides what
// follows (state.restartChoice).
#pragma once

#include <string_view>

#include "flow/state.h"
#include "screen/screen.h"

namespace flow {

// The constellation number of the catalogue star nearest to (ra, dec), in
// degrees, on a polar map of the northern pole (radius = 90 - declination).
// 0 when no star lies within 100 map degrees. Nearest on that map is not
// always nearest on the sky.
float NearestConstellation(float ra, float dec);

// The identification name of a constellation number; empty unless it is a
// whole number from 1 to 55.
std::string_view IdentificationName(float constellation);

// Prints the name of NearestConstellation(ra, dec) at row 3, column 45.
void IdentifyConstellation(screen::ScreenFacility& screen, float ra, float dec);

// Polls keys and mouse until Esc, then asks the final question and stores
// its answer as typed in state.restartChoice. The last click position
// (state.clickX/Y) survives for the next chart.
void RunInteraction(screen::ScreenFacility& screen, ProgramState& state);

}  // namespace flow
