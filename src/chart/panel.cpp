// The dotted ecliptic and the data panel down the left edge of the screen.
#include "chart/panel.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "astro/angles.h"
#include "chart/catalogue.h"
#include "chart/frame.h"
#include "chart/moon_legend.h"
#include "chart/moon_view.h"
#include "text/number_format.h"

namespace chart {
namespace {

// The brightness legend: symbol kind (= brightness class), its pixel at x = 16,
// and its label.
struct BrightnessLegendRow {
  int row;
  int column;
  float pixelY;
  float kind;
  std::string_view label;
};

constexpr std::array<BrightnessLegendRow, 4> kBrightnessLegend{{
    {9, 4, 136.0f, 0.0f, " > 4m"},
    {10, 5, 152.0f, 1.0f, "3m"},
    {11, 5, 168.0f, 2.0f, "2m"},
    {12, 5, 184.0f, 3.0f, "1m"},
}};

constexpr float kLegendX = 16.0f;

// PlotSymbol takes a chart-plane position; the symbol rounding of the offset
// from the chart centre gives back exactly the whole pixel (x, y).
void SymbolAtPixel(screen::ScreenFacility& screen, float x, float y, float kind, float& outX,
                   float& outY) {
  outX = kCentreX - x;
  outY = kCentreY - y;
  PlotSymbol(screen, outX, outY, kind);
}

void PrintRow(screen::ScreenFacility& screen, int row, int column, std::string_view text,
              bool lineEnd) {
  screen.MoveCursor(row, column);
  screen.PrintText(text, lineEnd);
}

}  // namespace

std::vector<float> EclipticTraceLongitudes(float sunLongitude) {
  std::vector<float> longitudes;
  const float lambda0 = sunLongitude;
  for (float lambda = lambda0; lambda - 360.0f <= lambda0;) {
    longitudes.push_back(lambda);
    const float next = lambda + 2.0f;
    if (next == lambda) break;  // too large for a 2 degree step to register
    lambda = next;
  }
  return longitudes;
}

void EclipticTrace(screen::ScreenFacility& screen, float sunLongitude,
                   const astro::Horizon& horizon, float year) {
  for (const float lambda : EclipticTraceLongitudes(sunLongitude)) {
    const float ra = astro::EclipticToRightAscension(lambda, 0.0f, year);
    const float dec = astro::EclipticToDeclination(lambda, 0.0f);
    const astro::ChartPosition pos = astro::EquatorialToChart(horizon, {ra, dec});
    if (pos.alt_deg >= 0.0f) {
      float x = pos.x;
      float y = pos.y;
      PlotSymbol(screen, x, y, 0.0f);
    }
  }
}

void DataPanel(screen::ScreenFacility& screen, const astro::ObserverSite& site,
               const astro::ObservationEpoch& epoch, float phase, float figureLines,
               PanelSky sky) {
  screen.SetColor(15);

  PrintRow(screen, 2, 2,
           sky == PanelSky::Precise             ? "Planétarium (précis)"
           : sky == PanelSky::DefaultForPrecise ? "Planétarium (ciel ordinaire)"
                                                : "Planétarium",
           true);
  PrintRow(screen, 3, 1, " Données:", true);
  PrintRow(screen, 4, 1, " Latitude:" + text::NumberText(site.latitude_deg) + " °", true);
  PrintRow(screen, 5, 1, " Longitude:" + text::NumberText(site.longitude_deg) + " °", true);

  PrintRow(screen, 6, 1, " Date:", false);
  screen.PrintNumberField("##", epoch.day);
  screen.PrintText(".", false);
  screen.PrintNumberField("##", epoch.month);
  screen.PrintText(".", false);
  screen.PrintNumberField("#####", epoch.year);
  screen.PrintText("", true);

  const float hours = std::trunc(epoch.gmt_h);
  const float minutes = std::floor(60.0f * (epoch.gmt_h - hours) + 0.5f);
  PrintRow(screen, 7, 1, " Heure:", false);
  screen.PrintNumberField("##", hours);
  screen.PrintText("h", false);
  screen.PrintNumberField("##", minutes);
  screen.PrintText("' GMT", true);

  PrintRow(screen, 8, 2, "Albedo:", false);
  for (const BrightnessLegendRow& entry : kBrightnessLegend) {
    float x = 0.0f;
    float y = 0.0f;
    SymbolAtPixel(screen, kLegendX, entry.pixelY, entry.kind, x, y);
    PrintRow(screen, entry.row, entry.column, entry.label, false);
  }

  PrintRow(screen, 13, 2, "Phase lune:", false);
  screen.PrintNumberField("##.##", phase / 10.0f);
  screen.PrintText("", true);
  for (const PhaseLegendRow& entry : kPhaseLegend) {
    LegendMoonSymbol(screen, kLegendX, entry.pixelY, entry.phase);
    PrintRow(screen, entry.row, 5, entry.label, false);
  }

  // A sample of the equator as the chart draws it: grey circles, joined when
  // the figure lines are on.
  PrintRow(screen, 22, 2, "Equateur:", false);
  float px = 0.0f;
  float py = 0.0f;
  for (float j = 1.0f; j < 10.0f; j = j + 1.5f) {
    float x = 0.0f;
    float y = 0.0f;
    SymbolAtPixel(screen, 8.0f * j, 360.0f, 4.0f, x, y);
    if (j > 1.0f && figureLines == 1.0f) screen.DrawLine(x, y, px, py, 7);
    px = x;
    py = y;
  }

  PrintRow(screen, 24, 2, "Ecliptique:", false);
  for (float x = 8.0f; x <= 68.0f; x = x + 4.0f) {
    float sx = 0.0f;
    float sy = 0.0f;
    SymbolAtPixel(screen, x, 392.0f, 0.0f, sx, sy);
  }
}

}  // namespace chart
