// The Moon-phase legend of the data panel: one symbol and label per row, from
// full Moon through waning, new and waxing.
#pragma once

#include <array>
#include <string_view>

namespace chart {

struct PhaseLegendRow {
  int row;          // text row of the label (column 5)
  float pixelY;     // centre of the symbol, at x = 16
  float phase;      // k given to LegendMoonSymbol
  std::string_view label;
};

// The new Moon is drawn with k = 1, not 0.
constexpr std::array<PhaseLegendRow, 8> kPhaseLegend{{
    {14, 216.0f, 10.0f, "Pleine (1/-1)"},
    {15, 232.0f, -7.5f, "-3/4"},
    {16, 248.0f, -5.0f, "-1/2"},
    {17, 264.0f, -2.5f, "-1/4"},
    {18, 280.0f, 1.0f, "Nouvelle (0)"},
    {19, 296.0f, 2.5f, "1/4"},
    {20, 312.0f, 5.0f, "1/2"},
    {21, 328.0f, 7.5f, "3/4"},
}};

}  // namespace chart
