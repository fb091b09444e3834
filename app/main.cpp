// planetarium: parses the command line and runs the chosen mode.
#include <exception>
#include <iostream>

#include "modes.h"
#include "options.h"

int main(int argc, char** argv) {
  const app::CommandLine command = app::ParseCommandLine(argc, argv);
  if (!command.options) return command.exitStatus;
  try {
    switch (command.options->mode) {
      case app::Mode::Window:
        return app::RunWindow(*command.options);
      case app::Mode::Headless:
        return app::RunHeadless(*command.options);
      case app::Mode::Ephemeris:
      case app::Mode::Render:
        return app::RunChosenMode(command.options->modes, std::cout, std::cerr);
    }
  } catch (const std::exception& error) {
    std::cerr << "planetarium: " << error.what() << "\n";
  }
  return 1;
}
