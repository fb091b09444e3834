// Where the outputs go, through the real program: every kind of target with
// the exit status and what is left on disk. A device, a FIFO or a link is
// never turned into a regular file, a file the user could not change with ">"
// is not changed, and two outputs land together or not at all.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <set>
#include <string>
#include <vector>

#include "e2e/program_run.h"
#include "e2e/spawn.h"

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

const Args kSky{"--lat", "46.52", "--lon", "6.63", "--date", "2024-3-15", "--time", "21:00"};
constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G'};
constexpr uid_t kNobody = 65534;

bool IsPng(const std::string& bytes) {
  return bytes.size() > 8 && std::equal(std::begin(kPngSignature), std::end(kPngSignature),
                                        reinterpret_cast<const unsigned char*>(bytes.data()));
}

Args Render(const std::string& out, Args more = {}) {
  Args args{"--render", out};
  args.insert(args.end(), kSky.begin(), kSky.end());
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

class OutputTargets : public testing::Test {
 public:
  void SetUp() override {
    folder_ = e2e::TempPath("targets");
    fs::create_directories(folder_);
    fs::permissions(folder_, fs::perms::all);  // also for the other user
  }
  void TearDown() override {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  std::string At(const std::string& name) const { return folder_ + "/" + name; }
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
  int Run(const Args& args, e2e::SpawnOptions options = {}) {
    options.err = At("../" + fs::path(folder_).filename().string() + ".err");
    const int status = e2e::Spawn(args, options).Wait();
    err_ = e2e::ReadFile(options.err);
    fs::remove(options.err);
    return status;
  }

  std::string folder_;
  std::string err_;
  bool mounted_ = false;
};

TEST_F(OutputTargets, EachKindOfTarget) {
  struct Case {
    const char* what;
    std::function<void(OutputTargets&)> make;  // prepares the folder
    std::function<Args(OutputTargets&)> args;
    int status;
    std::function<void(OutputTargets&)> check;  // what is left
  };
  const auto render = [](const char* name) {
    return [name](OutputTargets& t) { return Render(t.At(name)); };
  };
  const Case cases[] = {
      {"a new file", [](OutputTargets&) {}, render("new.png"), 0,
       [](OutputTargets& t) {
         EXPECT_TRUE(IsPng(e2e::ReadFile(t.At("new.png"))));
         EXPECT_EQ(t.Entries(), (std::set<std::string>{"new.png"}));
       }},
      {"an existing 600 file keeps its mode",
       [](OutputTargets& t) {
         std::ofstream(t.At("old.png")) << "old";
         fs::permissions(t.At("old.png"), fs::perms::owner_read | fs::perms::owner_write);
       },
       render("old.png"), 0,
       [](OutputTargets& t) {
         EXPECT_TRUE(IsPng(e2e::ReadFile(t.At("old.png"))));
         EXPECT_EQ(fs::status(t.At("old.png")).permissions(),
                   fs::perms::owner_read | fs::perms::owner_write);
         EXPECT_EQ(t.Entries(), (std::set<std::string>{"old.png"}));
       }},
      {"a file with two hard links stays one file",
       [](OutputTargets& t) {
         std::ofstream(t.At("a.png")) << "old";
         fs::create_hard_link(t.At("a.png"), t.At("b.png"));
       },
       render("a.png"), 0,
       [](OutputTargets& t) {
         EXPECT_TRUE(IsPng(e2e::ReadFile(t.At("b.png"))));
         EXPECT_EQ(fs::hard_link_count(t.At("a.png")), 2u);
       }},
      {"a symlink stays a link to the written file",
       [](OutputTargets& t) {
         fs::create_directory(t.At("real"));
         std::ofstream(t.At("real/sky.png")) << "old";
         fs::create_symlink("real/sky.png", t.At("link.png"));
       },
       render("link.png"), 0,
       [](OutputTargets& t) {
         EXPECT_TRUE(fs::is_symlink(t.At("link.png")));
         EXPECT_TRUE(IsPng(e2e::ReadFile(t.At("real/sky.png"))));
         EXPECT_EQ(t.Entries(), (std::set<std::string>{"link.png", "real"}));
       }},
      {"a link to nothing creates its file",
       [](OutputTargets& t) { fs::create_symlink("made.png", t.At("dangling.png")); },
       render("dangling.png"), 0,
       [](OutputTargets& t) {
         EXPECT_TRUE(fs::is_symlink(t.At("dangling.png")));
         EXPECT_TRUE(IsPng(e2e::ReadFile(t.At("made.png"))));
       }},
      {"a name at the length limit (the temporary name is short)", [](OutputTargets&) {},
       [](OutputTargets& t) { return Render(t.At(std::string(251, 'n') + ".png")); }, 0,
       [](OutputTargets& t) {
         EXPECT_TRUE(IsPng(e2e::ReadFile(t.At(std::string(251, 'n') + ".png"))));
       }},
      {"a folder is refused", [](OutputTargets& t) { fs::create_directory(t.At("dir")); },
       render("dir"), 2, [](OutputTargets& t) { EXPECT_TRUE(fs::is_directory(t.At("dir"))); }},
      {"--png and --grid naming one file",
       [](OutputTargets& t) {
         std::ofstream(t.At("s.txt")) << "enter\n";
         std::ofstream(t.At("o")) << "old";
       },
       [](OutputTargets& t) {
         return Args{"--script", t.At("s.txt"), "--png", t.At("o"), "--grid", t.At("./o")};
       },
       2, [](OutputTargets& t) { EXPECT_EQ(e2e::ReadFile(t.At("o")), "old"); }},
      {"--png and --grid naming one new file through a link",
       [](OutputTargets& t) {
         std::ofstream(t.At("s.txt")) << "enter\n";
         fs::create_symlink("o", t.At("l"));
       },
       [](OutputTargets& t) {
         return Args{"--script", t.At("s.txt"), "--png", t.At("o"), "--grid", t.At("l")};
       },
       2, [](OutputTargets& t) { EXPECT_EQ(t.Entries(), (std::set<std::string>{"l", "s.txt"})); }},
      {"an output naming the script",
       [](OutputTargets& t) { std::ofstream(t.At("s.txt")) << "enter\n"; },
       [](OutputTargets& t) {
         return Args{"--script", t.At("s.txt"), "--png", t.At("o.png"), "--grid", t.At("s.txt")};
       },
       2,
       [](OutputTargets& t) {
         EXPECT_EQ(e2e::ReadFile(t.At("s.txt")), "enter\n");
         EXPECT_EQ(t.Entries(), (std::set<std::string>{"s.txt"}));
       }},
      {"/dev/full", [](OutputTargets&) {}, [](OutputTargets&) { return Render("/dev/full"); }, 2,
       [](OutputTargets& t) {
         EXPECT_TRUE(fs::is_character_file("/dev/full"));
         EXPECT_NE(t.err_.find("cannot write /dev/full: No space left on device"),
                   std::string::npos)
             << t.err_;
       }},
      {"a grid on /dev/full leaves the PNG as it was",
       [](OutputTargets& t) {
         std::ofstream(t.At("s.txt")) << "enter\n";
         std::ofstream(t.At("o.png")) << "old";
       },
       [](OutputTargets& t) {
         return Args{"--script", t.At("s.txt"), "--png", t.At("o.png"), "--grid", "/dev/full"};
       },
       2,
       [](OutputTargets& t) {
         EXPECT_EQ(e2e::ReadFile(t.At("o.png")), "old");
         EXPECT_EQ(t.Entries(), (std::set<std::string>{"o.png", "s.txt"}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : fs::directory_iterator(folder_)) fs::remove_all(entry.path());
    c.make(*this);
    EXPECT_EQ(Run(c.args(*this)), c.status) << err_;
    EXPECT_EQ(err_.empty(), c.status == 0) << err_;
    c.check(*this);
  }
}

TEST_F(OutputTargets, StandardOutputAndFifoAreWrittenThrough) {
  const std::string out = At("stdout.bin");
  e2e::SpawnOptions options;
  options.out = out;
  EXPECT_EQ(Run(Render("-"), options), 0) << err_;
  EXPECT_TRUE(IsPng(e2e::ReadFile(out)));

  const std::string fifo = At("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  auto reader = std::async(std::launch::async, [&] { return e2e::ReadFile(fifo); });
  EXPECT_EQ(Run(Render(fifo)), 0) << err_;
  EXPECT_TRUE(IsPng(reader.get()));
  struct stat info {};
  ASSERT_EQ(::lstat(fifo.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));

  options.out = "";  // closed: refused before the run
  EXPECT_EQ(Run(Render("-"), options), 2);
  EXPECT_NE(err_.find("cannot write - (standard output)"), std::string::npos) << err_;
}

TEST_F(OutputTargets, CharacterDeviceStaysADevice) {
  const std::string device = At("null");
  if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
    GTEST_SKIP() << "cannot make a device node here (" << std::strerror(errno) << ")";
  }
  EXPECT_EQ(Run(Render(device)), 0) << err_;
  struct stat info {};
  ASSERT_EQ(::lstat(device.c_str(), &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
  EXPECT_EQ(Entries(), std::set<std::string>{"null"});
}

TEST_F(OutputTargets, ReadOnlyFileIsRefusedForAnotherUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the program as another user";
  const std::string file = At("locked.png");
  std::ofstream(file) << "old";
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
  e2e::SpawnOptions options;
  options.user = kNobody;
  const int status = Run(Render(file), options);
  if (status == -1) GTEST_SKIP() << "the program cannot be run as uid " << kNobody;
  EXPECT_EQ(status, 2);
  EXPECT_NE(err_.find("Permission denied"), std::string::npos) << err_;
  EXPECT_EQ(e2e::ReadFile(file), "old");
  EXPECT_EQ(Entries(), std::set<std::string>{"locked.png"});

  // A file of someone else's that the user may write keeps its owner.
  const std::string shared = At("shared.png");
  std::ofstream(shared) << "old";
  fs::permissions(shared, fs::perms::all);
  EXPECT_EQ(Run(Render(shared), options), 0) << err_;
  EXPECT_TRUE(IsPng(e2e::ReadFile(shared)));
  struct stat info {};
  ASSERT_EQ(::stat(shared.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 0u);
}

TEST_F(OutputTargets, FullDiskLeavesThePairAsItWas) {
  if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=4k,mode=0777") != 0) {
    GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno)
                 << "); /dev/full stands in for a full disk in EachKindOfTarget";
  }
  mounted_ = true;
  std::ofstream(At("o.png")) << "old";  // its page fills the file system
  const std::string script = e2e::TempPath("s.txt");
  const std::string grid = e2e::TempPath("o.txt");
  std::ofstream(script) << "enter\n";
  std::ofstream(grid) << "old grid";
  EXPECT_EQ(Run({"--script", script, "--png", At("o.png"), "--grid", grid}), 2);
  EXPECT_NE(err_.find("No space left on device"), std::string::npos) << err_;
  EXPECT_EQ(e2e::ReadFile(At("o.png")), "old");
  EXPECT_EQ(e2e::ReadFile(grid), "old grid");
  EXPECT_EQ(Entries(), std::set<std::string>{"o.png"});
  EXPECT_EQ(Run(Render(At("new.png"))), 2);
  EXPECT_EQ(Entries(), std::set<std::string>{"o.png"});
  fs::remove(script);
  fs::remove(grid);
}

}  // namespace
