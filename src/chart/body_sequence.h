// The order in which DrawBodies draws the Sun and the planets, with their
// colours. Venus and Mercury come before and after the Sun, so that near the
// Sun their discs end up on top of it.
#pragma once

#include <array>

#include "astro/planets.h"
#include "chart/bodies.h"

namespace chart {

struct BodyDrawStep {
  astro::Body body;  // where its position is held in BodyPositions
  int code;          // BodyCode for PlotBody
  int colour;
};

constexpr std::array<BodyDrawStep, 11> kBodySequence{{
    {astro::Body::Pluto, kPlutoCode, 1},
    {astro::Body::Neptune, kNeptuneCode, 6},
    {astro::Body::Uranus, kUranusCode, 6},
    {astro::Body::Saturn, kSaturnCode, 12},
    {astro::Body::Jupiter, kJupiterCode, 12},
    {astro::Body::Mars, kMarsCode, 13},
    {astro::Body::Venus, kVenusCode, 13},
    {astro::Body::Mercury, kMercuryCode, 12},
    {astro::Body::Sun, kSunCode, 15},
    {astro::Body::Venus, kVenusCode, 13},
    {astro::Body::Mercury, kMercuryCode, 12},
}};

}  // namespace chart
