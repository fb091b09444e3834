// The program's modes, one file each (window_mode.cpp, script_mode.cpp,
// ephemeris_mode.cpp, render_mode.cpp, eclipses_mode.cpp): each converts its
// values, calls the rooms below and writes what they give. Every mode returns
// the process exit status (exit_status.h); a failure writes one line
// "planetarium: ..." on `err`.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "astro/types.h"
#include "command_line.h"
#include "eclipses/search.h"
#include "ephemeris/ephemeris.h"
#include "output/png.h"
#include "time/zones.h"

namespace app {

// The chosen mode of `options`.
int RunMode(const Options& options, std::ostream& out, std::ostream& err);

int RunWindowMode(const Options& options, std::ostream& out, std::ostream& err);
int RunScriptMode(const Options& options, std::ostream& out, std::ostream& err);
int RunEphemerisMode(const Options& options, std::ostream& out, std::ostream& err);
int RunRenderMode(const Options& options, std::ostream& out, std::ostream& err);
int RunEclipsesMode(const Options& options, std::ostream& out, std::ostream& err);

// With --precise, whether the precise sky reads the date (years -4800 to
// 9999); else `error` says so, as --eclipses does. The modes given a date
// refuse it rather than fall back to the default sky (status 2).
bool PreciseCovers(bool precise, const astro::ObservationEpoch& epoch, std::string& error);

// ---- --ephemeris ---------------------------------------------------------

struct EphemerisRequest {
  astro::ObserverSite site;
  astro::ObservationEpoch epoch{2000.0f, 1.0f, 1.0f, astro::kDefaultGmtHours};
  bool json = false;
  bool precise = false;  // the sky from ERFA (--precise)
  // --tz: the zone the times are given and printed in (GMT without).
  std::optional<zones::Zone> zone;
  // The instant of the epoch when it names one (--tz, --now, or a day of the
  // years 1 to 9999 at H:MM): the offset printed with --tz.
  std::optional<zones::UnixSeconds> instant;
  // The civil day (in the zone) whose rise, transit, set and twilights are
  // listed; none, no such list.
  std::optional<astro::CivilDay> day;
};

// The place, date and time are required (or --now); each text must be valid
// as a whole.
bool MakeEphemerisRequest(const Options& options, EphemerisRequest& request,
                          std::string& error);

// The French table, and the JSON object (every number reads back to its value).
void WriteEphemerisTable(const EphemerisRequest& request, const ephemeris::Ephemeris& result,
                         std::ostream& out);
void WriteEphemerisJson(const ephemeris::Ephemeris& result, std::ostream& out);
// Computes and writes the table (or JSON); false when `out` failed.
bool WriteEphemeris(const EphemerisRequest& request, std::ostream& out);

// ---- --render ------------------------------------------------------------

struct RenderRequest {
  std::string output;  // PNG path (output_file.h; "-" for stdout)
  astro::ObserverSite site;
  astro::ObservationEpoch epoch{2000.0f, 1.0f, 1.0f, astro::kDefaultGmtHours};
  float constellation = 0.0f;  // 0 all, 1-55 one constellation, 56 bodies only
  bool lines = true;           // constellation figures with lines
  int scale = 1;               // each raster pixel becomes scale x scale, 1-8
  bool cropChart = false;      // only kChartSquare instead of the whole screen
  bool precise = false;        // the sky from ERFA (--precise)
};

// The square around the horizon circle (centre pixel (320, 240), radius 180),
// without the panel: the picture --crop-chart writes (the program's icon).
constexpr output::PixelArea kChartSquare{140, 60, 361, 361};

constexpr int kMinRenderScale = 1;
constexpr int kMaxRenderScale = 8;

// As MakeEphemerisRequest; --scale a whole number from 1 to 8,
// --constellation a whole number from 0 to 56, the output path not empty.
bool MakeRenderRequest(const Options& options, RenderRequest& request, std::string& error);

// Writes the chart of a valid request: 0 when the file is written; 2 for an
// output that cannot be written, checked before drawing, or that could not be
// written after all; 1 when the chart could not be made. On failure `error`
// says why (one line) and the target is left as it was.
int RunRender(const RenderRequest& request, std::string& error);

// Draws the chart of a request (its output ignored) into PNG bytes; false
// when the chart could not be made (`error` says why).
bool DrawChartPng(const RenderRequest& request, std::vector<unsigned char>& bytes,
                  std::string& error);

// ---- --eclipses ----------------------------------------------------------

// Place and range required, the range dates whole and real days, not
// reversed, at most eclipses::kMaxEclipseYears long.
bool MakeEclipseSearch(const Options& options, eclipses::EclipseSearch& search,
                       std::string& error);

// The French table and the JSON array of a search's events.
void WriteEclipseTable(const eclipses::EclipseSearch& search,
                       const std::vector<eclipses::EclipseEvent>& events, std::ostream& out);
void WriteEclipseJson(const eclipses::EclipseSearch& search,
                      const std::vector<eclipses::EclipseEvent>& events, std::ostream& out);

}  // namespace app
