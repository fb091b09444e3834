// The ecliptic trace and the data panel with its legend.
#pragma once

#include <vector>

#include "astro/types.h"
#include "screen/screen.h"

namespace chart {

// The ecliptic longitudes the trace visits: from the Sun's on, in steps of 2,
// while lambda - 360 <= sunLongitude, in single precision and not reduced. The
// rounding of the steps can leave out the last one (180 points, not 181).
std::vector<float> EclipticTraceLongitudes(float sunLongitude);
// One dot every 2 degrees of ecliptic longitude from the Sun's on, above the horizon.
void EclipticTrace(screen::ScreenFacility& screen, float sunLongitude,
                   const astro::Horizon& horizon, float year);
// Which sky the title names, so that a picture tells which mode drew it:
// "Planétarium", "Planétarium (précis)", or, when the precise mode was asked
// for a date it cannot read, "Planétarium (ciel ordinaire)".
enum class PanelSky { Default, Precise, DefaultForPrecise };
// Rows 2 to 25 on the left: place, date, time, legends, Moon phase k / 10.
void DataPanel(screen::ScreenFacility& screen, const astro::ObserverSite& site,
               const astro::ObservationEpoch& epoch, float phase, float figureLines,
               PanelSky sky = PanelSky::Default);

}  // namespace chart
