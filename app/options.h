// The command line: which mode the program runs in and with what.
#pragma once

#include <optional>
#include <string>

#include "mode_options.h"

namespace app {

enum class Mode {
  Window,    // no option: the interactive window
  Headless,  // --script: scripted input, the last picture written to files
  Ephemeris, // --ephemeris: positions for a place and a time, as text or JSON
  Render,    // --render: the chart for a place and a time, as a PNG
  Eclipses,  // --eclipses: the eclipses a place's chart shows in a range of days
};

struct Options {
  Mode mode = Mode::Window;
  std::string script;  // headless: the input script
  std::string png;     // headless: the picture at the end
  std::string grid;    // headless: the text grid at the end (optional)
  std::string today;   // "MM-DD-YYYY" for TodayDate; empty for the local date
  ModeArguments modes; // --ephemeris / --render / --eclipses and their values
};

struct CommandLine {
  std::optional<Options> options;  // set when the program is to run
  int exitStatus = 0;              // otherwise: exit at once with this status
};

// Parses the arguments. --help and --version print to stdout (status 0, or 2
// when stdout cannot take them); a bad command line prints one line to stderr
// (status 2): also an empty value, and an option the chosen mode does not use.
CommandLine ParseCommandLine(int argc, char** argv);

}  // namespace app
