// The small value types shared by the computing and the drawing code, and the
// default place and time of observation.
#pragma once

namespace astro {

// Observer's place, degrees: latitude positive north, longitude positive east.
// The default is the region of Lausanne.
struct ObserverSite {
  float latitude_deg = 46.52f;   // degrees
  float longitude_deg = 6.63f;   // degrees
};
inline constexpr ObserverSite kDefaultSite{};

// The GMT hour offered by the time question, and that of an epoch left unset.
inline constexpr float kDefaultGmtHours = 21.0f;

// Date and GMT time of observation, all single precision; the year may be
// negative (-1 is the year before year 1).
struct ObservationEpoch {
  float year = 0.0f;
  float month = 0.0f;  // 1-12
  float day = 0.0f;    // 1-31
  float gmt_h = kDefaultGmtHours;  // GMT, decimal hours
};

// The observer's horizon at one moment: what places an equatorial position on
// the chart.
struct Horizon {
  float latitude_deg = 0.0f;  // degrees, north positive
  float lst_h = 0.0f;       // local sidereal time, hours
};

// An equatorial position.
struct EquatorialPoint {
  float ra_deg = 0.0f;   // right ascension, degrees (hours x 15)
  float dec_deg = 0.0f;  // declination, degrees
};

// The chart's scale: the horizon, 90 degrees from the zenith, lies at 180
// pixels from the centre, two pixels (chart units) per degree.
inline constexpr float kChartHorizonRadius = 180.0f;  // pixels
inline constexpr float kChartPixelsPerDegree = kChartHorizonRadius / 90.0f;

// A point of the chart plane: offsets from the chart centre (the zenith) in
// pixels, X towards the east and Y towards the north, and the altitude in
// degrees. A point is drawn only when alt >= 0.
struct ChartPosition {
  float x = 0.0f;    // pixels east of the centre
  float y = 0.0f;    // pixels north of the centre
  float alt_deg = 0.0f;  // altitude, degrees
};

}  // namespace astro
