#pragma once
// Free helpers for angles (radians), numeric ranges and small numeric tasks.
// They keep no state (the random generator keeps its state in the caller's seed)
// and allocate nothing.

constexpr double kPi = 3.14159265358979323846;
constexpr double k2Pi = 2.0 * kPi;
constexpr double kHalfPi = 0.5 * kPi;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kArcminute = 0.0002908882086657216;    // radians
constexpr double kArcsecond = 4.84813681109536e-06;     // radians
constexpr double kArcminutesPerRadian = 3437.746770784939;
constexpr double kArcsecondsPerRadian = 206264.80624709636;

// ---- Angles ----

// x reduced to [-pi, pi).
double modpi(double x);
// x reduced to [0, 2 pi).
double modpi2(double x);
// x reduced to [0, pi/2).
double modhalfpi(double x);

// The direction angle of the point (x, y), in [0, 2 pi); 0 for (0, 0) and for NaN input.
double FullArcTan(double y, double x);

// Whole degrees, minutes and seconds of arc; only the leading non-zero part carries the sign.
void Radians2DMS(double angle, long* degrees, long* minutes, long* seconds);

// The angle as time (24 hours to the circle); returns the hours as a double.
double Radians2HMS(double angle, long* hours, long* minutes, long* seconds, long* tenths);

// sines[k] = sin(k step), cosines[k] = cos(k step) for k = 1 ... n (entry 0 is not written;
// entry 1 is always written, so each table needs at least max(n, 1) + 1 entries).
void CalcSinCosTable(double step, short n, double* sines, double* cosines);

// ---- Ranges and clamping ----

// NaN becomes the middle of the range, then low, then high is applied (so low > high gives high).
double& ConstrainDouble_tToRange(double& value, double low, double high);
float& ConstrainFloatToRange(float& value, float low, float high);
long ConstrainInt32ToRange(long value, long low, long high);

// 0 at or below low, 1 at or above high, linear in between.
double Normalize(double low, double high, double value);

// Linear position of value between a and b, in [0, 1]; 0.5 when a == b.
double RangeToNormal(double value, double a, double b);
// Logarithmic position of value between a and b, in [0, 1].
double LogRangeToNormal(double value, double a, double b);
// The value at logarithmic position normal between a and b: a (b/a)^normal.
double NormalToLogRange(double normal, double a, double b);

double fmax4(double a, double b, double c, double d);
double fmin4(double a, double b, double c, double d);
unsigned short Max(unsigned short a, unsigned short b, unsigned short c);

// ---- Numbers ----

// Horner's rule over degree + 1 coefficients; highestFirst: coefficients[0] multiplies x^degree.
double EvaluatePolynomial(double const* coefficients, short degree, double x, unsigned char highestFirst);

// n itself when it is a power of two (0 for 0), else the next power above (roundUp) or below.
unsigned long GetNextPowerOf2(unsigned long n, unsigned char roundUp);
// True for powers of two, and for 0.
bool IsPowerOf2(unsigned long n);

// Octagonal distance estimate dx + dy - min(dx, dy)/2, within about 10% of the true distance.
long DistanceTo10PerCent(long x1, long y1, long x2, long y2);
double DistanceTo10PerCentFloat(double x1, double y1, double x2, double y2);
float DistanceTo10PerCent4ByteFloat(float x1, float y1, float x2, float y2);

// Linear congruential step seed = seed * 1664525 + 1013904223 (mod 2^32); returns
// seed / 4294967295, uniform in [0, 1] with both ends included.
double GetRandomNormalFloat(unsigned long& seed);
