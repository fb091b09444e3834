// The scan and the root finder of the event searches.
#include "search/search.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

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

namespace {

// The final function's values at a scan's nodes, each evaluated when first
// needed.
class FinalAtNodes {
 public:
  FinalAtNodes(const Scan& scan, const Function& final)
      : scan_(scan), final_(final), value_(scan.t.size(), 0.0), known_(scan.t.size(), false) {}
  double operator()(std::size_t i) {
    if (!known_[i]) {
      value_[i] = final_(scan_.t[i]);
      known_[i] = true;
    }
    return value_[i];
  }
  std::size_t size() const { return value_.size(); }

 private:
  const Scan& scan_;
  const Function& final_;
  std::vector<double> value_;
  std::vector<bool> known_;
};

struct FinalInterval {
  std::size_t end = 0;  // the interval [end - 1, end]
  Status status = Status::kFound;
};

// Where the final function has the crossing the scan saw in interval i: in
// place, or moved across a node to the interval before (the first node
// already past it) or after (the last not yet); nothing when it vanished.
std::optional<FinalInterval> FinalCrossing(FinalAtNodes& at, std::size_t i, Direction direction) {
  if (Crosses(at(i - 1), at(i), direction)) return FinalInterval{i, Status::kFound};
  if (i >= 2 && Crosses(at(i - 2), at(i - 1), direction)) return FinalInterval{i - 1, Status::kFollowed};
  if (i + 1 < at.size() && Crosses(at(i), at(i + 1), direction)) return FinalInterval{i + 1, Status::kFollowed};
  return std::nullopt;
}

Root Narrowed(const Scan& scan, const Function& final, FinalAtNodes& at, const FinalInterval& interval,
              double tolerance) {
  const std::size_t i = interval.end;
  return Root{interval.status, Narrow(final, scan.t[i - 1], scan.t[i], at(i - 1), at(i), tolerance)};
}

}  // namespace

Root FirstCrossing(const Scan& scan, const Function& final, Direction direction, double tolerance) {
  FinalAtNodes at(scan, final);
  Root root;
  for (std::size_t i = 1; i < at.size(); ++i) {
    if (!Crosses(scan.value[i - 1], scan.value[i], direction)) continue;
    if (const std::optional<FinalInterval> interval = FinalCrossing(at, i, direction)) {
      return Narrowed(scan, final, at, *interval, tolerance);
    }
    root.status = Status::kVanished;
  }
  return root;
}

std::vector<Root> EveryCrossing(const Scan& scan, const Function& final, Direction direction, double tolerance) {
  FinalAtNodes at(scan, final);
  std::vector<Root> roots;
  std::size_t lastInterval = 0;  // the interval of the last root kept (0: none yet)
  for (std::size_t i = 1; i < at.size(); ++i) {
    if (!Crosses(scan.value[i - 1], scan.value[i], direction)) continue;
    const std::optional<FinalInterval> interval = FinalCrossing(at, i, direction);
    if (!interval || interval->end == lastInterval) continue;
    lastInterval = interval->end;
    roots.push_back(Narrowed(scan, final, at, *interval, tolerance));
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
