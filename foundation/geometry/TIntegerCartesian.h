#pragma once
// Fixed-point directions: signed 32-bit components with 2147483647 standing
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
