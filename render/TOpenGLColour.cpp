/*
 * Keeps a colour as four float components and moves it between 16-bit RGBColor values, the OpenGL
 * current colour, the gGDI foreground colour and text in a value list. The 16-bit form has no
 * alpha, so alpha is set to 1, fetched separately or dropped on that path. Washout, MultByFactor
 * and MixIn finish with Constrain, which limits red, green and blue to 0..1 but leaves alpha
 * alone.
 */
#include "render/TOpenGLColour.h"

#include <epoxy/gl.h>

#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "foundation/valuelists/TValueList.h"
#include "render/TOstrelGDI.h"

namespace {

// 16-bit component to float, in single precision as the drawing code always did it.
constexpr float kOneOver65535 = 1.0f / 65535.0f;

float ToFloat(UInt16 component) { return float(component) * kOneOver65535; }

// Truncated toward zero; only the low 16 bits are kept (components are expected in 0..1).
UInt16 To16Bit(float component) { return UInt16(long(component * 65535.0f)); }

void Clamp(float& component) {
  if (component < 0.0f) {
    component = 0.0f;
  } else if (component > 1.0f) {
    component = 1.0f;
  }
}

}  // namespace

// The components are set before the assignment because a null colour changes nothing there; the
// result is then opaque black.
TOpenGLColour::TOpenGLColour(RGBColor const* colour) : red(0.0f), green(0.0f), blue(0.0f), alpha(1.0f) {
  AssignRGBColour(colour);
}

void TOpenGLColour::AssignRGBColour(RGBColor const* colour) {
  if (colour == nullptr) return;
  red = ToFloat(colour->red);
  green = ToFloat(colour->green);
  blue = ToFloat(colour->blue);
  alpha = 1.0f;
}

// Exact float equality: a colour that has been through GetRGBColor may no longer match, as 0.5 is
// stored as 32767 and comes back slightly smaller.
bool TOpenGLColour::CompareColours(TOpenGLColour const& other) const {
  return red == other.red && green == other.green && blue == other.blue && alpha == other.alpha;
}

void TOpenGLColour::GetRGBColor(RGBColor* colour) const {
  if (colour == nullptr) return;
  colour->red = To16Bit(red);
  colour->green = To16Bit(green);
  colour->blue = To16Bit(blue);
}

void TOpenGLColour::glRGBForeColor() const { glColor4f(red, green, blue, alpha); }

void TOpenGLColour::RGBForeColor() const {
  RGBColor colour;
  GetRGBColor(&colour);
  gGDI.RGBForeColor(&colour);
}

void TOpenGLColour::LoadForeGroundQDColour() {
  RGBColor colour;
  gGDI.GetForeColor(&colour);
  red = ToFloat(colour.red);
  green = ToFloat(colour.green);
  blue = ToFloat(colour.blue);
  alpha = float(gGDI.GetAlpha());
}

// Needs no Constrain, since 1 - x maps 0..1 onto itself; alpha is kept.
void TOpenGLColour::InvertColour() {
  red = 1.0f - red;
  green = 1.0f - green;
  blue = 1.0f - blue;
}

void TOpenGLColour::Constrain() {
  Clamp(red);
  Clamp(green);
  Clamp(blue);
}

void TOpenGLColour::Washout(float amount) {
  red += amount;
  green += amount;
  blue += amount;
  Constrain();
}

void TOpenGLColour::MultByFactor(float factor) {
  red *= factor;
  green *= factor;
  blue *= factor;
  Constrain();
}

// Fraction 0 keeps this colour and 1 gives other. Red 0.2 mixed with 0.6 at 0.25 becomes 0.15 +
// 0.15 = 0.3.
void TOpenGLColour::MixIn(TOpenGLColour const& other, float fraction) {
  const float keep = 1.0f - fraction;
  red = keep * red + fraction * other.red;
  green = keep * green + fraction * other.green;
  blue = keep * blue + fraction * other.blue;
  alpha = keep * alpha + fraction * other.alpha;
  Constrain();
}

bool TOpenGLColour::WriteToValueList(TValueList* list, LStr255& key) const {
  if (list == nullptr) return false;
  LStr255 text;
  LStr255 number;
  // The order red, green, blue, alpha must match the pointer array in ReadFromValueList.
  const float components[4] = {red, green, blue, alpha};
  for (int i = 0; i < 4; ++i) {
    if (i > 0) text.Append(", ");
    number.Assign(double(components[i]), 0, 15);
    text.Append(number);
  }
  return list->Set(key, text, 0);
}

bool TOpenGLColour::WriteToValueList(TValueList* list, short stringList, short index) const {
  LStr255 key(stringList, index);
  return WriteToValueList(list, key);
}

bool TOpenGLColour::ReadFromValueList(TValueList* list, LStr255& key) {
  if (list == nullptr) return false;
  LStr255 value;
  if (!list->Get(key, value)) return false;
  float* components[4] = {&red, &green, &blue, &alpha};
  long position = 1;
  int read = 0;
  for (float* component : components) {
    // Relies on the extraction below moving position past each field. Components are stored as
    // they are read, so a value with three fields returns false but has already replaced red,
    // green and blue.
    if (position > long(value.Length())) break;
    LStr255 field;
    UStrings::ExtractCommaDelimitedField(value, position, field, 1);
    *component = float(double(field));
    ++read;
  }
  return read == 4;
}

bool TOpenGLColour::ReadFromValueList(TValueList* list, short stringList, short index) {
  LStr255 key(stringList, index);
  return ReadFromValueList(list, key);
}
