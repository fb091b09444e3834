// The command-line options of the --ephemeris, --render and --eclipses modes: their
// registration on the program's CLI11 parser, their strict conversion into
// requests, and the run of the chosen mode.
//
//   planetarium --ephemeris --lat DEG --lon DEG --date Y-M-D --time T [--json]
//   planetarium --render OUT.png --lat DEG --lon DEG --date Y-M-D --time T
//               [--constellation N] [--no-lines] [--scale K] [--crop-chart]
//   planetarium --eclipses --lat DEG --lon DEG --from Y-M-D --to Y-M-D
//               [--precise] [--json] [--render-dir DIR]
//
// The values are kept as texts by the parser and converted here, so that a
// number means what the dialogues make of it (text::NumberValue) and
// anything else is refused with exit status 2.
#pragma once

#include <ostream>
#include <string>

#include "eclipses.h"
#include "ephemeris.h"
#include "render.h"

namespace CLI {
class App;
}

namespace app {

struct ModeArguments {
  bool ephemeris = false;  // --ephemeris
  bool render = false;     // --render given
  std::string renderPath;  // its OUT.png
  std::string latitude;    // --lat
  std::string longitude;   // --lon
  std::string date;        // --date
  std::string time;        // --time
  bool json = false;       // --json (ephemeris)
  std::string constellation = "0";  // --constellation (render)
  bool noLines = false;             // --no-lines (render)
  std::string scale = "1";          // --scale (render)
  bool cropChart = false;           // --crop-chart (render)
  bool eclipses = false;            // --eclipses
  std::string from;                 // --from (eclipses)
  std::string to;                   // --to (eclipses)
  bool precise = false;             // --precise (every mode; registered with the common options)
  std::string renderDir;            // --render-dir (eclipses)

  bool Chosen() const { return ephemeris || render || eclipses; }
};

// Adds the options above to `cli` (group "Ephemeris and picture"). --ephemeris
// and --render exclude each other; --json needs --ephemeris; --constellation,
// --no-lines, --scale and --crop-chart need --render. `arguments` must
// outlive the parse.
void AddModeOptions(CLI::App& cli, ModeArguments& arguments);

// The place, date and time are required; each text must be valid as a whole.
bool MakeEphemerisRequest(const ModeArguments& arguments, EphemerisRequest& request,
                          std::string& error);
// As above, and --scale a whole number from 1 to 8, --constellation any number.
bool MakeRenderRequest(const ModeArguments& arguments, RenderRequest& request,
                       std::string& error);

// The eclipse search of --eclipses: place and range required, the range
// dates whole and real days, not reversed, at most kMaxEclipseYears long.
bool MakeEclipseSearch(const ModeArguments& arguments, EclipseSearch& search,
                       std::string& error);

// Runs the chosen mode (Chosen() must hold): the ephemeris goes to `out`, the
// picture to its file. A bad value, a missing option or an output that cannot
// be written, before or after the run, prints one line "planetarium: ..." on
// `err` and gives 2; a chart that cannot be made gives 1; success 0.
int RunChosenMode(const ModeArguments& arguments, std::ostream& out, std::ostream& err);

}  // namespace app
