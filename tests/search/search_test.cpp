// The search primitive: a crossing the scan brackets is kept when the final
// function moves it across a node (either way), a grazing touch the final
// function does not see is said so, the direction is respected, and the
// rate-bounded scan steps far where it may and never over a crossing; the
// grid's branch and bound finds the true minimum without evaluating every
// point, and a closing margin's time is its bound's root.
#include "search/search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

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

// Every crossing of the direction, once each: the final function keeps the
// first in its interval and moves the second into the interval before, the
// third into the one after (the scan's nodes are 1 + 50 k).
TEST(Search, EveryCrossingOnceEach) {
  const search::Function cheap = [](double t) { return std::sin(t / 100.0); };
  const double shift[] = {0.0, -20.0, 20.0};  // of the final roots 200 pi k, from the cheap ones
  const search::Function final = [&](double t) {
    const int k = std::clamp(static_cast<int>(std::lround(t / (200.0 * M_PI))), 1, 3);
    return std::sin((t - shift[k - 1]) / 100.0);
  };
  const search::Scan scan = ScanOf(cheap, 1.0, 2000.0, 50.0);
  const std::vector<search::Root> up = search::EveryCrossing(scan, final, Direction::kRising, 1e-6);
  ASSERT_EQ(up.size(), 3u);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_NEAR(up[k - 1].t, 200.0 * M_PI * k + shift[k - 1], 1e-3);
  }
  EXPECT_EQ(up[0].status, Status::kFound);
  EXPECT_TRUE(search::EveryCrossing(ScanOf(Line(10.0), 0.0, 100.0, 7.0), Line(10.0), Direction::kFalling, 1.0).empty());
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

// Evaluating the point NeededGridPoint names until it names none finds the
// smallest value of the grid (its first point), for a function whose change
// per step is within the rate, from sparse first evaluations, and evaluates
// far fewer points than the grid holds. Checked over several functions and
// ends (the last gap open).
TEST(GridSearch, TheBranchAndBoundFindsTheGridMinimum) {
  constexpr double kRate = 0.05;
  const struct {
    double phase;
    std::int64_t end;
  } cases[] = {{0.0, 2000}, {1.3, 1999}, {2.9, 4321}, {4.4, 777}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phase);
    // |f(j + 1) - f(j)| <= 0.03 + 0.012 < kRate.
    auto f = [&](std::int64_t j) {
      const double t = static_cast<double>(j);
      return 3.0 * std::sin(t / 100.0 + c.phase) + 1.2 * std::cos(t / 100.0 * 1.0001);
    };
    std::vector<std::int64_t> known;
    std::vector<double> value;
    for (std::int64_t j = 0; j <= c.end; j += 300) {
      known.push_back(j);
      value.push_back(f(j));
    }
    int evaluated = static_cast<int>(known.size());
    for (;;) {
      const double best = *std::min_element(value.begin(), value.end());
      const std::vector<search::GridQuantity> quantities = {{[&](std::size_t k) { return value[k]; }, best}};
      // Points whose bound is exactly the best are needed too: ask for one
      // strictly lower.
      const std::vector<search::GridQuantity> lower = {
          {[&](std::size_t k) { return value[k]; }, std::nextafter(best, -1e9)}};
      const std::optional<std::int64_t> next =
          search::NeededGridPoint(known, c.end, [](std::size_t) { return kRate; }, lower, 0.0);
      if (!next) break;
      const auto at = std::lower_bound(known.begin(), known.end(), *next);
      ASSERT_TRUE(at == known.end() || *at != *next) << "an evaluated point named again: " << *next;
      value.insert(value.begin() + (at - known.begin()), f(*next));
      known.insert(at, *next);
      ++evaluated;
    }
    double truth = std::numeric_limits<double>::infinity();
    for (std::int64_t j = 0; j <= c.end; ++j) truth = std::min(truth, f(j));
    EXPECT_EQ(*std::min_element(value.begin(), value.end()), truth);
    EXPECT_LT(evaluated, static_cast<int>(c.end) / 4);
  }
}

// Which point a grid search names: the lowest point of the first gap whose
// bound, less the margin, reaches a level; the quantities in order; a gap
// without a rate bound needs its first point; infinite values never reach.
TEST(GridSearch, TheNamedPoint) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* what;
    std::vector<std::int64_t> known;
    std::vector<double> a, b;  // two quantities at the known points
    double levelA, levelB, rate, margin;
    std::optional<std::int64_t> expected;
  } cases[] = {
      {"lines meet in the middle", {0, 10}, {5, 5}, {inf, inf}, 0.0, 0.0, 1.0, 0.0, 5},
      {"lines meet off the middle", {0, 10}, {2, 6}, {inf, inf}, -1.0, 0.0, 1.0, 0.0, 3},
      {"just out of reach", {0, 10}, {5, 5}, {inf, inf}, -0.5, 0.0, 1.0, 0.0, std::nullopt},
      {"the margin reaches", {0, 10}, {5, 5}, {inf, inf}, -0.5, 0.0, 1.0, 0.5, 5},
      {"open gap: its last point", {0}, {5}, {inf}, 0.0, 0.0, 1.0, 0.0, 20},
      {"no gap", {0, 1, 2}, {-9, -9, -9}, {-9, -9, -9}, 0.0, 0.0, 1.0, 0.0, std::nullopt},
      {"no rate bound: the first point", {0, 1, 5}, {9, 9, 9}, {inf, inf, inf}, 0.0, 0.0, 0.0, 0.0, 2},
      {"the second quantity", {0, 10}, {9, 9}, {0.5, 2.5}, 0.0, 0.0, 1.0, 0.0, 4},
      {"the first gap first", {0, 4, 20}, {1, 1, 1}, {inf, inf, inf}, 0.0, 0.0, 1.0, 0.0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<search::GridQuantity> quantities = {
        {[&](std::size_t k) { return c.a[k]; }, c.levelA},
        {[&](std::size_t k) { return c.b[k]; }, c.levelB},
    };
    const double rate = c.rate;
    EXPECT_EQ(search::NeededGridPoint(c.known, c.known.size() == 1 ? 20 : c.known.back(),
                                      [rate](std::size_t) { return rate; }, quantities, c.margin),
              c.expected);
  }
}

// A margin closing at a rate that grows by the acceleration up to the cap:
// the root of rate t + acceleration t^2 / 2 = distance while below the cap,
// the cap's straight line after it, nothing to wait when already closed.
TEST(GridSearch, TimeToClose) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double distance;
    search::Closing closing;
    double expected;
  } cases[] = {
      {10.0, {1.0, 0.0, 2.0}, 5.0},                             // the cap alone
      {10.0, {3.0, 1.0, 2.0}, 5.0},                             // already at the cap
      {1.5, {1.0, 2.0, 3.0}, 3.0 / (1.0 + std::sqrt(7.0))},     // below the cap
      {4.0, {1.0, 2.0, 3.0}, 1.0 + 2.0 / 3.0},                  // the cap reached after 1
      {1.0, {-1.0, 2.0, 3.0}, (1.0 + std::sqrt(5.0)) / 2.0},    // widening at first
      {0.0, {1.0, 2.0, 3.0}, 0.0},
      {-1.0, {1.0, 0.0, 2.0}, 0.0},
      {nan, {1.0, 2.0, 3.0}, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    EXPECT_NEAR(search::TimeToClose(c.distance, c.closing), c.expected, 1e-12);
  }
}

}  // namespace
