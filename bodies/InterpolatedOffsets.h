#pragma once
// An angle's offset from a target, taken round the circle, computed only at nodes spaced
// evenly from an origin and interpolated between them: a search that steps finely through a
// span judges most of its steps from the interpolation and computes the angle itself only
// where a judgement is too close to call.

#include <functional>
#include <map>

class TInterpolatedOffsets {
 public:
  // offset(t) is the offset at the time t (days); nodes lie at origin + n * spacing. An angle
  // whose fourth differences over the nodes reach smoothLimit is not smooth enough to trust.
  TInterpolatedOffsets(double origin, double spacing, double smoothLimit, std::function<double(double)> offset);

  // The offset at t from the cubic through the two nodes on either side; NaN where the
  // offsets wrap round the circle between those nodes or are not smooth over them.
  double Rough(double t);

 private:
  double Node(long n);

  double fOrigin;
  double fSpacing;
  double fSmoothLimit;
  std::function<double(double)> fOffset;
  std::map<long, double> fNodes;
};
