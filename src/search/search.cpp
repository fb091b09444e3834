// The scan and the root finder of the event searches.
#include "search/search.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace search {
namespace {

bool Negative(double v) { return v < 0.0; }

}  // namespace

bool Crosses(double before, double after, Direction direction) {
  return direction == Direction::kRising ? (Negative(before) && !Negative(after))
                                         : (!Negative(before) && Negative(after));
}

double Narrow(const Function& f, double a, double b, double fa, double fb, double tolerance) {
  int side = 0;
  for (int iteration = 0; iteration < 40 && b - a > tolerance; ++iteration) {
    double c = (a * fb - b * fa) / (fb - fa);
    if (!(c > a && c < b)) c = 0.5 * (a + b);
    const double fc = f(c);
    if (Negative(fc) == Negative(fa)) {
      a = c;
      fa = fc;
      if (side == -1) fb *= 0.5;
      side = -1;
    } else {
      b = c;
      fb = fc;
      if (side == 1) fa *= 0.5;
      side = 1;
    }
  }
  return 0.5 * (a + b);
}

std::vector<double> ScanNodes(double from, double to, double step) {
  std::vector<double> nodes;
  for (double t = from; t < to; t += step) nodes.push_back(t);
  nodes.push_back(to);
  return nodes;
}

Root FirstCrossing(const Scan& scan, const Function& final, Direction direction, double tolerance) {
  Root root;
  const std::size_t n = scan.t.size();
  // The final function's values at the nodes, evaluated when first needed.
  std::vector<double> value(n, 0.0);
  std::vector<bool> known(n, false);
  auto at = [&](std::size_t i) {
    if (!known[i]) {
      value[i] = final(scan.t[i]);
      known[i] = true;
    }
    return value[i];
  };
  auto narrowed = [&](std::size_t i, Status status) {
    return Root{status, Narrow(final, scan.t[i - 1], scan.t[i], at(i - 1), at(i), tolerance)};
  };
  for (std::size_t i = 1; i < n; ++i) {
    if (!Crosses(scan.value[i - 1], scan.value[i], direction)) continue;
    if (Crosses(at(i - 1), at(i), direction)) return narrowed(i, Status::kFound);
    // The final function moved the crossing across a node: to the interval
    // before (the first node already past it) or after (the last not yet).
    if (i >= 2 && Crosses(at(i - 2), at(i - 1), direction)) return narrowed(i - 1, Status::kFollowed);
    if (i + 1 < n && Crosses(at(i), at(i + 1), direction)) return narrowed(i + 1, Status::kFollowed);
    root.status = Status::kVanished;
  }
  return root;
}

std::vector<Root> EveryCrossing(const Scan& scan, const Function& final, Direction direction, double tolerance) {
  std::vector<Root> roots;
  const std::size_t n = scan.t.size();
  std::vector<double> value(n, 0.0);
  std::vector<bool> known(n, false);
  auto at = [&](std::size_t i) {
    if (!known[i]) {
      value[i] = final(scan.t[i]);
      known[i] = true;
    }
    return value[i];
  };
  std::size_t lastInterval = 0;  // the interval of the last root kept (0: none yet)
  auto keep = [&](std::size_t i, Status status) {
    if (i == lastInterval) return;
    lastInterval = i;
    roots.push_back(Root{status, Narrow(final, scan.t[i - 1], scan.t[i], at(i - 1), at(i), tolerance)});
  };
  for (std::size_t i = 1; i < n; ++i) {
    if (!Crosses(scan.value[i - 1], scan.value[i], direction)) continue;
    if (Crosses(at(i - 1), at(i), direction)) {
      keep(i, Status::kFound);
    } else if (i >= 2 && Crosses(at(i - 2), at(i - 1), direction)) {
      keep(i - 1, Status::kFollowed);
    } else if (i + 1 < n && Crosses(at(i), at(i + 1), direction)) {
      keep(i + 1, Status::kFollowed);
    }
  }
  return roots;
}

Scan SafeScan(const Function& f, double from, double to, double maxRate, double minStep, double maxStep) {
  Scan scan;
  double t = from;
  for (;;) {
    const double v = f(t);
    scan.t.push_back(t);
    scan.value.push_back(v);
    if (t >= to) break;
    const double step = std::clamp(std::fabs(v) / maxRate, minStep, maxStep);
    t = std::min(t + step, to);
  }
  return scan;
}

double TimeToClose(double distance, const Closing& c) {
  if (!(c.acceleration > 0.0 && std::isfinite(c.rate) && c.rate < c.cap)) {
    return distance > 0.0 ? distance / c.cap : 0.0;
  }
  if (!(distance > 0.0)) return 0.0;
  // The rate reaches the cap after `capped`, the margin having closed by at
  // most `closed` by then.
  const double capped = (c.cap - c.rate) / c.acceleration;
  const double closed = (c.rate + 0.5 * c.acceleration * capped) * capped;
  if (distance >= closed) return capped + (distance - closed) / c.cap;
  // The root of rate t + acceleration t^2 / 2 = distance.
  const double root = std::sqrt(c.rate * c.rate + 2.0 * c.acceleration * distance);
  return c.rate > 0.0 ? 2.0 * distance / (c.rate + root) : (root - c.rate) / c.acceleration;
}

std::optional<std::int64_t> NeededGridPoint(const std::vector<std::int64_t>& known, std::int64_t end,
                                            const std::function<double(std::size_t)>& rateAfter,
                                            const std::vector<GridQuantity>& quantities, double margin) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  for (std::size_t k = 0; k < known.size(); ++k) {
    const std::int64_t left = known[k];
    const bool closed = k + 1 < known.size();
    const std::int64_t first = left + 1;
    const std::int64_t last = closed ? known[k + 1] - 1 : end;
    if (first > last) continue;
    const double rate = rateAfter(k);
    if (!(rate > 0.0)) return first;
    // The lowest a quantity worth va at the left end and vb at the right
    // can be at point j.
    auto low = [&](double va, double vb, std::int64_t j) {
      double v = va - rate * static_cast<double>(j - left);
      if (closed) v = std::max(v, vb - rate * static_cast<double>(known[k + 1] - j));
      return v - margin;
    };
    // Where the two lines meet (or the gap's end): the lowest point.
    auto lowest = [&](double va, double vb) {
      if (!closed) return last;
      const double meet = (va - vb) / (2.0 * rate) + 0.5 * static_cast<double>(left + known[k + 1]);
      return std::clamp(static_cast<std::int64_t>(std::llround(meet)), first, last);
    };
    for (const GridQuantity& q : quantities) {
      const double va = q.valueAt(k);
      const double vb = closed ? q.valueAt(k + 1) : 0.0;
      if (va == kInfinity || vb == kInfinity) continue;
      const std::int64_t j = lowest(va, vb);
      if (low(va, vb, j) <= q.level) return j;
    }
  }
  return std::nullopt;
}

}  // namespace search
