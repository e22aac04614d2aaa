#include "events/TEclipseBoundaryScan.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "bodies/TDynamicPlanet.h"
#include "events/TInterestingEvent.h"

namespace {

constexpr double kSecond = 1.0 / 86400.0;  // days
// Seconds either side of a change of the interpolated state where the full model judges
// instead. The interpolated Moon stands within some tens of metres of the full model's,
// relative to the Earth, which moves a change of state by some tens of milliseconds (the
// shadows sweep the Moon and the Earth at 0.5-1 km/s); the guard leaves room for far more.
constexpr std::size_t kGuard = 1;

}  // namespace

TEclipseBoundaryScan::TEclipseBoundaryScan(Model model, double anchor, double spacing)
    : fModel(std::move(model)), fAnchor(anchor), fSpacing(spacing) {}

const TEclipseBoundaryScan::Positions& TEclipseBoundaryScan::Node(long n) {
  auto found = fNodes.find(n);
  if (found != fNodes.end()) return found->second;
  ++fFullEvaluations;
  return fNodes.emplace(n, fModel.fPositionsAt(fAnchor + double(n) * fSpacing)).first->second;
}

// Cubic Lagrange interpolation through the two nodes either side of jd.
TEclipseBoundaryScan::Positions TEclipseBoundaryScan::Interpolated(double jd) {
  const double u = (jd - fAnchor) / fSpacing;
  const long n = long(std::floor(u));
  const double x = u - double(n);
  const double w[4] = {-x * (x - 1.0) * (x - 2.0) / 6.0, (x + 1.0) * (x - 1.0) * (x - 2.0) / 2.0,
                       -(x + 1.0) * x * (x - 2.0) / 2.0, (x + 1.0) * x * (x - 1.0) / 6.0};
  if (n != fCachedNode || fCached[0] == nullptr) {
    fCachedNode = n;
    for (long i = 0; i < 4; ++i) fCached[i] = &Node(n - 1 + i);  // a map's elements stay put
  }
  const Positions* const* p = fCached;
  Positions out{};
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = w[0] * (*p[0])[i] + w[1] * (*p[1])[i] + w[2] * (*p[2])[i] + w[3] * (*p[3])[i];
  return out;
}

double TEclipseBoundaryScan::FirstClearSecond(double jd, int direction, double reach,
                                              const std::function<void(int)>& seen) {
  const double last = direction < 0 ? jd - reach : jd + reach;
  auto within = [&](double t) { return direction < 0 ? t >= last : t <= last; };
  // Each second is the one before plus a second, as the full model's own scan counts them.
  auto after = [&](double t) { return direction < 0 ? t - kSecond : t + kSecond; };
  // The seconds up to the steadyTo-th are known to keep the state judged last.
  std::uint64_t steadyTo = 0;
  // The state of the k-th second judged from interpolated positions; previous the (k-1)-th's.
  auto judge = [&](double t, std::uint64_t k, int previous) {
    if (k > 0 && k <= steadyTo) return previous;
    const Positions p = Interpolated(t);
    const int state = fModel.fStateOf(p);
    if (fModel.fSteadySeconds) {
      const double steady = fModel.fSteadySeconds(p);
      if (steady >= 1.0) steadyTo = k + std::uint64_t(std::min(steady, 1e7));
    }
    return state;
  };
  if (!within(jd)) return kNoEventTime;
  // The interpolated states of the seconds k - 2 to k + 1; near a change among them (within a
  // second of the k-th), the full model judges the k-th.
  double t = jd;
  std::uint64_t k = 0;
  int twoBefore = kNoEclipse, before = kNoEclipse;
  int current = judge(t, 0, kNoEclipse);
  int told = -1;  // the state seen was last told
  for (;;) {
    const double next = after(t);
    const bool nextWithin = within(next);
    const int following = nextWithin ? judge(next, k + 1, current) : current;
    const bool nearChange = (k >= 2 && twoBefore != before) || (k >= 1 && before != current) ||
                            (nextWithin && following != current);
    int state = current;
    if (nearChange) {
      ++fFullEvaluations;
      state = fModel.fStateAt(t);
    }
    if (state != told) seen(state);
    told = state;
    if (state == kNoEclipse) return t;
    if (!nextWithin) return kNoEventTime;
    twoBefore = before;
    before = current;
    current = following;
    t = next;
    ++k;
    // Seconds whose neighbours all keep the state judged pass without judging.
    if (k >= 2 && twoBefore == current && before == current && current != kNoEclipse && k + 1 < steadyTo) {
      if (current != told) seen(current);
      told = current;
      for (; k + 1 < steadyTo; ++k) {
        const double passed = after(t);
        if (!within(passed)) return kNoEventTime;
        t = passed;
      }
    }
  }
}
