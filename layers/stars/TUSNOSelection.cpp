/*
 * Wraps a copy of one star record as a selection that can be named, compared, described by info
 * atoms and saved in two forms, a byte stream and a value list. RegisterClass hands both readers
 * to TSelection, so it has to run before TSelection can use them to restore a selection of this
 * class. Each reader fills a plain record first and makes the object only when IsDirection accepts
 * it; otherwise it returns null.
 */
#include "layers/stars/TUSNOSelection.h"

#include <cmath>
#include <cstring>

#include "foundation/containers/TArray.h"
#include "foundation/files/BigEndianBytes.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "selection/TStaticAtom.h"

namespace {

constexpr SInt16 kInfoTexts = 10007;
constexpr SInt16 kClassTitle = 68;

// The length may differ from 1 by up to 0.06, so 0.95 passes and 0.93 does not. NaN and infinite
// components are turned away before the length is looked at.
bool IsDirection(TUSNOStar const& star) {
  TCartesian v;
  star.GetXYZ(v);
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::fabs(v.GetLength() - 1.0) <= 0.06;
}

// Copies the bit pattern, not the value, since a cast to UInt32 would cut 0.5 down to 0. FloatOf
// is the inverse.
UInt32 FloatBits(float value) {
  UInt32 bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

float FloatOf(UInt32 bits) {
  float value = 0.0f;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace

TUSNOSelection::TUSNOSelection(TUSNOStar const& record) : fRecord(record) {}

void TUSNOSelection::RegisterClass() {
  TSelection::RegisterClass(kClassID, &TUSNOSelection::Read);
  TSelection::RegisterStreamClass(kClassID, &TUSNOSelection::ReadStream);
}

void TUSNOSelection::WriteSelf(LStream* stream) const {
  if (stream == nullptr) return;
  TSelection::WriteSelf(stream);
  unsigned char bytes[16];
  PutBigEndianU32(bytes, FloatBits(fRecord.x));
  PutBigEndianU32(bytes + 4, FloatBits(fRecord.y));
  PutBigEndianU32(bytes + 8, FloatBits(fRecord.z));
  PutBigEndianU32(bytes + 12, fRecord.fPackedWord);
  stream->WriteBlock(bytes, sizeof bytes);
}

// Reads just the 16 record bytes, not the common fields that WriteSelf puts before them. The bytes
// are consumed even when the result is null.
TSelection* TUSNOSelection::ReadStream(LStream* stream, SInt32) {
  NeedBytes(stream, 16);
  unsigned char bytes[16];
  stream->ReadBlock(bytes, sizeof bytes);
  TUSNOStar star;
  star.x = FloatOf(GetBigEndianU32(bytes));
  star.y = FloatOf(GetBigEndianU32(bytes + 4));
  star.z = FloatOf(GetBigEndianU32(bytes + 8));
  star.fPackedWord = GetBigEndianU32(bytes + 12);
  if (!IsDirection(star)) return nullptr;
  return new TUSNOSelection(star);
}

void TUSNOSelection::WriteToValueList(TValueList* list, long number) const {
  if (list == nullptr) return;
  TSelection::WriteToValueList(list, number);
  fRecord.WriteToValueList(list, number);
}

TSelection* TUSNOSelection::Read(const TValueList& list, long number) {
  TUSNOStar star;
  if (!star.ReadFromValueList(list, number) || !IsDirection(star)) return nullptr;
  auto* selection = new TUSNOSelection(star);
  // The base entries are read last, so a rejected record leaves no object to delete.
  selection->ReadBaseFromValueList(list, number);
  return selection;
}

// The cast gives null for a null pointer as well as for another class, and both count as unequal.
// Components are compared exactly, without a tolerance.
bool TUSNOSelection::AreEqual(const TSelection* other) const {
  auto* star = dynamic_cast<TUSNOSelection const*>(other);
  return star != nullptr && star->fRecord.x == fRecord.x && star->fRecord.y == fRecord.y &&
         star->fRecord.z == fRecord.z && star->fRecord.fPackedWord == fRecord.fPackedWord;
}

void TUSNOSelection::GetDatabaseName(LStr255& out) { out.Assign(10178, 3); }

void TUSNOSelection::GetName(LStr255& out, const TSituation* situation) const {
  if (fName != nullptr) {
    TSelection::GetName(out, situation);
    return;
  }
  GetCatalogName(out);
}

// Null options rule out the magnitude label, so the name comes from the position.
void TUSNOSelection::GetCatalogName(LStr255& out) const { fRecord.GetName(out, nullptr); }

bool TUSNOSelection::GetCentreFloat(const TSituation*, TCartesian& out) const {
  fRecord.GetXYZ(out);
  return true;
}

bool TUSNOSelection::GetMagnitude(const TSituation*, double& magnitude) const {
  magnitude = fRecord.GetMagnitude() * 0.01;
  return true;
}

void TUSNOSelection::MakeInfoAtoms(TSituation* situation, TArray<TInfoAtom*>* list) {
  if (list == nullptr) return;
  TStarSelection::MakeInfoAtoms(situation, list);
  MakeInfoAtom(2700, situation, list);
}

void TUSNOSelection::MakeInfoAtom(AtomTypeT id, TSituation* situation, TArray<TInfoAtom*>* list) {
  if (list == nullptr) return;
  if (id == 2700) {
    list->AddItem(new TStaticAtom(2700, 6, LStr255(kInfoTexts, kClassTitle), LStr255(kClassNameStrings, 1)));
    return;
  }
  TStarSelection::MakeInfoAtom(id, situation, list);
}
