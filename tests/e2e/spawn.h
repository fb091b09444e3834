// Starts the real program (PLANETARIUM_BIN) with chosen stdin and stdout, as
// another user if asked, and reads its end as the shell reports it: the exit
// status, or 128 + n when signal n ended it.
//
//   e2e::Child child = e2e::Spawn({"--script", fifo, "--png", out});
//   ::kill(child.pid, SIGTERM);
//   EXPECT_EQ(child.Wait(), 143);
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace e2e {

struct SpawnOptions {
  std::string in = "/dev/null";   // stdin
  std::string out = "/dev/null";  // stdout; "" leaves it closed
  std::string err = "/dev/null";  // stderr
  int user = -1;                  // run as this uid and gid (the test runs as root)
};

struct Child {
  pid_t pid = -1;
  // The status as a shell shows it; -1 when the program could not start.
  int Wait() {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 127) return -1;
    return WEXITSTATUS(status);
  }
};

inline Child Spawn(const std::vector<std::string>& args, const SpawnOptions& options = {}) {
  std::vector<std::string> strings{PLANETARIUM_BIN};
  strings.insert(strings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& s : strings) argv.push_back(s.data());
  argv.push_back(nullptr);
  Child child;
  child.pid = ::fork();
  if (child.pid != 0) return child;
  // The child: default signal handling whatever the test runner had.
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int s : {SIGHUP, SIGINT, SIGPIPE, SIGTERM}) ::signal(s, SIG_DFL);
  const int in = ::open(options.in.c_str(), O_RDONLY);
  const int err = ::open(options.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || err < 0) ::_exit(127);
  ::dup2(in, 0);
  ::dup2(err, 2);
  if (options.out.empty()) {
    ::close(1);
  } else {
    const int out = ::open(options.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0) ::_exit(127);
    ::dup2(out, 1);
  }
  if (options.user >= 0 && (::setgroups(0, nullptr) != 0 || ::setgid(options.user) != 0 ||
                            ::setuid(options.user) != 0)) {
    ::_exit(127);
  }
  ::alarm(120);  // a hanging program ends by SIGALRM
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

}  // namespace e2e
