#pragma once
// TOpenGLColour: the floating-point colour every OpenGL drawing call takes, four floats
// (red, green, blue, alpha) meant to lie in 0..1. Nothing enforces the range; the
// arithmetic clamps red, green and blue, never alpha (except where it says so).
// Converts to and from the platform's 16-bit RGBColor, and is kept in value lists as
// the text "red, green, blue, alpha".

#include "platform/MacTypes.h"

class LStr255;
class TValueList;

class TOpenGLColour {
 public:
  // Opaque white.
  constexpr TOpenGLColour() : red(1.0f), green(1.0f), blue(1.0f), alpha(1.0f) {}
  constexpr TOpenGLColour(float inRed, float inGreen, float inBlue, float inAlpha)
      : red(inRed), green(inGreen), blue(inBlue), alpha(inAlpha) {}
  constexpr TOpenGLColour(TOpenGLColour const& other) = default;
  TOpenGLColour& operator=(TOpenGLColour const& other) = default;
  // A 16-bit colour, alpha 1. A null colour leaves the components unset (zero here).
  explicit TOpenGLColour(RGBColor const* colour);

  void AssignColour(TOpenGLColour const& other) { *this = other; }
  // A null colour leaves this colour unchanged.
  void AssignRGBColour(RGBColor const* colour);

  // True only when all four components are exactly equal.
  bool CompareColours(TOpenGLColour const& other) const;
  // Red, green and blue in the 16-bit form (truncated, not clamped); null does nothing.
  void GetRGBColor(RGBColor* colour) const;
  // Makes this OpenGL's current colour (needs a current context).
  void glRGBForeColor() const;
  // Makes the 16-bit form the foreground colour of the two-dimensional drawing layer.
  void RGBForeColor() const;
  // Reads the drawing layer's foreground colour and its alpha into this colour.
  void LoadForeGroundQDColour();

  // 1 minus red, green and blue; alpha unchanged; nothing clamped.
  void InvertColour();
  // Red, green and blue clamped to 0..1.
  void Constrain();
  // Adds the amount to red, green and blue, then clamps them.
  void Washout(float amount);
  // Multiplies red, green and blue by the factor, then clamps them.
  void MultByFactor(float factor);
  // Every component, alpha too, moves the fraction of the way to the other colour's;
  // then red, green and blue are clamped (alpha is not).
  void MixIn(TOpenGLColour const& other, float fraction);

  // Stores "red, green, blue, alpha" (15 significant digits each) under the key;
  // answers what the list's Set answers.
  bool WriteToValueList(TValueList* list, LStr255& key) const;
  bool WriteToValueList(TValueList* list, short stringList, short index) const;
  // Reads the components stored under the key, in order, as far as the text goes; true
  // only when all four were read. A missing key changes nothing.
  bool ReadFromValueList(TValueList* list, LStr255& key);
  bool ReadFromValueList(TValueList* list, short stringList, short index);

  float red;
  float green;
  float blue;
  float alpha;
};

inline constexpr TOpenGLColour kColourOpenGL_White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr TOpenGLColour kColourOpenGL_ClearBlack{0.0f, 0.0f, 0.0f, 0.0f};
