// The constellation a click names: the catalogue star nearest to a sky point,
// and the name printed for its constellation.
#pragma once

#include <string_view>

namespace chart {

// The constellation number of the catalogue star nearest to (ra, dec), in
// degrees of epoch 1975, on a polar map of the northern pole (radius = 90 -
// declination). 0 when no star lies within 100 map degrees. Nearest on that
// map is not always nearest on the sky.
float NearestConstellation(float ra_deg, float dec_deg);

// The identification name of a constellation number; empty unless it is a
// whole number from 1 to 55.
std::string_view IdentificationName(float constellation);

}  // namespace chart
