/*
 * Implements a selection that carries only a field of view, in degrees. The constructor brings
 * negative extents to one value, and comparison, key and storage work on the stored degrees.
 * GetBestFieldOfView converts them to radians or asks for the standard field. Saved selections
 * come back through Read and ReadStream, which are registered under the class ID during static
 * initialisation.
 */
#include "selection/TZoomSelection.h"

#include <cmath>
#include <limits>

#include "foundation/files/LStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "selection/TSpotSelection.h"

// Negative extents all become -1, so that two standard fields made from different negative numbers
// compare equal and share a key. Zero is kept as it is.
TZoomSelection::TZoomSelection(double widthDegrees, double heightDegrees)
    : TSelection(0, 0, 0),
      fWidthDegrees(widthDegrees < 0.0 ? -1.0 : widthDegrees),
      fHeightDegrees(heightDegrees < 0.0 ? -1.0 : heightDegrees) {}

bool TZoomSelection::AreEqual(const TSelection* other) const {
  const auto* zoom = dynamic_cast<const TZoomSelection*>(other);
  return zoom != nullptr && zoom->GetClassID() == GetClassID() && zoom->fWidthDegrees == fWidthDegrees &&
         zoom->fHeightDegrees == fHeightDegrees;
}

namespace {

// Truncation toward zero into 32 bits; out-of-range and non-numbers saturate rather than
// being undefined.
SInt32 Truncate(double value) {
  // This test comes first because a NaN fails both comparisons below and would reach the cast.
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<SInt32>::max();
  if (value <= -2147483648.0) return std::numeric_limits<SInt32>::min();
  return static_cast<SInt32>(value);
}

}  // namespace

UInt32 TZoomSelection::GetKey(const TSituation*) const {
  // Wrapping 32-bit arithmetic, as the key was always made.
  const UInt32 height = static_cast<UInt32>(Truncate(fHeightDegrees));
  // A field 45.2 wide and 30.7 high gives 30 x 10000 + 45 = 300045. Fields that differ only in
  // their fractions share a key, although AreEqual tells them apart.
  const UInt32 width = static_cast<UInt32>(Truncate(fWidthDegrees));
  return height * 10000u + width;
}

void TZoomSelection::GetBestFieldOfView(TScene* scene, double& width, double& height) const {
  if (!IsStandardField()) {
    width = fWidthDegrees * kRadiansPerDegree;
    height = fHeightDegrees * kRadiansPerDegree;
    return;
  }
  TSpotSelection::GetStandardFieldOfView(scene, width, height);
}

namespace {

// Fields of the selection keys (string list 10107): the field in degrees.
constexpr SInt16 kWidthField = 39;
constexpr SInt16 kHeightField = 40;
constexpr char kDoubleStyle = 1;
constexpr short kDoubleDigits = 18;

// The comma expression exists for its two calls; the closing true only gives the constant a value.
const bool kRegistered = (TSelection::RegisterClass(kZoomSelectionClassID, &TZoomSelection::Read),
                          TSelection::RegisterStreamClass(kZoomSelectionClassID, &TZoomSelection::ReadStream), true);

}  // namespace

void TZoomSelection::WriteToValueList(TValueList* list, long number) const {
  if (list == nullptr) return;
  TSelection::WriteToValueList(list, number);
  LStr255 key;
  list->SetDouble(CreateLabel(kSelectionKeyStrings, kWidthField, key, number), fWidthDegrees, kDoubleStyle,
                  kDoubleDigits, 0);
  list->SetDouble(CreateLabel(kSelectionKeyStrings, kHeightField, key, number), fHeightDegrees, kDoubleStyle,
                  kDoubleDigits, 0);
}

TSelection* TZoomSelection::Read(const TValueList& list, long number) {
  (void)kRegistered;
  LStr255 key;
  // Starting at -1 means that an extent the lookup leaves untouched stands for the standard field.
  double width = -1.0;
  double height = -1.0;
  list.GetDouble(CreateLabel(kSelectionKeyStrings, kWidthField, key, number), width);
  list.GetDouble(CreateLabel(kSelectionKeyStrings, kHeightField, key, number), height);
  auto* zoom = new TZoomSelection(width, height);
  zoom->ReadBaseFromValueList(list, number);
  return zoom;
}

void TZoomSelection::WriteSelf(LStream* stream) const {
  if (stream == nullptr) return;
  TSelection::WriteSelf(stream);
  stream->WriteDouble(fWidthDegrees);
  stream->WriteDouble(fHeightDegrees);
}

TSelection* TZoomSelection::ReadStream(LStream* stream, SInt32) {
  (void)kRegistered;
  // Two doubles of 8 bytes each, in the order WriteSelf puts them. The base part is not read here,
  // so the stream must already stand past it.
  NeedBytes(stream, 16);
  const double width = stream->ReadDouble();
  const double height = stream->ReadDouble();
  return new TZoomSelection(width, height);
}
