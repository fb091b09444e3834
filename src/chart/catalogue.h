// The built-in star catalogue (epoch 1975), the star symbols and the
// catalogue pass that draws the chosen constellations with their figures.
#pragma once

#include <span>
#include <string_view>

#include "astro/types.h"
#include "screen/screen.h"

namespace chart {

struct StarRecord {
  float constellation;   // 1-55; 0 only in the end record
  std::string_view name;
  float ra_deg;              // degrees, epoch 1975
  float dec_deg;             // degrees, epoch 1975
  float brightness;      // BrightnessClass 0-3, 3 brightest
};

// 482 records in drawing order followed by the end record (0, "", 0, 0, 0).
// Consecutive records of one constellation are joined by figure lines.
std::span<const StarRecord> StarCatalogue();
inline bool IsEndRecord(const StarRecord& r) { return r.ra_deg == 0 && r.dec_deg == 0 && r.brightness == 0; }

// Draws the symbol of kind 0-3 (brightness class) or 4 (equator point) at the
// chart-plane position (x, y), and replaces x, y by the pixel it drew.
void PlotSymbol(screen::ScreenFacility& screen, float& x, float& y, float kind);

// Running state of the catalogue pass, kept for the whole program.
struct FigureChain {
  float count = 1.0f;
  float previousConstellation = 0.0f;
  float previousX = 0.0f;
  float previousY = 0.0f;
};

// choice: 0 all, 1-55 one constellation, anything else nothing (the pass still
// reads to the end record). figureLines: 1 joins the figures.
void DrawCatalogue(screen::ScreenFacility& screen, FigureChain& chain, float choice,
                   float figureLines, const astro::Horizon& horizon, float year);
// The same pass with the stars' places given, one per record of
// StarCatalogue() in order (the precise mode places the stars itself).
void DrawCatalogue(screen::ScreenFacility& screen, FigureChain& chain, float choice,
                   float figureLines, std::span<const astro::ChartPosition> places);

}  // namespace chart
