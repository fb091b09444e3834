// Prints precise/sketch_error_table.h: for each era of the precise years, the
// largest difference between the sketch and the full theory at 1200 random
// instants (three observers in turn), times 1.25, plus 30", in whole
// arcseconds. Takes about half a minute:
//   build/release/tests/sketch_error_table > src/precise/sketch_error_table.h
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "precise/precise.h"
#include "precise/sketch_error_table.h"
#include "precise/sky_difference.h"
#include "precise/sun_moon_sketch.h"

// main fills one bound per era into bounds and then prints a complete header. The printed header's
// constants are written out literally, while the loop reads them from the header it is replacing.
int main() {
  constexpr int kSamples = 1200;
  const precise::Observer observers[] = {{46.52, 6.63, 0.0}, {-33.87, 151.21, 50.0}, {78.2, 15.6, 0.0}};
  // A fixed seed gives the same instants on every run, so rerunning the program reproduces the
  // table unless the theories change.
  std::mt19937_64 random(1975);
  std::vector<double> bounds;
  // The loop makes one bound per era, counting up to year 10000. With the values it prints (-4800
  // and 200), that is (10000 + 4800) / 200 = 74 eras.
  for (double year = precise::kSketchFirstYear; year < 10000.0; year += precise::kSketchEraYears) {
    // The era's first day is a day number in which year 2000 gives 51544.5. For -4800 it is -6800
    // × 365.2425 + 51544.5 = -2432104.5.
    const double first = (year - 2000.0) * 365.2425 + 51544.5;
    std::uniform_real_distribution<double> day(0.0, precise::kSketchEraYears * 365.2425);
    double worst = 0.0;
    for (int i = 0; i < kSamples; ++i) {
      const precise::Instant instant = precise::InstantFromTT(first + day(random));
      // The observers take turns by sample index, so each one gets 400 of the 1200 instants.
      const precise::Observer& o = observers[i % 3];
      worst = std::max(worst, precise_test::WorstDifference(precise::SketchSunMoonSky(instant, o),
                                                            precise::ComputeSunMoonSky(instant, o)));
    }
    // The worst difference is in degrees; × 3600 makes it arcseconds. For example, 0.01° gives
    // ceil(1.25 × 36 + 30) = 75.
    bounds.push_back(std::ceil(1.25 * worst * 3600.0 + 30.0));
  }
  std::printf(
      "// How far the sketch (precise/sun_moon_sketch.h) may lie from the full\n"
      "// theory, by era of kSketchEraYears from kSketchFirstYear: 1.25 times the\n"
      "// largest difference found at 1200 instants of the era (random, three\n"
      "// observers), plus 30\", in arcseconds. Made by the program\n"
      "// tests/reference/sketch_error_table.cpp (its output replaces the table).\n"
      "#pragma once\n\n#include <array>\n\nnamespace precise {\n\n"
      "inline constexpr double kSketchFirstYear = -4800.0;\n"
      "inline constexpr double kSketchEraYears = 200.0;\n"
      "inline constexpr std::array<double, %zu> kSketchErrorArcsec{\n",
      bounds.size());
  for (std::size_t i = 0; i < bounds.size(); ++i) {
    // Ten bounds go on each line. The first on a line is indented, the rest are preceded by a
    // space, and a newline follows the tenth or the very last bound.
    std::printf("%s%.0f,%s", i % 10 == 0 ? "    " : " ", bounds[i], i % 10 == 9 || i + 1 == bounds.size() ? "\n" : "");
  }
  std::printf("};\n\n}  // namespace precise\n");
  return 0;
}
