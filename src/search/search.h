// The one search primitive under the event searches (rise and set, meridian
// transits, twilights, eclipse contacts, the almanac's phases, seasons and
// apsides): find where a function of time
// crosses zero.
//
// Two steps. A scan evaluates the function at nodes spaced so that no
// crossing of the wanted kind can slip between two of them: the caller gives
// a step it guarantees (ScanNodes), or a bound on the function's rate, from
// which each node's value says how far the next crossing is at least
// (SafeScan). Then the root finder narrows a bracketed sign change. The scan
// may use a cheap evaluation and the root finder the final one: where the two
// disagree near a node, the bracket's ends are evaluated again with the final
// function and a sign change that moved into a neighbouring interval is
// followed there, so that a bracketed root is never lost.
//
// "Rising" is from < 0 to >= 0, "falling" from >= 0 to < 0. Times are in the
// caller's unit (seconds from a start, days...). Every result has a status.
//
// Two bounds serve the searches that skip: how long a margin closing at a
// bounded rate and acceleration surely stays open (TimeToClose), and, over
// an integer grid (minutes) where a function was evaluated at some points,
// which point not evaluated could still hold a value as low as a level
// (NeededGridPoint: the branch and bound of an extremum over the grid, a
// maximum being the minimum of the function's negative).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace search {

using Function = std::function<double(double)>;

enum class Direction { kRising, kFalling };

// Whether two successive values cross zero in the direction.
bool Crosses(double before, double after, Direction direction);

enum class Status {
  kFound,      // bracketed by the scan and narrowed on the final function
  kFollowed,   // the final function put it in a neighbouring interval: found there
  kNone,       // no crossing of the wanted kind
  kVanished,   // the scan saw one, the final function sees none near it (a grazing touch)
};

struct Root {
  Status status = Status::kNone;
  double t = 0.0;
  bool found() const { return status == Status::kFound || status == Status::kFollowed; }
};

// Regula falsi (Illinois variant) on a bracket [a, b] whose values fa, fb
// lie on either side of zero, until the bracket is at most `tolerance` wide
// (or 40 steps): the middle of the last bracket.
double Narrow(const Function& f, double a, double b, double fa, double fb, double tolerance);

// The scan's nodes from `from` to `to` (from < to) every `step`, the last
// interval shortened to end at `to`.
std::vector<double> ScanNodes(double from, double to, double step);

// A scan: the nodes and the cheap function's values there.
struct Scan {
  std::vector<double> t;
  std::vector<double> value;
};

// The first crossing in the direction over the scan, narrowed on `final`:
// each interval where the scan's values cross is kept (its ends evaluated
// again with `final`; a crossing the final function puts in the interval
// before or after is followed there) until one is found. `kVanished` when
// the scan saw crossings but the final function none of them.
Root FirstCrossing(const Scan& scan, const Function& final, Direction direction, double tolerance);
// Every crossing in the direction over the scan, in time order, each found
// as FirstCrossing finds the first (kFound or kFollowed; one followed into an
// interval that holds its own crossing is kept once). For a function with
// several crossings over the range (phases, seasons, extrema of a distance).
std::vector<Root> EveryCrossing(const Scan& scan, const Function& final, Direction direction, double tolerance);

// A scan of [from, to] with a bound on |f'| (f's units per unit of time):
// from each node the next is |f| / maxRate further, since no crossing can lie
// nearer; at least `minStep` (the caller guarantees that f does not cross
// and come back within it), at most `maxStep`.
Scan SafeScan(const Function& f, double from, double to, double maxRate, double minStep, double maxStep);

// How fast a margin may close from an evaluated instant on: at most `rate`
// per unit of time now (negative: it is widening), that rate growing by at
// most `acceleration` per unit of time and never beyond `cap`. Without an
// acceleration (or with a rate that is not below the cap) only the cap
// bounds it.
struct Closing {
  double rate = 0.0;
  double acceleration = 0.0;
  double cap = 0.0;
};

// The time before a margin of `distance` can have closed, in the closing's
// unit of time; 0 when the distance is not positive or not a number.
double TimeToClose(double distance, const Closing& closing);

// One quantity of a grid search: its value at the k-th evaluated point
// (infinite: it cannot reach its level from there) and the level sought.
struct GridQuantity {
  std::function<double(std::size_t)> valueAt;
  double level = 0.0;
};

// The first grid point not evaluated that may hold a quantity at or below
// its level, or nothing. `known` are the evaluated points, increasing; the
// gaps are between two of them and after the last one up to `end`. Over the
// gap after the k-th point every quantity changes by at most `rateAfter(k)`
// per grid step (not positive: no bound, and the gap's first point is
// needed), so that its value at a point is at least the higher of the two
// lines falling at that rate from the gap's ends (the left one alone after
// the last point), less `margin` (the values' noise). The gaps are taken in
// order, the quantities in order within each; the point given is where the
// bound is lowest in the first gap where it reaches a level.
std::optional<std::int64_t> NeededGridPoint(const std::vector<std::int64_t>& known, std::int64_t end,
                                            const std::function<double(std::size_t)>& rateAfter,
                                            const std::vector<GridQuantity>& quantities, double margin);

}  // namespace search
