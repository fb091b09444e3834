// planetarium: parses the command line and runs the chosen mode.
#include <exception>
#include <iostream>
#include <new>

#include "command_line.h"
#include "exit_status.h"
#include "modes.h"
#include "output/termination.h"
#include "text/utf8.h"

namespace {

int Run(int argc, char** argv) {
  const app::CommandLine command = app::ParseCommandLine(argc, argv);
  if (!command.options) return command.exitStatus;
  return app::RunMode(*command.options, std::cout, std::cerr);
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
