// The ecliptic trace and the data panel with its legend.
#pragma once

#include "astro/types.h"
#include "screen/screen.h"

namespace chart {

// One dot every 2 degrees of ecliptic longitude from the Sun's on, above the horizon.
void EclipticTrace(screen::ScreenFacility& screen, float sunLongitude, float lst,
                   float latitude, float year);
// Rows 2 to 25 on the left: place, date, time, legends, Moon phase k / 10.
void DataPanel(screen::ScreenFacility& screen, const astro::ObserverSite& site,
               const astro::ObservationEpoch& epoch, float phase, float figureLines);

}  // namespace chart
