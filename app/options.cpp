#include "options.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "screen/today.h"

namespace app {
namespace {

constexpr const char* kDescription =
    "Planétarium: the sky of a place and a date, with the Sun, the Moon, the planets\n"
    "and the constellations, in a 640 x 480 window.\n";

constexpr const char* kModes =
    "Modes:\n"
    "  window (no option)   the interactive program in its window\n"
    "      planetarium\n"
    "  headless (--script)  typed keys and clicks from a script, one event a line\n"
    "                       (type TEXT, enter, esc, backspace, tab, click X Y,\n"
    "                       press X Y, release X Y, move X Y, # comment); when it is\n"
    "                       used up, the screen is written as a PNG and a text grid\n"
    "      planetarium --script answers.txt --png sky.png --grid sky.txt --today 03-15-2024\n"
    "  ephemeris            positions of the Sun, Moon and planets, as a table or JSON\n"
    "      planetarium --ephemeris --lat 46.52 --lon 6.63 --date 1996-04-04 --time 0:15 --json\n"
    "  picture (--render)   the finished chart as a PNG, without a window\n"
    "      planetarium --render sky.png --lat=-33.9 --lon 151.2 --date 2024-03-15 --time 21:00 --scale 2\n"
    "\n"
    "Exit status: 0 at the program's end, 2 for a bad command line, script or output\n"
    "path (with one line on stderr), 1 when the window cannot be opened.\n";

}  // namespace

CommandLine ParseCommandLine(int argc, char** argv) {
  Options options;
  bool version = false;
  CLI::App cli{kDescription, "planetarium"};
  cli.footer(kModes);
  cli.add_flag("--version", version, "Print the version and exit");
  CLI::Option* script =
      cli.add_option("--script", options.script, "Run headless with the input of FILE")
          ->type_name("FILE");
  CLI::Option* png =
      cli.add_option("--png", options.png, "Headless: write the final screen to this PNG file")
          ->type_name("OUT.png");
  CLI::Option* grid =
      cli.add_option("--grid", options.grid, "Headless: write the final text grid to this file")
          ->type_name("OUT.txt");
  cli.add_option("--today", options.today, "Take this date as today's date")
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
