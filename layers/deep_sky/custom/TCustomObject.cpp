/*
 * Reads and writes the fields of a 36-byte catalogue record in place, and derives names and a
 * picture size from them. The accessors convert between big-endian bytes and native values on each
 * call, so there is no decoded copy to fall out of step. A name comes from the object's own text
 * when the catalogue data has one, otherwise from prefix and number; the display forms also pass
 * text through the translator.
 */
#include "layers/deep_sky/custom/TCustomObject.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/files/BigEndianBytes.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TIntegerCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/geometry/TSphereRect.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TLanguageTranslator.h"
#include "layers/deep_sky/custom/TCustomDI.h"
#include "selection/TSelection.h"

namespace {

// The largest SInt32, so components from -1 to 1 fit: 2147483647 reads back as 1.0.
constexpr double kUnitScale = 2147483647.0;

// Translates `name` under the context of string list 10107 item `context`, when the program
// has a translator; otherwise leaves it.
void Translate(SInt16 context, LStr255 const& name, LStr255& out) {
  out = name;
  if (gUniversalTranslator == nullptr) return;
  gUniversalTranslator->TranslateName(LStr255(kSelectionKeyStrings, context), name, out);
}

}  // namespace

// Copies the bytes unchanged: `bytes` must have 36 readable ones, and neither index is checked
// until HasValidType or HasValidCatalog is asked.
TCustomObject::TCustomObject(void const* bytes) { std::memcpy(fBytes.data(), bytes, kLength); }

void TCustomObject::SetXYZ(TIntegerCartesian const& position) {
  PutBigEndianS32(fBytes.data(), position.x);
  PutBigEndianS32(fBytes.data() + 4, position.y);
  PutBigEndianS32(fBytes.data() + 8, position.z);
}

TIntegerCartesian TCustomObject::GetXYZ() const {
  return TIntegerCartesian(GetBigEndianS32(fBytes.data()), GetBigEndianS32(fBytes.data() + 4),
                           GetBigEndianS32(fBytes.data() + 8));
}

void TCustomObject::GetXYZFloat(TCartesian& out) const {
  const TIntegerCartesian p = GetXYZ();
  out = TCartesian(p.x / kUnitScale, p.y / kUnitScale, p.z / kUnitScale);
}

SInt32 TCustomObject::GetTextOffset() const { return GetBigEndianS32(fBytes.data() + 12); }
void TCustomObject::SetTextOffset(SInt32 offset) { PutBigEndianS32(fBytes.data() + 12, offset); }
SInt32 TCustomObject::GetCatalogNumber() const { return GetBigEndianS32(fBytes.data() + 16); }
void TCustomObject::SetCatalogNumber(SInt32 number) { PutBigEndianS32(fBytes.data() + 16, number); }
float TCustomObject::GetPrimarySize() const { return GetFloat(20); }
void TCustomObject::SetPrimarySize(float radians) { PutFloat(20, radians); }
float TCustomObject::GetSecondarySize() const { return GetFloat(24); }
void TCustomObject::SetSecondarySize(float radians) { PutFloat(24, radians); }
float TCustomObject::GetPositionAngle() const { return GetFloat(28); }
void TCustomObject::SetPositionAngle(float radians) { PutFloat(28, radians); }
SInt16 TCustomObject::GetMagnitude() const { return GetBigEndianS16(fBytes.data() + 34); }
void TCustomObject::SetMagnitude(SInt16 hundredths) { PutBigEndianS16(fBytes.data() + 34, hundredths); }

// The bytes become a native integer before their bits are taken as a float: 3F 80 00 00 gives 1.0.
// The mark -999 is exact in a float, so comparing with kAbsent still works after a round trip.
float TCustomObject::GetFloat(int at) const {
  const UInt32 bits = GetBigEndianU32(fBytes.data() + at);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void TCustomObject::PutFloat(int at, float value) {
  UInt32 bits;
  std::memcpy(&bits, &value, sizeof bits);
  PutBigEndianU32(fBytes.data() + at, bits);
}

void TCustomObject::GetNameFromCatalogNumber(LStr255& name, TCustomDI const* data, LStr255* display,
                                             bool space) const {
  const SInt32 number = GetCatalogNumber();
  if (number == kNoNumber) {
    // Leaving here keeps -999 from being printed as a number; `display` gets the same text,
    // untranslated.
    name.Assign(kNoNumberStrings, kNoNumberItem);
    if (display != nullptr) *display = name;
    return;
  }
  LStr255 prefix;
  if (data != nullptr) data->GetCataloguePrefix(GetCatalogIndex(), prefix);
  // Built once for both strings, so only the prefix goes through the translator.
  LStr255 tail;
  if (space) tail.Append(' ');
  tail.Append(static_cast<long>(number));
  name = prefix;
  name.Append(tail);
  if (display != nullptr) {
    Translate(kLayerNameContext, prefix, *display);
    display->Append(tail);
  }
}

void TCustomObject::GetName(LStr255& name, TCustomDI* data) const {
  if (data != nullptr && data->GetObjectFirstField(*this, name)) return;
  // Assigns `name` afresh in either branch, so nothing remains of what a failed lookup may have
  // written.
  GetNameFromCatalogNumber(name, data, nullptr, true);
}

void TCustomObject::GetNameForDisplay(LStr255& name, TCustomDI* data) const {
  LStr255 field;
  if (data != nullptr && data->GetObjectFirstField(*this, field)) {
    Translate(kObjectNameContext, field, name);
    return;
  }
  LStr255 plain;
  GetNameFromCatalogNumber(plain, data, &name, true);
}

void TCustomObject::GetCustomDSSImageSize(double minimum, double& width, double& height) const {
  double a = GetPrimarySize(), b = GetSecondarySize(), p = GetPositionAngle();
  // The negated comparison also turns NaN and the absent -999 into `minimum`. The secondary size
  // is tested for absence before its own lower limit: with `minimum` 0.001 and primary 0.004 an
  // absent secondary becomes 0.004, where the other order would give 0.001.
  if (!(a > minimum)) a = minimum;
  // A record with one size is round, as its ellipse is: not a sliver one minimum wide.
  if (b == kAbsent) b = a;
  if (!(b > minimum)) b = minimum;
  if (p == kAbsent) p = 0.0;
  TCartesian centre;
  GetXYZFloat(centre);
  const double delta = TPolar(centre).theta;
  const TSphereRect rect(centre, b, a, p);
  // Start values beyond any angle, so the first corner replaces them.
  double lowPhi = 1e9, highPhi = -1e9, lowTheta = 1e9, highTheta = -1e9;
  for (int k = 0; k < 4; ++k) {
    const TPolar corner(rect.GetCorner(k));
    lowPhi = std::min(lowPhi, corner.phi);
    highPhi = std::max(highPhi, corner.phi);
    lowTheta = std::min(lowTheta, corner.theta);
    highTheta = std::max(highTheta, corner.theta);
  }
  constexpr double kOneArcminute = 2.908882086657216e-04, kThirtyArcminutes = 8.726646259971648e-03;
  // A step in RA covers less sky away from the equator: at Dec 60 degrees a phi extent of 0.004
  // counts as 0.002, and times 1.5 gives a width of 0.003, inside the limits.
  width = std::clamp((highPhi - lowPhi) * std::cos(delta) * 1.5, kOneArcminute, kThirtyArcminutes);
  height = std::clamp((highTheta - lowTheta) * 1.5, kOneArcminute, kThirtyArcminutes);
}
