// A standard output that cannot be written stops the eclipse search at once,
// through the real program: the search's work ends with the first event (a
// picture folder keeps at most that event's picture, where a search run to
// its end would fill it with hundreds), status 2 and one line saying why.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/program_run.h"
#include "e2e/spawn.h"

namespace {

namespace fs = std::filesystem;

TEST(DeadOutput, AFullStandardOutputStopsTheEclipseSearchAtOnce) {
  for (const bool precise : {false, true}) {
    SCOPED_TRACE(precise ? "precise" : "chart");
    const std::string folder = e2e::TempPath(precise ? "dead_output_precise" : "dead_output_chart");
    fs::remove_all(folder);
    const std::string pictures = folder + "/pictures";
    fs::create_directories(pictures);
    std::vector<std::string> args{"--eclipses", "--lat",  "48.85", "--lon",        "2.35",  "--from",
                                  "1000-01-01", "--to",   "3000-12-31", "--json", "--render-dir", pictures};
    if (precise) args.push_back("--precise");
    e2e::SpawnOptions options;
    options.out = "/dev/full";
    options.err = folder + "/err";
    EXPECT_EQ(e2e::Spawn(args, options).Wait(), 2);
    const std::string err = e2e::ReadFile(options.err);
    EXPECT_EQ(err, "planetarium: cannot write the eclipses to the standard output: No space left on device\n");
    const auto written = std::distance(fs::directory_iterator(pictures), fs::directory_iterator());
    EXPECT_LE(written, 1) << "pictures written after the output failed";
  }
}

}  // namespace
