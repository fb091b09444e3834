// The precise Sun-Moon fit (precise::SunMoonFit) made ahead of time for the
// eclipse seasons of 1800 to 2200: the span centred on every new and full
// moon near a node of the Moon's orbit, fitted to the full theory when the
// program is built (tools/eclipse_seasons_table.cpp), so that a search over
// those years costs the geometry alone. Each span is the very one the fit
// would make on the spot; elsewhere the fit still makes its own.
#pragma once

#include <span>

#include "precise/sun_moon_fit.h"

namespace eclipse_seasons {

// In (syzygy, index) order, for Theory::kFull.
std::span<const precise::SunMoonFit::Span> Spans();

// The first and last years covered, and the largest ecliptic latitude of
// the Moon (degrees, from the sketch) at a syzygy whose span is made: no
// eclipse is seen anywhere within hours of a syzygy farther from a node.
constexpr int kFirstYear = 1800;
constexpr int kLastYear = 2200;
constexpr double kMoonLatitudeDeg = 1.9;

}  // namespace eclipse_seasons
