#pragma once
// The random numbers of the particle generators: the additive feedback generator of the C
// library (a table of 34 words filled by the minimal standard rule from the seed, 310
// values thrown away, then r[i] = r[i-31] + r[i-3] modulo 2^32 and the value r[i] >> 1),
// with values from 0 to 2^31 - 1. It is our own copy so that every build, on every
// platform, makes the same particles from the same seed; derived numbers are single
// precision.

#include <array>

#include "platform/MacTypes.h"

class TParticleRandom {
 public:
  static constexpr SInt32 kMax = 2147483647;

  explicit TParticleRandom(UInt32 seed = 1) { Seed(seed); }
  // A seed of 0 gives the sequence of 1, as the C library's does.
  void Seed(UInt32 seed);
  // The next value, 0 to 2^31 - 1.
  SInt32 Next();
  // The next value times 2^-31: [0, 1).
  float Fraction() { return static_cast<float>(Next()) * 4.656613e-10f; }
  // lo when lo equals hi, without a draw; otherwise (hi - lo) * fraction + lo.
  float Range(float lo, float hi) { return lo == hi ? lo : (hi - lo) * Fraction() + lo; }

 private:
  std::array<UInt32, 34> fTable{};
  int fFront = 0;  // index of r[i-3]
  int fRear = 0;   // index of r[i-31]
};
