/*
 * Gathers the geometry of a named set of galaxies one member at a time and names, stores and
 * compares such sets. Each member passes through Add3DPointForMaxMin, which widens the box and
 * moves two running means, so no member positions are kept. WriteToStream and the stream
 * constructor mirror each other field by field, and a change to one needs the same change in the
 * other. MakeSelection turns the weighted centre into a selection, and the comparators at the end
 * supply the orderings that sorted arrays rely on.
 */
#include "layers/universe3d/catalogue/TTullyAttribute.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/files/LStream.h"
#include "foundation/geometry/CoordinateSystemEnum.h"
#include "foundation/valuelists/TLanguageTranslator.h"
#include "layers/universe3d/catalogue/T3dObject.h"
#include "projection/TLocalizer.h"
#include "selection/TSpotSelection3D.h"

namespace {

// The template of a combined set name (string list 10131 item 5).
constexpr SInt16 kSetNameStrings = 10131;
constexpr SInt16 kCombinedNameItem = 5;

// Writes x, y, z in the order that ReadVector takes them back.
void WriteVector(LStream* stream, const TCartesian& v) {
  stream->WriteDouble(v.x);
  stream->WriteDouble(v.y);
  stream->WriteDouble(v.z);
}

TCartesian ReadVector(LStream* stream) {
  TCartesian v;
  v.x = stream->ReadDouble();
  v.y = stream->ReadDouble();
  v.z = stream->ReadDouble();
  return v;
}

// Byte-wise, unsigned; on a common prefix the shorter text is smaller.
int CompareBytes(const LStr255& a, const LStr255& b) {
  // Pascal strings hold at most 255 characters, so the shorter length fits a UInt8. For "Leo" and
  // "Leo I" three bytes are compared and found equal, then 3 < 5 gives -1.
  const UInt8 n = std::min(a.Length(), b.Length());
  if (const int c = std::memcmp(a.ConstTextPtr(), b.ConstTextPtr(), n); c != 0) return c < 0 ? -1 : 1;
  return a.Length() < b.Length() ? -1 : a.Length() > b.Length() ? 1 : 0;
}

// Lets callers treat a missing name as an empty one. The static string outlives every call, so the
// returned reference stays valid.
const LStr255& NameOrEmpty(const LStr255* name) {
  static const LStr255 kEmpty;
  return name != nullptr ? *name : kEmpty;
}

// "@n" in the template replaced (first occurrence) by the text.
void ReplaceMarker(LStr255& text, char digit, const LStr255& replacement) {
  // The marker has no terminating zero, so its length 2 is passed explicitly. Find counts
  // positions from 1 and gives 0 when the marker is absent, in which case the text stays as it is.
  const char marker[2] = {'@', digit};
  if (const UInt8 at = text.Find(marker, 2); at != 0)
    text.Replace(at, 2, replacement.ConstTextPtr(), replacement.Length());
}

}  // namespace

TTullyAttribute::TTullyAttribute(SInt32 index, const LStr255* name) : fIndex(index) {
  if (name != nullptr) fName = std::make_unique<LStr255>(*name);
}

TTullyAttribute::TTullyAttribute(LStream* stream, const TLanguageTranslator* translator) {
  fIndex = stream->ReadInt32();
  LStr255 text;
  stream->ReadPString(text);
  // An empty string stands for no name and leaves the pointer null, undoing what NameOrEmpty does
  // on writing.
  if (text.Length() > 0) fName = std::make_unique<LStr255>(text);
  stream->ReadPString(text);
  if (text.Length() > 0) {
    // Starts as the untranslated text, which is kept when there is no translator.
    LStr255 proper = text;
    if (translator != nullptr)
      translator->TranslateName(LStr255(kGalaxyNameContextStrings, kGalaxyNameContextItem), text, proper);
    fProperName = std::make_unique<LStr255>(proper);
  }
  fBoxMaximum = ReadVector(stream);
  fBoxMinimum = ReadVector(stream);
  fCentroid = ReadVector(stream);
  fMemberCount = stream->ReadInt32();
  fWeightedCentre = ReadVector(stream);
  fTotalLuminosity = stream->ReadDouble();
}

TTullyAttribute::~TTullyAttribute() = default;

// The field order is the file format. The member list fMembers is not part of it.
void TTullyAttribute::WriteToStream(LStream* stream) const {
  stream->WriteInt32(fIndex);
  stream->WritePString(NameOrEmpty(fName.get()));
  stream->WritePString(NameOrEmpty(fProperName.get()));
  WriteVector(stream, fBoxMaximum);
  WriteVector(stream, fBoxMinimum);
  WriteVector(stream, fCentroid);
  stream->WriteInt32(fMemberCount);
  WriteVector(stream, fWeightedCentre);
  stream->WriteDouble(fTotalLuminosity);
}

void TTullyAttribute::Add3DPointForMaxMin(const TCartesian& p, double absoluteMagnitude) {
  // The corners start at -1e99 and 1e99, so the first member sets both of them to its own
  // position.
  fBoxMaximum.x = std::max(fBoxMaximum.x, p.x);
  fBoxMaximum.y = std::max(fBoxMaximum.y, p.y);
  fBoxMaximum.z = std::max(fBoxMaximum.z, p.z);
  fBoxMinimum.x = std::min(fBoxMinimum.x, p.x);
  fBoxMinimum.y = std::min(fBoxMinimum.y, p.y);
  fBoxMinimum.z = std::min(fBoxMinimum.z, p.z);

  const double n = fMemberCount;
  // Running mean: the old centroid keeps the weight n / (n + 1). With 3 members already in, w =
  // 0.75 and the new point counts 0.25; for the first member w = 0 and the centroid becomes p.
  double w = n / (n + 1.0);
  fCentroid = TCartesian(w * fCentroid.x + (1 - w) * p.x, w * fCentroid.y + (1 - w) * p.y,
                         w * fCentroid.z + (1 - w) * p.z);
  // Counted only now, because the weight above needs the number of members before this one.
  ++fMemberCount;

  // Each magnitude step of -2.5 multiplies the luminosity by ten. For magnitude -21 the first
  // power is 10^8.4, which cancels the divisor and leaves 6e11.
  const double luminosity = std::pow(10.0, absoluteMagnitude / -2.5) * 6e11 / std::pow(10.0, 8.4);
  const double total = fTotalLuminosity + luminosity;
  // The same running mean with luminosity in place of the count. The test avoids dividing by a
  // zero total, and the centre then moves to p.
  w = total > 0.0 ? fTotalLuminosity / total : 0.0;
  fWeightedCentre = TCartesian(w * fWeightedCentre.x + (1 - w) * p.x, w * fWeightedCentre.y + (1 - w) * p.y,
                               w * fWeightedCentre.z + (1 - w) * p.z);
  fTotalLuminosity = total;
}

void TTullyAttribute::GetAttributeName(LStr255& outName, bool combine, SInt16 stringList, SInt16 stringIndex) const {
  if (!combine || fProperName == nullptr || fName == nullptr) {
    if (fProperName != nullptr) {
      outName = *fProperName;
    } else if (fName != nullptr) {
      outName = *fName;
    }
    return;
  }
  // The string list is read only here, so callers that do not combine may pass any list and item.
  LStr255 text(stringList, stringIndex);
  ReplaceMarker(text, '1', *fName);
  ReplaceMarker(text, '2', *fProperName);
  outName = text;
}

TSelection* TTullyAttribute::MakeSelection(TLocalizer& localizer) const {
  // Works on a copy, since MultByFactor scales in place and the attribute must stay in
  // light-years.
  TCartesian inAU = fWeightedCentre;
  inAU.MultByFactor(kAUPerLightYear);
  TCartesian point;
  localizer.CoordSystem2CoordSystemFloat(kSuperGalacticCoordinates, kJ2000Coordinates, inAU, point);
  auto* selection = new TSpotSelection3D(point, point);
  LStr255 name;
  GetAttributeName(name, true, kSetNameStrings, kCombinedNameItem);
  selection->SetName(name);
  return selection;
}

int TTullyAttributeComparator::Compare(const TTullyAttribute& a, const TTullyAttribute& b) {
  return CompareBytes(NameOrEmpty(a.GetName()), NameOrEmpty(b.GetName()));
}

int TTullyAttributeComparator::CompareToKey(const TTullyAttribute& a, const LStr255& key) {
  return CompareBytes(NameOrEmpty(a.GetName()), key);
}

int TTullyAttributeComparatorByName::Compare(const TTullyAttribute& a, const TTullyAttribute& b) {
  const LStr255* pa = a.GetProperName();
  const LStr255* pb = b.GetProperName();
  // At least one pointer is null here, so equal pointers mean that both are missing.
  if (pa == nullptr || pb == nullptr) return pa == pb ? 0 : pa == nullptr ? -1 : 1;
  return CompareBytes(*pa, *pb);
}

int TTullyAttributeComparatorByName::CompareToKey(const TTullyAttribute& a, const LStr255& key) {
  // Less than every key, even an empty one, which agrees with Compare putting attributes without a
  // proper name first.
  if (a.GetProperName() == nullptr) return -1;
  return CompareBytes(*a.GetProperName(), key);
}
