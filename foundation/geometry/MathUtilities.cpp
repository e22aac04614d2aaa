#include "foundation/geometry/MathUtilities.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Truncates toward zero and then keeps the low 16 bits, as a signed 16-bit field would.
// Values beyond the 64-bit range (and NaN) give 0 rather than undefined behaviour.
long TruncThroughSInt16(double value) {
  if (!(std::fabs(value) < 9.0e18)) return 0;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::int64_t>(value) & 0xFFFF));
}

// Truncates toward zero into a long; NaN and out-of-range values saturate.
long TruncToLong(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 9.0e18) return INT64_MAX;
  if (value <= -9.0e18) return INT64_MIN;
  return static_cast<long>(value);
}

// Clamps into the closed interval between a and b, whichever is smaller being the lower bound.
double ClampBetween(double value, double a, double b) {
  double const lo = std::min(a, b);
  double const hi = std::max(a, b);
  if (value < lo) return lo;
  if (value > hi) return hi;
  return value;
}

double FinishNormal(double r) {
  if (std::isnan(r)) return 0.5;
  if (r < 0.0) return 0.0;
  if (r > 1.0) return 1.0;
  return r;
}

}  // namespace

// Beyond about 1e16 turns the plain reduction loses the angle and leaves a result far
// outside one turn (a damaged file can hold such a number); the exact remainder then
// stands in. Angles of fewer turns reduce exactly as always.
double modpi(double x) {
  const double r = x - k2Pi * std::floor(x / k2Pi + 0.5);
  return std::fabs(r) <= kPi || !std::isfinite(x) ? r : std::remainder(x, k2Pi);
}

double modpi2(double x) {
  const double r = x - k2Pi * std::floor(x / k2Pi);
  if ((r >= 0.0 && r <= k2Pi) || !std::isfinite(x)) return r;
  const double e = std::fmod(x, k2Pi);
  return e < 0.0 ? e + k2Pi : e;
}

double modhalfpi(double x) { return x - kHalfPi * std::floor(x / kHalfPi); }

double FullArcTan(double y, double x) {
  double result;
  if (x == 0.0) {
    if (y == 0.0)
      result = 0.0;
    else if (y < 0.0)
      result = -kHalfPi;
    else
      result = kHalfPi;
  } else {
    result = std::atan(y / x);
  }
  if (x < 0.0)
    result += kPi;
  else if (y < 0.0)
    result += k2Pi;
  if (std::isnan(result)) result = 0.0;
  return result;
}

void Radians2DMS(double angle, long* degrees, long* minutes, long* seconds) {
  double const deg = angle * kDegreesPerRadian;
  double const e = angle >= 0.0 ? 1e-6 : -1e-6;
  long const d = TruncThroughSInt16(deg + e);
  long m = TruncThroughSInt16((deg - d) * 60.0 + e);
  long s = TruncThroughSInt16((deg - (d + m / 60.0)) * 3600.0);
  if (d < 0) {
    m = -m;
    s = -s;
  }
  *degrees = d;
  *minutes = m;
  *seconds = s;
}

double Radians2HMS(double angle, long* hours, long* minutes, long* seconds, long* tenths) {
  double const h = modpi2(angle) * 24.0 / k2Pi;
  long const wholeHours = TruncToLong(h + 1e-7);
  long const m = TruncToLong((h - wholeHours) * 60.0 + 1e-5);
  double const r = h - wholeHours - m / 60.0;
  long const s = TruncThroughSInt16(r * 3600.0 + 0.01);
  long const t = TruncThroughSInt16((r - s / 3600.0) * 36000.0 + 0.0001);
  *hours = wholeHours;
  *minutes = m;
  *seconds = s;
  *tenths = t;
  return h;
}

void CalcSinCosTable(double step, short n, double* sines, double* cosines) {
  // One sine and one cosine, then the addition theorems.
  double const s = std::sin(step);
  double const c = std::cos(step);
  sines[1] = s;
  cosines[1] = c;
  for (short k = 2; k <= n; ++k) {
    sines[k] = c * sines[k - 1] + s * cosines[k - 1];
    cosines[k] = c * cosines[k - 1] - s * sines[k - 1];
  }
}

double& ConstrainDouble_tToRange(double& value, double low, double high) {
  if (std::isnan(value)) value = (low + high) / 2.0;
  if (value < low) value = low;
  if (value > high) value = high;
  return value;
}

float& ConstrainFloatToRange(float& value, float low, float high) {
  if (std::isnan(value)) value = (low + high) / 2.0f;
  if (value < low) value = low;
  if (value > high) value = high;
  return value;
}

long ConstrainInt32ToRange(long value, long low, long high) { return std::min(std::max(value, low), high); }

double Normalize(double low, double high, double value) {
  if (value <= low) return 0.0;
  if (value >= high) return 1.0;
  return (value - low) / (high - low);
}

double RangeToNormal(double value, double a, double b) {
  if (a == b) return 0.5;
  if (std::isnan(value)) value = (a + b) / 2.0;
  value = ClampBetween(value, a, b);
  return FinishNormal((value - a) / (b - a));
}

double LogRangeToNormal(double value, double a, double b) {
  if (a == b) return 0.5;
  if (std::isnan(value)) value = (a + b) / 2.0;
  value = ClampBetween(value, a, b);
  double const e = std::log10(b / a);
  return FinishNormal(std::log10(value / (a / std::pow(10.0, e))) / e - 1.0);
}

double NormalToLogRange(double normal, double a, double b) {
  if (a == b) return a;
  if (std::isnan(normal))
    normal = 0.5;
  else if (normal < 0.0)
    normal = 0.0;
  else if (normal > 1.0)
    normal = 1.0;
  double const f = normal + 1.0;
  double const e = std::log10(b / a);
  double v = std::pow(10.0, e * f) * (a / std::pow(10.0, e));
  if (std::isnan(v)) v = (a + b) / 2.0;
  return ClampBetween(v, a, b);
}

double fmax4(double a, double b, double c, double d) { return std::fmax(std::fmax(a, b), std::fmax(c, d)); }

double fmin4(double a, double b, double c, double d) { return std::fmin(std::fmin(a, b), std::fmin(c, d)); }

unsigned short Max(unsigned short a, unsigned short b, unsigned short c) { return std::max(std::max(a, b), c); }

double EvaluatePolynomial(double const* coefficients, short degree, double x, unsigned char highestFirst) {
  if (degree < 0) return 0.0;
  double sum = 0.0;
  if (highestFirst) {
    for (short k = 0; k <= degree; ++k) sum = sum * x + coefficients[k];
  } else {
    for (short k = degree; k >= 0; --k) sum = sum * x + coefficients[k];
  }
  return sum;
}

unsigned long GetNextPowerOf2(unsigned long n, unsigned char roundUp) {
  if (n == 0 || IsPowerOf2(n)) return n;
  unsigned long below = 1;
  while (below <= n / 2) below <<= 1;
  // below is now the highest power of two not above n.
  return roundUp ? below << 1 : below;
}

bool IsPowerOf2(unsigned long n) { return ((n - 1) & n) == 0; }

long DistanceTo10PerCent(long x1, long y1, long x2, long y2) {
  long const dx = std::labs(x2 - x1);
  long const dy = std::labs(y2 - y1);
  return dx + dy - (std::min(dx, dy) >> 1);
}

double DistanceTo10PerCentFloat(double x1, double y1, double x2, double y2) {
  double const dx = std::fabs(x2 - x1);
  double const dy = std::fabs(y2 - y1);
  return dx + dy - std::min(dx, dy) * 0.5;
}

float DistanceTo10PerCent4ByteFloat(float x1, float y1, float x2, float y2) {
  float const dx = std::fabs(x2 - x1);
  float const dy = std::fabs(y2 - y1);
  return dx + dy - std::min(dx, dy) * 0.5f;
}

double GetRandomNormalFloat(unsigned long& seed) {
  // The generator of Numerical Recipes (ranqd1); the arithmetic is kept to 32 bits.
  std::uint32_t const next = static_cast<std::uint32_t>(seed) * 1664525u + 1013904223u;
  seed = next;
  return next / 4294967295.0;
}
