#pragma once
// Fixed-point matrices: signed 32-bit elements with 2147483647 (kFixedPointOne) standing for
// 1.0, like the fixed-point directions of TIntegerCartesian.h.

#include <cstdint>

#include "foundation/geometry/TIntegerCartesian.h"

class TIntegerMatrix {
 public:
  constexpr TIntegerMatrix() : m00(kFixedPointOne), m01(0), m02(0), m10(0), m11(kFixedPointOne), m12(0), m20(0), m21(0), m22(kFixedPointOne) {}
  constexpr TIntegerMatrix(std::int32_t a00, std::int32_t a01, std::int32_t a02, std::int32_t a10,
                           std::int32_t a11, std::int32_t a12, std::int32_t a20, std::int32_t a21,
                           std::int32_t a22)
      : m00(a00), m01(a01), m02(a02), m10(a10), m11(a11), m12(a12), m20(a20), m21(a21), m22(a22) {}

  std::int32_t m00, m01, m02;
  std::int32_t m10, m11, m12;
  std::int32_t m20, m21, m22;
};

// A half turn about z, in fixed point.
inline constexpr TIntegerMatrix kInt180RotationMatrix{-2147483647, 0, 0, 0, -2147483647, 0, 0, 0, 2147483647};

// kGalacticToJ2000EquatorialFloat in fixed point (each element times 2147483647, rounded).
inline constexpr TIntegerMatrix kGalacticToJ2000Equatorial{
    -117844341,  1061094213, -1863297556,  //
    -1875691959, -955263687, -425366898,   //
    -1039027635, 1604131024, 979219695};
