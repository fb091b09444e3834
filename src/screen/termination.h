// Ending by a signal. SIGHUP, SIGINT, SIGPIPE and SIGTERM end the program the
// way the shell reports as 128 + the signal's number (130 for Ctrl-C, 143 for
// a plain kill): the process ends by that very signal, after removing the
// temporary files of outputs not yet in place, so a run cut short leaves every
// output as it was and nothing of its own behind.
//
// Handlers are installed first thing in main; a signal that comes before that
// has its default action, which the shell reports the same way.
//
// A front-end that must close its own resources first (the window) catches
// the signals in deferred mode: the handler only notes the signal, the
// front-end notices it at its next wake-up (TerminationSignal), ends its run,
// and the program then ends by that signal (EndBySignal).
#pragma once

#include <signal.h>

namespace screen {

// Installs the handlers (again, to switch modes); a signal ignored when the
// program started (nohup, a shell's background job) stays ignored.
// Immediate: the handler removes the registered temporary files and ends the
// process at once. Deferred: it only notes the signal (SIGPIPE excepted).
void CatchTermination(bool deferred = false);

// The signal noted by a deferred handler; 0 when none came.
int TerminationSignal();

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

}  // namespace screen
