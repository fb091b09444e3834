// planetarium: parses the command line and runs the chosen mode.
#include <exception>
#include <iostream>
#include <new>

#include "exit_status.h"
#include "modes.h"
#include "options.h"
#include "output/termination.h"
#include "text/utf8.h"

namespace {

int Run(int argc, char** argv) {
  const app::CommandLine command = app::ParseCommandLine(argc, argv);
  if (!command.options) return command.exitStatus;
  switch (command.options->mode) {
    case app::Mode::Window:
      return app::RunWindow(*command.options);
    case app::Mode::Headless:
      return app::RunHeadless(*command.options);
    case app::Mode::Ephemeris:
    case app::Mode::Render:
    case app::Mode::Eclipses:
      return app::RunChosenMode(command.options->modes, std::cout, std::cerr);
  }
  return app::kExitCannotRun;
}

}  // namespace

int main(int argc, char** argv) {
  // Before anything else: a signal from here on ends the program as one
  // before this would, after removing temporary files.
  output::CatchTermination();
  int status = app::kExitCannotRun;
  try {
    status = Run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::cerr << "planetarium: out of memory\n";
  } catch (const std::exception& error) {
    std::cerr << "planetarium: " << text::EscapedText(error.what(), 200) << "\n";
  }
  return status;
}
