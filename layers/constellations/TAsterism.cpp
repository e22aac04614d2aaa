/*
 * Reads and writes an asterism as numbered entries of a value list, and derives from its lines and
 * constellation number whatever the list does not give. Reading goes from names and colours to
 * lines, then centre, size and translated names; each later step uses results of the earlier ones.
 * The centre is computed from the line ends, and the size is measured from that centre. Translated
 * names come from the shared TConstellationDI instance, and the getters fall back to the
 * untranslated names when there are none.
 */
#include "layers/constellations/TAsterism.h"

#include <algorithm>
#include <cmath>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/constellations/TConstellationDI.h"

namespace {

// The string list from which Key takes the middle part of each key; its item 12 also opens every
// stored line value.
constexpr short kKeys = 10117;
constexpr double kLargestSine = 0.7853981633974483;  // π/4: sizes up to about 51.76°

std::string Text(const LString& s) { return ToStdString(s); }

// Joins the entry number, the item's key text and, when positive, a line number: Key(3, 7, 2) is
// "3", string 7, "2". Zero means no line number, so lines count from 1.
LStr255 Key(long n, short item, long line = 0) {
  LStr255 key(n);
  key.Append(LStr255(kKeys, item));
  if (line > 0) key.Append(line);
  return key;
}

// A Pascal string holds its length in one byte, so a text of 300 bytes is cut to 255.
LStr255 Str(const std::string& text) { return LStr255(text.data(), static_cast<UInt8>(std::min<std::size_t>(text.size(), 255))); }

}  // namespace

void TAsterism::ReadFromValueList(TValueList* list, long n, unsigned char& resolvedByName) {
  resolvedByName = 0;
  if (list == nullptr) return;
  LStr255 value;
  if (list->Get(Key(n, 4), value)) fEnglishName = Text(value);
  fCommonName = list->Get(Key(n, 13), value) && value.Length() > 0 ? Text(value) : fEnglishName;
  SInt32 number = kNoConstellation;
  // A number outside 0 to 88 is read as none; a missing key leaves the field as it was.
  if (list->GetInt32(Key(n, 14), number)) fConstellation = number >= 0 && number < kConstellationCount ? Constellation(number) : kNoConstellation;
  list->GetRGB(Key(n, 5), &fLineColour);
  list->GetRGB(Key(n, 6), &fChartColour);

  for (long j = 1;; ++j) {
    // The first missing or empty line key ends the reading, so the stored numbers must have no
    // gap.
    if (!list->Get(Key(n, 7, j), value) || value.Length() == 0) break;
    unsigned char byName = 0;
    auto line = std::make_unique<TAsterismLine>(value, byName);
    if (byName) resolvedByName = 1;
    if (line->IsValid()) fLines.push_back(std::move(line));
  }

  double longitude = 0, latitude = 0;
  // Both coordinates are needed; with only one present the centre is computed from the lines just
  // read.
  if (list->GetDouble(Key(n, 9), longitude) && list->GetDouble(Key(n, 10), latitude)) {
    longitude *= kRadiansPerDegree;
    latitude *= kRadiansPerDegree;
    fCentre = TCartesian(std::cos(latitude) * std::cos(longitude), std::cos(latitude) * std::sin(longitude),
                         std::sin(latitude));
  } else {
    AutoSetCentre();
  }
  double size = 0;
  // Must follow the centre, from which AutoSetSize measures.
  if (list->GetDouble(Key(n, 8), size)) fSize = size * kRadiansPerDegree;
  else AutoSetSize();
  SetupTranslatedNames();
}

void TAsterism::WriteToValueList(TValueList* list, long n) const {
  if (list == nullptr) return;
  list->Set(Key(n, 4), Str(fEnglishName), 1);
  list->Set(Key(n, 13), Str(fCommonName), 1);
  list->SetInt32(Key(n, 14), fConstellation, 1);
  const double longitude = std::atan2(fCentre.y, fCentre.x) * kDegreesPerRadian;
  // Dividing by the length lets the centre be of any length, and the tiny floor avoids dividing by
  // zero. The clamp keeps rounding from pushing the value outside asin's range.
  const double latitude = std::asin(std::clamp(fCentre.z / std::max(fCentre.GetLength(), 1e-300), -1.0, 1.0)) * kDegreesPerRadian;
  list->SetDouble(Key(n, 9), longitude, 1, 18, 1);
  list->SetDouble(Key(n, 10), latitude, 1, 18, 1);
  long j = 0;
  for (const auto& line : fLines) {
    if (!line->IsValid()) continue;
    LStr255 value(kKeys, 12), descriptor;
    value.Append(',');
    line->First().GetFullDescriptor(descriptor);
    value.Append(descriptor);
    value.Append(',');
    line->Second().GetFullDescriptor(descriptor);
    value.Append(descriptor);
    // The number grows only for lines written: if the second of three is invalid, the others get 1
    // and 2, and reading does not stop early.
    list->Set(Key(n, 7, ++j), value, 1);
  }
}

// Averages the unit vectors of all line ends, so a star shared by two lines counts twice. Ends at
// (1,0,0) and (0,1,0) give about (0.707, 0.707, 0).
void TAsterism::AutoSetCentre() {
  TCartesian sum(0, 0, 0);
  for (const auto& line : fLines)
    for (const TAsterismPoint* end : {&line->First(), &line->Second()}) {
      TCartesian s;
      if (end->GetUnitVector(s)) sum = TCartesian(sum.x + s.x, sum.y + s.y, sum.z + s.z);
    }
  // With no usable ends, or ends that cancel out, there is no direction to normalize, so the north
  // pole is taken.
  if (sum.GetLengthSquared() == 0) sum = TCartesian(0, 0, 1);
  sum.Normalize();
  fCentre = sum;
}

// For unit vectors the cross product's length is the sine of the angle between them, so a largest
// length of 0.5 gives 30°. Ends 90° or more from the centre are skipped, because the sine falls
// again there and 120° would pass for 60°.
void TAsterism::AutoSetSize() {
  double largest = 0;
  for (const auto& line : fLines)
    for (const TAsterismPoint* end : {&line->First(), &line->Second()}) {
      TCartesian s;
      if (!end->GetUnitVector(s) || fCentre.GetDotProduct(s) <= 0) continue;
      TCartesian cross;
      cross.AssignCrossProduct(fCentre, s);
      largest = std::max(largest, cross.GetLength());
    }
  fSize = std::asin(std::clamp(largest, 0.0, kLargestSine));
}

void TAsterism::SetupTranslatedNames() {
  TConstellationDI* di = TConstellationDI::sOnlyInstance;
  if (fEnglishName.empty() || di == nullptr) return;
  // Without a translation of the asterism's own name, a constellation figure takes its
  // constellation's translated names.
  Str255 name;
  // Old translations are cleared first, so a figure without a constellation ends with empty ones
  // and the getters use the English names.
  fTranslatedName.clear();
  fTranslatedCommonName.clear();
  if (fConstellation != kNoConstellation && di->GetTranslatedName(fConstellation, name))
    fTranslatedName.assign(reinterpret_cast<const char*>(name + 1), name[0]);
  if (!fCommonName.empty() && fConstellation != kNoConstellation && di->GetTranslatedCommonName(fConstellation, name))
    fTranslatedCommonName.assign(reinterpret_cast<const char*>(name + 1), name[0]);
}

void TAsterism::GetEnglishName(LStr255& name) const { name = Str(fEnglishName); }

void TAsterism::GetTranslatedName(LStr255& name) const {
  name = Str(fTranslatedName.empty() ? fEnglishName : fTranslatedName);
}

void TAsterism::GetTranslatedCommonName(LStr255& name) const {
  name = Str(fTranslatedCommonName.empty() ? fCommonName : fTranslatedCommonName);
}
