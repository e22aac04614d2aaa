#pragma once
// Fixed-point directions and matrices: signed 32-bit components with 2147483647 standing
// for 1.0. They halve the storage of a direction in catalogue records, keys and files.

#include <cstdint>

class TCartesian;
class TValueList;
class LStr255;
class LStream;

inline constexpr std::int32_t kFixedPointOne = 2147483647;

class TIntegerCartesian {
 public:
  constexpr TIntegerCartesian() : x(0), y(0), z(0) {}
  constexpr TIntegerCartesian(std::int32_t inX, std::int32_t inY, std::int32_t inZ) : x(inX), y(inY), z(inZ) {}

  // Each component times 2147483647, truncated toward zero; saturates outside the 32-bit
  // range, and a component that is not a number gives -2147483648.
  void AssignCartesian(TCartesian const& v);

  // Value lists (defined with them, in foundation/valuelists/TIntegerCartesianValueList.cpp).
  // "x,y,z" as decimal integers under key; the value list's result.
  bool WriteToValueList(TValueList* list, LStr255 const& key) const;
  // False when the entry is missing or has too few fields; components read keep their
  // new values, the others are untouched.
  bool ReadFromValueList(TValueList* list, LStr255 const& key);

  // x, y, z as three big-endian signed 32-bit integers (defined with the streams, in
  // foundation/files/TIntegerCartesianStream.cpp).
  void WriteSelf(LStream* stream) const;
  void ReadSelf(LStream* stream);

  std::int32_t x;
  std::int32_t y;
  std::int32_t z;
};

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
