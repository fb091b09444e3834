// Ending by a signal. SIGHUP, SIGINT, SIGPIPE and SIGTERM end the program the
// way the shell reports as 128 + the signal's number (130 for Ctrl-C, 143 for
// a plain kill): the process ends by that very signal, after removing the
// temporary files of outputs not yet in place, so a run cut short leaves every
// output as it was and nothing of its own behind.
//
// Handlers are installed first thing in main; a signal that comes before that
// has its default action, which the shell reports the same way.
//
// The window, which must close itself first, catches SIGINT and SIGTERM on
// its own, closes, and then ends the program by the signal (EndBySignal).
#pragma once

#include <signal.h>

namespace output {

// Installs the handlers, once, first thing in main: the handler removes the
// registered temporary files and ends the process. A signal ignored when the
// program started (nohup, a shell's background job) stays ignored.
void CatchTermination();

// Removes the registered temporary files and ends the process by `signal`
// (its default action), as if the signal had not been caught.
[[noreturn]] void EndBySignal(int signal);

// Temporary files the handler removes: Register returns a slot (-1 when the
// path is too long or all slots are taken: the file is then only removed by
// its owner), Unregister frees it.
int RegisterTemporary(const char* path);
void UnregisterTemporary(int slot);

// While one lives, the termination signals wait (blocked): several outputs
// are put in place together, never only some of them.
class TerminationHold {
 public:
  TerminationHold();
  ~TerminationHold();
  TerminationHold(const TerminationHold&) = delete;
  TerminationHold& operator=(const TerminationHold&) = delete;

 private:
  sigset_t saved_;  // the mask before
};

}  // namespace output
