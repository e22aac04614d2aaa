/*
 * Keeps one guide star selected by holding its record bytes and answering questions about name,
 * place, magnitude and type from them. The record can be saved to a stream or a value list, and
 * RegisterClass gives TSelection the two functions that rebuild it. Both readers fill a local
 * record first and test its direction before they create a selection, so a bad position yields a
 * null pointer. Star fields are decoded by THubbleStar on each call, with no second copy to keep
 * in step.
 */
#include "layers/stars/THubbleSelection.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "foundation/containers/TArray.h"
#include "foundation/files/BigEndianBytes.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TIntegerCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "selection/TStaticAtom.h"

namespace {

constexpr SInt16 kPositionField = 4;
constexpr SInt16 kPackedWordField = 25;
constexpr SInt16 kInfoTexts = 10007;
constexpr SInt16 kStarNumberTitle = 67;
constexpr SInt16 kClassTitle = 68;

// Writing and reading build their keys here, so an entry is found again only with the same field
// and the same number.
LStr255 Key(SInt16 field, long number) {
  LStr255 key;
  TSelection::CreateLabel(kSelectionKeyStrings, field, key, number);
  return key;
}

// A stored position is a unit vector in units of 2^-31: one far off unit length is no star.
bool IsDirection(THubbleStar const& star) {
  TCartesian v;
  star.GetXYZFloat(v);
  // A record of zeros has length 0, is off by 1 and is refused; a length from 0.94 to 1.06 passes.
  return std::fabs(v.GetLength() - 1.0) <= 0.06;
}

}  // namespace

THubbleSelection::THubbleSelection(THubbleStar const& record) {
  // Only the 16 bytes of the base record are copied, even when it is the leading part of a longer
  // one.
  std::memcpy(fRecord.data(), &record, fRecord.size());
}

void THubbleSelection::RegisterClass() {
  TSelection::RegisterClass(kClassID, &THubbleSelection::Read);
  TSelection::RegisterStreamClass(kClassID, &THubbleSelection::ReadStream);
}

void THubbleSelection::WriteSelf(LStream* stream) const {
  if (stream == nullptr) return;
  // The common fields must go first: the record follows them, and ReadStream begins directly with
  // the record.
  TSelection::WriteSelf(stream);
  stream->WriteBlock(fRecord.data(), static_cast<SInt32>(fRecord.size()));
}

TSelection* THubbleSelection::ReadStream(LStream* stream, SInt32) {
  NeedBytes(stream, THubbleStar::kLength);
  std::array<unsigned char, THubbleStar::kLength> record{};
  stream->ReadBlock(record.data(), THubbleStar::kLength);
  THubbleStar const& star = THubbleStar::At(record.data());
  if (!IsDirection(star)) return nullptr;
  return new THubbleSelection(star);
}

void THubbleSelection::WriteToValueListHubble(THubbleStar const& record, TValueList* list, long number) {
  if (list == nullptr) return;
  // The raw integer words are stored rather than the scaled direction, which avoids rounding on
  // this path.
  TIntegerCartesian(record.GetRawX(), record.GetRawY(), record.GetRawZ()).WriteToValueList(list, Key(kPositionField, number));
  list->SetUInt32(Key(kPackedWordField, number), record.GetPackedWord(), 0);
}

bool THubbleSelection::ReadFromValueListHubble(THubbleStar& record, TValueList const& list, long number) {
  TIntegerCartesian position(0, 0, 0);
  UInt32 packed = 0;
  // Both entries are fetched before the record is touched, so a missing one leaves the caller's
  // record as it was.
  if (!position.ReadFromValueList(const_cast<TValueList*>(&list), Key(kPositionField, number))) return false;
  if (!list.GetUInt32(Key(kPackedWordField, number), packed)) return false;
  // The words are put back in big-endian order at offsets 0, 4 and 8, where the raw getters of
  // THubbleStar read them, whatever the byte order of the machine.
  auto* bytes = reinterpret_cast<unsigned char*>(&record);
  PutBigEndianS32(bytes, position.x);
  PutBigEndianS32(bytes + 4, position.y);
  PutBigEndianS32(bytes + 8, position.z);
  record.SetPackedWord(packed);
  return true;
}

void THubbleSelection::WriteToValueList(TValueList* list, long number) const {
  if (list == nullptr) return;
  TSelection::WriteToValueList(list, number);
  WriteToValueListHubble(GetRecord(), list, number);
}

TSelection* THubbleSelection::Read(const TValueList& list, long number) {
  std::array<unsigned char, THubbleStar::kLength> record{};
  THubbleStar& star = THubbleStar::At(record.data());
  if (!ReadFromValueListHubble(star, list, number) || !IsDirection(star)) return nullptr;
  auto* selection = new THubbleSelection(star);
  // The base entries are read only once the record has been accepted, since there is no object to
  // hold them before.
  selection->ReadBaseFromValueList(list, number);
  return selection;
}

bool THubbleSelection::AreEqual(const TSelection* other) const {
  // The cast gives null for a null pointer or another kind of selection, and both compare as
  // unequal. Otherwise all 16 bytes must match, the magnitude, class and suppressed bits included.
  auto* star = dynamic_cast<THubbleSelection const*>(other);
  return star != nullptr && star->fRecord == fRecord;
}

UInt32 THubbleSelection::GetKey(const TSituation*) const {
  THubbleStar const& star = GetRecord();
  // The key depends on the position alone. Equal selections therefore have equal keys, but stars
  // that differ only in the packed word share one, so a matching key still needs AreEqual.
  return MakeKeyFromXYZ(star.GetRawX(), star.GetRawY(), star.GetRawZ());
}

ObjectType THubbleSelection::GetObjectTypeID() const {
  switch (GetRecord().GetObjectClass()) {
    case 0: return 'Sxxx';
    case 1: return 'Gxxx';
    case 3:
    case 5: return 'Xxxx';
    default: return 'xxxx';
  }
}

void THubbleSelection::GetDatabaseName(LStr255& out) { out.Assign(10178, 2); }

void THubbleSelection::GetName(LStr255& out, const TSituation* situation) const {
  // A name held by the selection itself takes precedence over the catalogue name.
  if (fName != nullptr) {
    TSelection::GetName(out, situation);
    return;
  }
  GetCatalogName(out);
}

// Null options make THubbleStar choose its best-name mode, which gives the guide-star name
// whatever label the chart is set to.
void THubbleSelection::GetCatalogName(LStr255& out) const { GetRecord().GetName(out, nullptr); }

bool THubbleSelection::GetCentreFloat(const TSituation*, TCartesian& out) const {
  GetRecord().GetXYZFloat(out);
  return true;
}

bool THubbleSelection::GetMagnitude(const TSituation*, double& magnitude) const {
  // The record gives hundredths: code 523 decodes to 1234, which becomes 12.34.
  magnitude = GetRecord().GetMagnitude() * 0.01;
  return true;
}

void THubbleSelection::MakeInfoAtoms(TSituation* situation, TArray<TInfoAtom*>* list) {
  if (list == nullptr) return;
  // The inherited rows are added first, which puts the two rows of this class at the end. A new
  // row needs its id both here and in MakeInfoAtom.
  TStarSelection::MakeInfoAtoms(situation, list);
  MakeInfoAtom(170, situation, list);
  MakeInfoAtom(2700, situation, list);
}

void THubbleSelection::MakeInfoAtom(AtomTypeT id, TSituation* situation, TArray<TInfoAtom*>* list) {
  if (list == nullptr) return;
  if (id == 170) {
    char number[16];
    // The star number has 14 bits, at most 16383, so five digits and the closing zero fit the
    // buffer easily.
    std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(GetRecord().GetNumber()));
    list->AddItem(new TStaticAtom(170, 0, LStr255(kInfoTexts, kStarNumberTitle), LStr255(number)));
  } else if (id == 2700) {
    // String list items count from 1, so class 0 takes item 1 and class 15, the highest four bits
    // allow, takes item 16.
    list->AddItem(new TStaticAtom(2700, 6, LStr255(kInfoTexts, kClassTitle),
                                  LStr255(kClassNameStrings, static_cast<SInt16>(GetRecord().GetObjectClass() + 1))));
  } else {
    TStarSelection::MakeInfoAtom(id, situation, list);
  }
}
