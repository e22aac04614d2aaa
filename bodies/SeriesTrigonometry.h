#pragma once
// The cosine and sine of a periodic series' term, without the library's rounding-mode guard
// and branches, so that a series' loop runs on plain arithmetic (the series are most of what
// a body's position costs). The argument is reduced by multiples of pi/2 in three 33-bit
// parts, which the multiple times exactly while it stays below 2^20 (arguments up to 1.6e6
// radians) and to within the argument's own rounding beyond; a term's argument, B + C tau,
// is itself rounded to its ulp, so the results differ from the library's by some 1e-16 (far
// below what any series is good for). fdlibm's kernel polynomials on [-pi/4, pi/4].

#include <bit>
#include <cstdint>

namespace seriesdetail {

// The reduced argument r = x - n pi/2 with n = round(x 2/pi), and sin r and cos r by the kernel
// polynomials: one body for a double and for four lanes, which differ only in how the
// quadrant's bits are read (by the caller).
template <class T>
[[gnu::always_inline]] inline void ReducedSineCosine(const T& x, T& shifted, T& sine, T& cosine) {
  constexpr double kTwoOverPi = 6.36619772367581382433e-01;
  constexpr double kShift = 0x1.8p52;  // adding it rounds to an integer, kept in the low bits
  constexpr double kPiOver2Part1 = 1.57079632673412561417e+00;
  constexpr double kPiOver2Part2 = 6.07710050630396597660e-11;
  constexpr double kPiOver2Part3 = 2.02226624871116645580e-21;
  shifted = x * kTwoOverPi + kShift;
  const T n = shifted - kShift;
  const T r = ((x - n * kPiOver2Part1) - n * kPiOver2Part2) - n * kPiOver2Part3;
  const T z = r * r;
  sine = r + r * z *
                 (-1.66666666666666324348e-01 +
                  z * (8.33333333332248946124e-03 +
                       z * (-1.98412698298579493134e-04 +
                            z * (2.75573137070700676789e-06 + z * (-2.50507602534068634195e-08 + z * 1.58969099521155010221e-10)))));
  cosine = 1.0 - 0.5 * z +
           z * z *
               (4.16666666666666019037e-02 +
                z * (-1.38888888888741095749e-03 +
                     z * (2.48015872894767294178e-05 +
                          z * (-2.75573143513906633035e-07 + z * (2.08757232129817482790e-09 + z * -1.13596475577881948265e-11)))));
}

// cos(x + k pi/2).
inline double ShiftedCosine(double x, std::uint64_t k) {
  double shifted = 0.0, sine = 0.0, cosine = 0.0;
  ReducedSineCosine(x, shifted, sine, cosine);
  const std::uint64_t quadrant = std::bit_cast<std::uint64_t>(shifted) + k;
  // cos(q pi/2 + r) is cos r, -sin r, -cos r, sin r by q mod 4, chosen by masks.
  const std::uint64_t odd = std::uint64_t(0) - (quadrant & 1u);
  const std::uint64_t negative = ((quadrant + 1u) & 2u) << 62;
  const std::uint64_t bits =
      ((std::bit_cast<std::uint64_t>(sine) & odd) | (std::bit_cast<std::uint64_t>(cosine) & ~odd)) ^ negative;
  return std::bit_cast<double>(bits);
}

}  // namespace seriesdetail

inline double SeriesCosine(double x) { return seriesdetail::ShiftedCosine(x, 0); }
// sin x = cos(x - pi/2) = cos(x + 3 pi/2), the quadrant moved rather than the argument.
inline double SeriesSine(double x) { return seriesdetail::ShiftedCosine(x, 3); }

// Four terms at once: a series is tens or hundreds of independent terms, and the plain
// arithmetic above runs as well on four lanes as on one. Always inlined into its caller, which
// may be compiled for the wide registers (vectors cross no call, whatever the registers).
typedef double SeriesLanes __attribute__((vector_size(32)));
typedef unsigned long long SeriesLaneBits __attribute__((vector_size(32)));

// cos(x + k pi/2), lane by lane, as ShiftedCosine (by reference: no vector is passed by value
// through a call whose registers differ from the caller's).
[[gnu::always_inline]] inline void SeriesLanesShiftedCosine(const SeriesLanes& x, unsigned long long k, SeriesLanes& out) {
  SeriesLanes shifted, sine, cosine;
  seriesdetail::ReducedSineCosine(x, shifted, sine, cosine);
  const SeriesLaneBits quadrant = (SeriesLaneBits)shifted + k;
  const SeriesLaneBits odd = (SeriesLaneBits){0, 0, 0, 0} - (quadrant & 1ull);
  const SeriesLaneBits negative = ((quadrant + 1ull) & 2ull) << 62;
  out = (SeriesLanes)((((SeriesLaneBits)sine & odd) | ((SeriesLaneBits)cosine & ~odd)) ^ negative);
}

// A series' sum is compiled twice, once for the wide registers and fused multiply-adds
// (SERIES_WIDE_REGISTERS on the function) and once plainly; SeriesWideRegisters tells whether
// the processor has them. Other processors than x86 take the plain one.
#if defined(__x86_64__) || defined(__i386__)
#define SERIES_WIDE_REGISTERS [[gnu::target("avx2,fma")]]
inline bool SeriesWideRegisters() {
  static const bool wide = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  return wide;
}
#else
#define SERIES_WIDE_REGISTERS
inline bool SeriesWideRegisters() { return false; }
#endif
