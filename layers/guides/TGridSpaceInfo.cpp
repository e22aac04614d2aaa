/*
 * Turns one "field, spacing" text into an angle in radians and a count of grid lines around the
 * circle.
 */
#include "layers/guides/TGridSpaceInfo.h"

#include <numbers>

#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"

void TGridSpaceInfo::Assign(const LStr255& text) {
  long position = 1;
  LStr255 field;
  LStr255 spacing;
  UStrings::ExtractCommaDelimitedField(text, position, field, true);
  UStrings::ExtractCommaDelimitedField(text, position, spacing, true);
  unsigned char success = false;
  fField = UStrings::String2Angle(field, success, true);
  const double step = UStrings::String2Angle(spacing, success, true);
  // A spacing that does not parse (or is not positive) keeps the 20-degree default.
  const double lines = step > 0.0 ? 2.0 * std::numbers::pi / step + 0.2 : 18.2;
  // Clamped before the cast, so a tiny spacing cannot overflow SInt32; 720deg gives 0.7, raised to
  // 1.
  fNumLines = lines < 1.0 ? 1 : lines > 100000.0 ? 100000 : static_cast<SInt32>(lines);
}
