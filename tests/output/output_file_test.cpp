// Output files: a rewrite in place that cannot be written whole keeps the old
// content, and a signal never leaves a temporary file behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "output/output_file.h"
#include "output/termination.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class OutputFolder : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing::TempDir() + "output-" + std::to_string(::getpid());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The names in the folder that start with ".pl" (temporary files).
  int Temporaries() const {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      count += entry.path().filename().string().starts_with(".pl") ? 1 : 0;
    }
    return count;
  }

  std::string folder_;
};

// A file with two hard links is rewritten in place; under a file size limit
// (a full disk, as the writer sees it) the new content does not fit, and the
// file keeps its old content whole rather than a truncated new one.
TEST_F(OutputFolder, AnInPlaceRewriteThatCannotBeWrittenWholeKeepsTheOldContent) {
  const std::string path = folder_ + "/picture.png";
  const std::string link = folder_ + "/also.png";
  const std::string old(3000, 'o');
  std::ofstream(path, std::ios::binary) << old;
  fs::create_hard_link(path, link);
  const struct {
    std::size_t size;
    bool fits;
  } cases[] = {{8000, false}, {5000, false}, {4096, true}, {1000, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << old;
    const std::string content(c.size, 'n');
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG
      const rlimit limit{4096, 4096};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      const base::Status written = output::WriteOutput(path, content);
      ::_exit(written.ok() ? 0 : written.reason().find("File too large") != std::string::npos ? 1 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.fits ? 0 : 1);
    const std::string now = Read(path);
    EXPECT_TRUE(now == (c.fits ? content : old)) << now.size() << " bytes, from " << now.substr(0, 1);
    EXPECT_EQ(fs::hard_link_count(path), 2u);  // still one file
    EXPECT_TRUE(Read(link) == now);
  }
  EXPECT_EQ(Temporaries(), 0);
}

// Outputs written over and over, cut short by SIGTERM at moments spread over
// the writing: none leaves a temporary file in the folder.
TEST_F(OutputFolder, ASignalLeavesNoTemporaryFile) {
  const std::string content(512, 'p');
  for (int run = 0; run < 300; ++run) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      output::CatchTermination();
      timer_t timer;
      sigevent event{};
      event.sigev_notify = SIGEV_SIGNAL;
      event.sigev_signo = SIGTERM;
      if (::timer_create(CLOCK_MONOTONIC, &event, &timer) != 0) ::_exit(3);
      itimerspec when{};
      when.it_value.tv_nsec = 200000 + 7919L * run;
      ::timer_settime(timer, 0, &when, nullptr);
      for (int i = 0;; ++i) {
        if (!output::WriteOutput(folder_ + "/chart-" + std::to_string(i % 4) + ".png", content).ok()) ::_exit(2);
      }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    ASSERT_EQ(Temporaries(), 0) << "after run " << run;
  }
}

}  // namespace
