// The command line: the help text and the parsing into the chosen mode.
#include "options.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "screen/today.h"

namespace app {
namespace {

constexpr const char* kDescription =
    "Planétarium: the sky above a place on Earth at a date and GMT time, with the\n"
    "stars and their constellations, the Sun, the Moon and the planets, drawn on a\n"
    "circular chart in a 640 x 480 window. The program speaks French.\n";

constexpr const char* kModes =
    "Modes:\n"
    "  window (no option)   the interactive program in its window\n"
    "      planetarium\n"
    "  headless (--script)  typed keys and clicks from FILE, one event a line (type\n"
    "                       TEXT, enter, esc, backspace, tab, click X Y, press X Y,\n"
    "                       release X Y, move X Y; # starts a comment); when they\n"
    "                       are used up, the screen is written as a PNG and, with\n"
    "                       --grid, the text grid (30 lines of 80 characters)\n"
    "      planetarium --script answers.txt --png sky.png --grid sky.txt \\\n"
    "                  --today 03-15-2024\n"
    "  ephemeris            positions of the Sun, the Moon and the planets, as a\n"
    "                       French table or as JSON\n"
    "      planetarium --ephemeris --lat 46.52 --lon 6.63 --date 1996-04-04 \\\n"
    "                  --time 0:15 --json\n"
    "  picture (--render)   the finished chart as a PNG, without a window\n"
    "      planetarium --render sky.png --lat=-33.9 --lon 151.2 \\\n"
    "                  --date 2024-03-15 --time 21:00 --scale 2\n"
    "\n"
    "Exit status: 0 at the program's end; 2 for a bad command line, script, value\n"
    "or output path (with one line on stderr); 1 when the window cannot be opened\n"
    "or an output fails after the start.\n";

}  // namespace

CommandLine ParseCommandLine(int argc, char** argv) {
  Options options;
  bool version = false;
  CLI::App cli{kDescription, "planetarium"};
  cli.footer(kModes);
  cli.add_flag("--version", version, "Print the version and exit");
  CLI::Option* script =
      cli.add_option("--script", options.script, "Run without a window, reading events from FILE")
          ->type_name("FILE");
  CLI::Option* png =
      cli.add_option("--png", options.png, "Headless: write the last screen to this PNG file")
          ->type_name("OUT.png");
  CLI::Option* grid =
      cli.add_option("--grid", options.grid, "Headless: write the last text grid to this file")
          ->type_name("OUT.txt");
  cli.add_option("--today", options.today, "Take this date as today's (the date dialogue's\ndefault)")
      ->type_name("MM-DD-YYYY");
  AddModeOptions(cli, options.modes);
  for (const char* other : {"--ephemeris", "--render"}) script->excludes(cli.get_option(other));
  script->needs(png);
  png->needs(script);
  grid->needs(script);

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << cli.help();
    return {};
  } catch (const CLI::ParseError& error) {
    std::cerr << "planetarium: " << error.what() << " (see --help)\n";
    return {std::nullopt, 2};
  }
  if (version) {
    std::cout << "planetarium " PLANETARIUM_VERSION "\n";
    return {};
  }
  if (!options.today.empty() && !screen::IsDateText(options.today)) {
    std::cerr << "planetarium: --today wants a date MM-DD-YYYY, not \"" << options.today
              << "\"\n";
    return {std::nullopt, 2};
  }
  if (script->count() > 0) {
    options.mode = Mode::Headless;
  } else if (options.modes.ephemeris) {
    options.mode = Mode::Ephemeris;
  } else if (options.modes.render) {
    options.mode = Mode::Render;
  } else {
    options.mode = Mode::Window;
  }
  return {options, 0};
}

}  // namespace app
