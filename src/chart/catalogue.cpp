// The star catalogue, the star symbols and the catalogue pass.
#include "chart/catalogue.h"

#include <cmath>

#include "chart/frame.h"
#include "chart/star_catalogue_data.h"

namespace chart {

std::span<const StarRecord> StarCatalogue() { return kStarCatalogueData; }

void PlotSymbol(screen::ScreenFacility& screen, float& x, float& y, float kind) {
  const Pixel pixel = SymbolPixel(x, y);
  x = pixel.x;
  y = pixel.y;
  screen.SetColor(15);
  if (kind == 0.0f) {
    screen.SetPixel(x, y);
  } else if (kind == 2.0f) {
    screen.DrawCircle(x, y, 1.0f, 10);
    screen.DrawLine(x - 2.0f, y, x + 2.0f, y, 10);
    screen.DrawLine(x, y - 2.0f, x, y + 2.0f, 10);
  } else if (kind == 3.0f) {
    screen.DrawCircle(x, y, 2.0f, 11);
    screen.FloodFill(x, y, 11, 11);
  } else if (kind == 4.0f) {
    screen.DrawCircle(x, y, 1.0f, 7);
  } else {
    // Class 1 in practice: the kind is the radius.
    screen.DrawCircle(x, y, kind, 14);
    screen.FloodFill(x, y, 14, 14);
  }
  screen.SetColor(15);
}

namespace {

// The catalogue pass; place(i, star) gives the chart position of record i.
template <typename Place>
void CataloguePass(screen::ScreenFacility& screen, FigureChain& chain, float choice,
                   float figureLines, Place place) {
  chain.count = 1.0f;
  const std::span<const StarRecord> catalogue = StarCatalogue();
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    const StarRecord& star = catalogue[i];
    if (IsEndRecord(star)) break;
    if (choice != 0.0f && star.constellation != choice) continue;

    const astro::ChartPosition where = place(i, star);
    // A star whose altitude is unknown (non-finite input) is treated like one
    // below the horizon: it is not drawn and breaks its figure.
    if (!(where.alt_deg >= 0.0f)) {
      chain.count = 1.0f;
      continue;
    }
    float x = where.x;
    float y = where.y;
    PlotSymbol(screen, x, y, star.brightness);
    if (figureLines == 1.0f && chain.count > 1.0f &&
        chain.previousConstellation == star.constellation) {
      screen.DrawLine(x, y, chain.previousX, chain.previousY, 7);
    }
    chain.previousX = x;
    chain.previousY = y;
    chain.previousConstellation = star.constellation;
    chain.count = chain.count + 1.0f;
  }
}

}  // namespace

void DrawCatalogue(screen::ScreenFacility& screen, FigureChain& chain, float choice,
                   float figureLines, const astro::Horizon& horizon, float year) {
  CataloguePass(screen, chain, choice, figureLines, [&](std::size_t, const StarRecord& star) {
    return PlaceCatalogueStar(horizon, {star.ra_deg, star.dec_deg}, year);
  });
}

void DrawCatalogue(screen::ScreenFacility& screen, FigureChain& chain, float choice,
                   float figureLines, std::span<const astro::ChartPosition> places) {
  CataloguePass(screen, chain, choice, figureLines, [&](std::size_t i, const StarRecord&) {
    // A record without a place stands nowhere: not drawn.
    return i < places.size() ? places[i] : astro::ChartPosition{0.0f, 0.0f, NAN};
  });
}

}  // namespace chart
