#include "output/termination.h"

#include <signal.h>
#include <unistd.h>

#include <cstring>

namespace output {
namespace {

constexpr int kSignals[] = {SIGHUP, SIGINT, SIGPIPE, SIGTERM};

// The handler reads these, so they are plain static storage: a slot's path is
// written before it is marked used, and only unlink() touches them from the
// handler (async-signal-safe).
constexpr int kSlots = 8;
constexpr std::size_t kPathBytes = 4096;
char temporaries[kSlots][kPathBytes];
volatile sig_atomic_t used[kSlots];

void RemoveTemporaries() {
  for (int i = 0; i < kSlots; ++i) {
    if (used[i]) ::unlink(temporaries[i]);
  }
}

extern "C" void OnTermination(int signal) {
  RemoveTemporaries();
  // The signal is blocked while its handler runs: it ends the process as soon
  // as the handler returns, with the default action restored.
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

sigset_t TerminationSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kSignals) sigaddset(&set, s);
  return set;
}

}  // namespace

void CatchTermination() {
  struct sigaction action {};
  action.sa_handler = OnTermination;
  action.sa_mask = TerminationSet();  // one handler at a time
  action.sa_flags = SA_RESTART;
  for (const int signal : kSignals) {
    // A signal ignored from the start (nohup, a background job of a shell)
    // stays ignored.
    struct sigaction before {};
    if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
  }
}

void EndBySignal(int signal) {
  sigset_t set = TerminationSet();
  ::sigprocmask(SIG_BLOCK, &set, nullptr);
  RemoveTemporaries();
  ::signal(signal, SIG_DFL);
  ::raise(signal);  // pending until unblocked
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::_exit(128 + signal);  // not reached for a signal that ends the process
}

int RegisterTemporary(const char* path) {
  const std::size_t length = std::strlen(path);
  if (length >= kPathBytes) return -1;
  for (int i = 0; i < kSlots; ++i) {
    if (used[i]) continue;
    std::memcpy(temporaries[i], path, length + 1);
    used[i] = 1;
    return i;
  }
  return -1;
}

void UnregisterTemporary(int slot) {
  if (slot >= 0 && slot < kSlots) used[slot] = 0;
}

TerminationHold::TerminationHold() {
  sigset_t set = TerminationSet();
  ::sigprocmask(SIG_BLOCK, &set, &saved_);
}

TerminationHold::~TerminationHold() {
  ::sigprocmask(SIG_SETMASK, &saved_, nullptr);
}

}  // namespace output
