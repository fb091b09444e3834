// Writes the spans of eclipse_seasons::Spans (src/eclipse_seasons): for each
// new and full moon from kFirstYear to kLastYear whose Moon lies within
// kMoonLatitudeDeg of the ecliptic, the span of precise::SunMoonFit centred
// on it, fitted to the full theory, as C++ initializers with every double in
// hexadecimal (exact).
//   eclipse_seasons_table OUTPUT
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <string>

#include "eclipse_seasons/eclipse_seasons.h"
#include "precise/precise.h"
#include "precise/sun_moon_sketch.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: eclipse_seasons_table OUTPUT\n");
    return 2;
  }
  using precise::SunMoonFit;
  const auto first = precise::InstantFromCivil({eclipse_seasons::kFirstYear, 1.0, 1.0, 0.0});
  const auto last = precise::InstantFromCivil({eclipse_seasons::kLastYear, 12.0, 31.0, 24.0});
  if (!first || !last) return 1;
  // Written whole beside the output, then put in its place.
  const std::string output = argv[1];
  const std::string part = output + ".part";
  std::FILE* f = std::fopen(part.c_str(), "w");
  if (f == nullptr) {
    std::perror(part.c_str());
    return 1;
  }
  std::fprintf(f, "// Written by tools/eclipse_seasons_table.cpp.\n");
  int count = 0;
  for (std::int64_t n = SunMoonFit::SyzygyNear(first->tt_mjd_days); n <= SunMoonFit::SyzygyNear(last->tt_mjd_days);
       ++n) {
    const double tt = SunMoonFit::SyzygyTT(n);
    const precise::Sky sketch = precise::SketchSunMoonSky(precise::InstantFromTT(tt), precise::Observer{});
    if (std::fabs(sketch[precise::Body::kMoon].ecl_lat_deg) >= eclipse_seasons::kMoonLatitudeDeg) continue;
    const SunMoonFit::Span s = SunMoonFit::FitSpan(precise::Theory::kFull, n, tt, 0);
    std::fprintf(f, "{%" PRId64 ", %" PRId64 ", %a, %s, {{", s.syzygy, s.index, s.syzygy_tt,
                 s.beyond_span ? "true" : "false");
    for (const auto& values : s.coefficients) {
      std::fprintf(f, "{");
      for (double c : values) std::fprintf(f, "%a,", c);
      std::fprintf(f, "},");
    }
    std::fprintf(f, "}}},\n");
    ++count;
  }
  if (std::fclose(f) != 0 || std::rename(part.c_str(), output.c_str()) != 0) {
    std::perror(output.c_str());
    return 1;
  }
  std::fprintf(stderr, "eclipse_seasons_table: %d spans\n", count);
  return 0;
}
