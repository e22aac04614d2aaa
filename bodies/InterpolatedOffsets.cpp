/*
 * Estimates an angle's offset from a handful of cached node values instead of evaluating the
 * costly function each time. Rough picks six nodes around the requested time and asks Node for
 * each; Node calls the supplied function at the first request and keeps the answer in a map that
 * is never emptied.
 */
#include "bodies/InterpolatedOffsets.h"

#include <cmath>
#include <limits>
#include <utility>

TInterpolatedOffsets::TInterpolatedOffsets(double origin, double spacing, double smoothLimit, std::function<double(double)> offset)
    : fOrigin(origin), fSpacing(spacing), fSmoothLimit(smoothLimit), fOffset(std::move(offset)) {}

double TInterpolatedOffsets::Node(long n) {
  const auto found = fNodes.find(n);
  if (found != fNodes.end()) return found->second;
  return fNodes.emplace(n, fOffset(fOrigin + double(n) * fSpacing)).first->second;
}

double TInterpolatedOffsets::Rough(double t) {
  const double u = (t - fOrigin) / fSpacing;
  const long n = long(std::floor(u));
  const double x = u - double(n);
  const double w[6] = {Node(n - 2), Node(n - 1), Node(n), Node(n + 1), Node(n + 2), Node(n + 3)};
  const double* v = w + 1;
  // Offsets that wrap round the circle between the nodes cannot be interpolated, nor can an
  // angle that is not smooth over them.
  const double lowest = std::fmin(std::fmin(v[0], v[1]), std::fmin(v[2], v[3]));
  const double highest = std::fmax(std::fmax(v[0], v[1]), std::fmax(v[2], v[3]));
  // The two fourth differences need one node beyond each end of the cubic's four.
  const double fourth = std::fmax(std::fabs(w[0] - 4.0 * w[1] + 6.0 * w[2] - 4.0 * w[3] + w[4]),
                                  std::fabs(w[1] - 4.0 * w[2] + 6.0 * w[3] - 4.0 * w[4] + w[5]));
  // The negated comparisons also reject NaN.
  if (!(highest - lowest < 1.0) || !(fourth < fSmoothLimit)) return std::numeric_limits<double>::quiet_NaN();
  // Halfway between nodes (x = 0.5) the weights are -1/16, 9/16, 9/16, -1/16.
  return -x * (x - 1.0) * (x - 2.0) / 6.0 * v[0] + (x + 1.0) * (x - 1.0) * (x - 2.0) / 2.0 * v[1] -
         (x + 1.0) * x * (x - 2.0) / 2.0 * v[2] + (x + 1.0) * x * (x - 1.0) / 6.0 * v[3];
}
