#include "events/TEclipseBoundaryScan.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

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
  std::vector<double>& times = fTimes;
  std::vector<int>& judged = fJudged;  // the interpolated state of each second
  times.clear();
  judged.clear();
  // The seconds up to steadyTo are known to keep the state judged last, and are not judged again.
  std::size_t steadyTo = 0;
  // Judges the seconds up to the k-th; false once the k-th lies beyond reach.
  auto judgeTo = [&](std::size_t k) {
    while (judged.size() <= k) {
      double t = jd;
      if (!times.empty()) t = direction < 0 ? times.back() - kSecond : times.back() + kSecond;
      if (direction < 0 ? !(t >= last) : !(t <= last)) return false;
      times.push_back(t);
      if (!judged.empty() && judged.size() <= steadyTo) {
        judged.push_back(judged.back());
        continue;
      }
      const Positions p = Interpolated(t);
      const int state = fModel.fStateOf(p);
      judged.push_back(state);
      if (fModel.fSteadySeconds) {
        const double steady = fModel.fSteadySeconds(p);
        if (steady >= 1.0) steadyTo = judged.size() - 1 + std::size_t(std::min(steady, 1e7));
      }
    }
    return true;
  };
  int told = -1;  // the state seen was last told
  for (std::size_t k = 0; judgeTo(k); ++k) {
    judgeTo(k + kGuard);
    // Near a change of the interpolated state, the full model judges.
    bool nearChange = false;
    const std::size_t to = std::min(k + kGuard, judged.size() - 1);
    for (std::size_t j = k > kGuard ? k - kGuard : 1; !nearChange && j <= to; ++j)
      nearChange = judged[j] != judged[j - 1];
    int state = judged[k];
    if (nearChange) {
      ++fFullEvaluations;
      state = fModel.fStateAt(times[k]);
    }
    if (state != told) seen(state);
    told = state;
    if (state == kNoEclipse) return times[k];
  }
  return kNoEventTime;
}
