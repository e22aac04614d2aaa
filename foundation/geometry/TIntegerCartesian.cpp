#include "foundation/geometry/TIntegerCartesian.h"

#include <cmath>

#include "foundation/geometry/TCartesian.h"

namespace {

// component x 2147483647, truncated toward zero and saturated to 32 bits; NaN gives the
// most negative value.
std::int32_t ToFixedPoint(double component) {
  double const scaled = component * 2147483647.0;
  if (std::isnan(scaled)) return INT32_MIN;
  if (scaled >= 2147483647.0) return INT32_MAX;
  if (scaled <= -2147483648.0) return INT32_MIN;
  return static_cast<std::int32_t>(scaled);
}

}  // namespace

void TIntegerCartesian::AssignCartesian(TCartesian const& v) {
  x = ToFixedPoint(v.x);
  y = ToFixedPoint(v.y);
  z = ToFixedPoint(v.z);
}
