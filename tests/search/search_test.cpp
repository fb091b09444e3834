// The search primitive: a crossing the scan brackets is kept when the final
// function moves it across a node (either way), a grazing touch the final
// function does not see is said so, the direction is respected, and the
// rate-bounded scan steps far where it may and never over a crossing.
#include "search/search.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using search::Direction;
using search::Status;

// A line crossing zero at `root`.
search::Function Line(double root, double slope = 1.0) {
  return [=](double t) { return slope * (t - root); };
}

search::Scan ScanOf(const search::Function& f, double from, double to, double step) {
  search::Scan scan{search::ScanNodes(from, to, step), {}};
  for (const double t : scan.t) scan.value.push_back(f(t));
  return scan;
}

TEST(Search, ScanNodesEndAtTheEnd) {
  EXPECT_EQ(search::ScanNodes(0.0, 25.0, 10.0), (std::vector<double>{0.0, 10.0, 20.0, 25.0}));
  EXPECT_EQ(search::ScanNodes(-30.0, 0.0, 600.0), (std::vector<double>{-30.0, 0.0}));
}

// The cheap function crosses at 600.4 (between the nodes 600 and 1200 of a
// 600 s scan); the final one at 599.6, 1199.9 or not at all.
TEST(Search, ABracketedCrossingIsKept) {
  const struct {
    double cheapRoot, finalRoot;
    Status status;
  } cases[] = {
      {600.4, 600.6, Status::kFound},
      {600.4, 599.6, Status::kFollowed},   // into the interval before
      {599.6, 600.4, Status::kFollowed},   // into the interval after
      {1199.9, 1200.2, Status::kFollowed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.finalRoot);
    const search::Root root =
        search::FirstCrossing(ScanOf(Line(c.cheapRoot), 0.0, 3000.0, 600.0), Line(c.finalRoot), Direction::kRising, 0.01);
    EXPECT_EQ(root.status, c.status);
    ASSERT_TRUE(root.found());
    EXPECT_NEAR(root.t, c.finalRoot, 0.01);
  }
}

TEST(Search, NoCrossingAndAVanishedOne) {
  const search::Scan rising = ScanOf(Line(1000.0), 0.0, 3000.0, 600.0);
  EXPECT_EQ(search::FirstCrossing(rising, Line(1000.0), Direction::kFalling, 1.0).status, Status::kNone);
  // The cheap function grazes zero from below; the final one stays below.
  auto graze = [](double shift) {
    return [=](double t) { return shift - std::pow((t - 1000.0) / 300.0, 2); };
  };
  const search::Scan touching = ScanOf(graze(0.5), 0.0, 3000.0, 100.0);
  const search::Root vanished = search::FirstCrossing(touching, graze(-0.1), Direction::kRising, 1.0);
  EXPECT_EQ(vanished.status, Status::kVanished);
  EXPECT_FALSE(vanished.found());
}

// The first crossing of the direction, after one of the other.
TEST(Search, TheFirstCrossingOfTheDirection) {
  const search::Function wave = [](double t) { return std::sin(t / 1000.0); };
  const search::Scan scan = ScanOf(wave, 1.0, 10000.0, 600.0);
  const search::Root down = search::FirstCrossing(scan, wave, Direction::kFalling, 1e-6);
  const search::Root up = search::FirstCrossing(scan, wave, Direction::kRising, 1e-6);
  EXPECT_NEAR(down.t, 1000.0 * M_PI, 1e-3);
  EXPECT_NEAR(up.t, 2000.0 * M_PI, 1e-3);
}

// With |f'| <= 1 a node at f = 50 is followed 50 further; a crossing is
// still bracketed by two nodes of opposite signs.
TEST(Search, SafeScanStepsFarButNotOverACrossing) {
  const search::Function wave = [](double t) { return 100.0 * std::sin(t / 100.0); };
  const search::Scan scan = search::SafeScan(wave, 0.5, 2000.0, 1.0, 0.1, 1000.0);
  EXPECT_LT(scan.t.size(), 200u);  // not every 0.1
  EXPECT_EQ(scan.t.back(), 2000.0);
  int crossings = 0;
  for (std::size_t i = 1; i < scan.t.size(); ++i) {
    crossings += (scan.value[i - 1] < 0.0) != (scan.value[i] < 0.0);
  }
  EXPECT_EQ(crossings, 6);  // 100 pi ... 600 pi
  const search::Root root = search::FirstCrossing(scan, wave, Direction::kRising, 1e-6);
  EXPECT_NEAR(root.t, 200.0 * M_PI, 1e-4);
}

}  // namespace
