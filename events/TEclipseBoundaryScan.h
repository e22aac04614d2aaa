#pragma once
// The one-second scan from inside an eclipse to its start or end, at a fraction of the cost of
// computing the bodies every second: the eclipse state is judged every second from positions
// interpolated between the full model's positions every two hours, and from the full model itself
// wherever the interpolated judgement changes nearby, so that the second found is the one the
// full model finds second by second. The interpolated positions serve other fine scans too.

#include <array>
#include <functional>
#include <map>

#include <cstdint>

class TEclipseBoundaryScan {
 public:
  // What an eclipse state is judged from at one instant: the Earth's and the Moon's
  // heliocentric positions and the Moon's position relative to the Earth (AU, equatorial of
  // date: 0-2, 3-5, 6-8), the Moon's distance from the Earth in its theory's frame (AU: 9),
  // and the geocentric Moon and Sun in the ecliptic frame of date (AU: 10-12, 13-15).
  using Positions = std::array<double, 16>;
  struct Model {
    std::function<Positions(double jd)> fPositionsAt;     // the full model's positions at jd
    std::function<int(const Positions&)> fStateOf;        // an EclipseState judged from positions
    std::function<int(double jd)> fStateAt;               // the full model's own EclipseState at jd
    // Optional: seconds from the instant of the positions over which the state judged from
    // them cannot change (a lower bound; 0 when unsure), so that the seconds within are not
    // judged one by one. Empty: every second is judged.
    std::function<double(const Positions&)> fSteadySeconds;
  };

  // Positions are taken every `spacing` days (two hours unless told) from `anchor` (a Julian
  // date, as the model's).
  TEclipseBoundaryScan(Model model, double anchor, double spacing = 2.0 / 24.0);

  // The first of jd, jd + 1 s, jd + 2 s, ... (each second added to the one before; backward
  // when direction is negative) no further than reach days from jd whose state is kNoEclipse,
  // or kNoEventTime; seen is told the state of every second up to it (at least once each
  // state met on the way, in order).
  double FirstClearSecond(double jd, int direction, double reach, const std::function<void(int)>& seen);

  // The positions at jd, interpolated between the two nodes either side of it. At two hours'
  // spacing the Moon comes within some tens of metres of the full model's relative to the
  // Earth (the heliocentric positions within some kilometres: the full model's own, not the
  // interpolation's, small steps, which the Earth and the Moon share).
  Positions Interpolated(double jd);

  // The full model's positions and states computed so far.
  std::uint64_t GetFullEvaluations() const { return fFullEvaluations; }

 private:
  const Positions& Node(long n);

  Model fModel;
  double fAnchor;
  double fSpacing;
  std::map<long, Positions> fNodes;
  long fCachedNode = 0;                       // the nodes of the last interpolation
  const Positions* fCached[4] = {};
  std::uint64_t fFullEvaluations = 0;
};
