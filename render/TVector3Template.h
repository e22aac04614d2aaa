#pragma once
// Small vector and 3x3 matrix types of plain components, as the GLSL programs receive
// their uniforms and vertex attributes: TVector2Template (x, y), TVector3Template (x, y, z)
// and TMatrix3Template (nine components in row order).

template <class T>
struct TVector2Template {
  T x{};
  T y{};
};

template <class T>
struct TVector3Template {
  T x{};
  T y{};
  T z{};
};

template <class T>
struct TMatrix3Template {
  T m[9]{};  // row order: m[0..2] the first row
};
