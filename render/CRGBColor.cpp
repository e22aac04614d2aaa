/*
 * Converts, inverts, scales and compares colours, working on each 16-bit component separately.
 */
#include "render/CRGBColor.h"

#include <cstddef>
#include <initializer_list>

#include "foundation/geometry/MathUtilities.h"

// The pointer conversions reinterpret the object in place, so equal size is not enough: swapped
// components would pass a size check.
static_assert(offsetof(CRGBColor, red) == offsetof(RGBColor, red) &&
                  offsetof(CRGBColor, green) == offsetof(RGBColor, green) &&
                  offsetof(CRGBColor, blue) == offsetof(RGBColor, blue),
              "CRGBColor must be layout-identical to RGBColor");

RGBColor CRGBColor::gTemporaryRGB;

CRGBColor::operator RGBColor() const {
  gTemporaryRGB.red = red;
  gTemporaryRGB.green = green;
  gTemporaryRGB.blue = blue;
  return gTemporaryRGB;
}

void CRGBColor::InvertColour(RGBColor* colour) {
  if (colour == nullptr) return;
  // The complement is computed as an int and cut back to 16 bits: 4660 becomes 60875.
  colour->red = UInt16(~colour->red);
  colour->green = UInt16(~colour->green);
  colour->blue = UInt16(~colour->blue);
}

void CRGBColor::MultByFactor(double factor) {
  for (UInt16* component : {&red, &green, &blue}) {
    double product = double(*component) * factor;
    // Clamped before the cast, which is undefined for values out of range: 40000 times 2 gives
    // 65535.
    ConstrainDouble_tToRange(product, 0.0, 65535.0);
    *component = UInt16(product);
  }
}

bool CRGBColor::operator!=(CRGBColor const& other) const {
  return red != other.red || green != other.green || blue != other.blue;
}
