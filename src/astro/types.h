// The small value types shared by the computing and the drawing code.
#pragma once

namespace astro {

// Observer's place, degrees: latitude positive north, longitude positive east.
struct ObserverSite {
  float latitude = 46.52f;
  float longitude = 6.63f;
};

// Date and GMT time of observation, all single precision; the year may be
// negative (-1 is the year before year 1).
struct ObservationEpoch {
  float year = 0.0f;
  float month = 0.0f;
  float day = 0.0f;
  float hours = 21.0f;  // GMT, decimal hours
};

// A point of the chart plane: offsets from the chart centre (the zenith) in
// pixels, X towards the east and Y towards the north, and the altitude in
// degrees. The horizon lies at 180 pixels; a point is drawn only when alt >= 0.
struct ChartPosition {
  float x = 0.0f;
  float y = 0.0f;
  float alt = 0.0f;
};

}  // namespace astro
