// A Hipparcos/Tycho record in the value-list form of a selection.

#include <cstring>

#include "foundation/files/BigEndianBytes.h"
#include "foundation/geometry/TIntegerCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/stars/THTStar.h"
#include "selection/TSelection.h"

namespace {

// String items that CreateLabel combines with the star's number to make a key. Writer and reader
// share them, so changing one stops lists already written from being read.
constexpr SInt16 kPositionField = 4;
constexpr SInt16 kCatalogueWordField = 5;
constexpr SInt16 kBVField = 18;
constexpr SInt16 kPMRAField = 22;
constexpr SInt16 kPMDecField = 23;
constexpr SInt16 kParallaxField = 24;
constexpr SInt16 kPackedWordField = 25;

LStr255 Key(SInt16 field, long number) {
  LStr255 key;
  TSelection::CreateLabel(kSelectionKeyStrings, field, key, number);
  return key;
}

}  // namespace

// Stores the record's words raw, with no scaling to magnitudes or mas, so ReadFromValueList can
// restore them without rounding. A null list is left alone.
void THTStar::WriteToValueList(TValueList* list, long number) const {
  if (list == nullptr) return;
  TIntegerCartesian(GetRawX(), GetRawY(), GetRawZ()).WriteToValueList(list, Key(kPositionField, number));
  list->SetUInt32(Key(kPackedWordField, number), GetPackedWord(), 0);
  list->SetUInt16(Key(kParallaxField, number), GetFlagsAndParallax(), 0);
  list->SetInt16(Key(kBVField, number), GetBVWord(), 0);
  list->SetInt16(Key(kPMDecField, number), GetProperMotionDec(), 0);
  list->SetInt16(Key(kPMRAField, number), GetProperMotionRA(), 0);
  list->SetUInt32(Key(kCatalogueWordField, number), GetCatalogueWord(), 0);
}

// Collects every field in locals first. If one is missing, it returns false before fBytes is
// touched, so the record keeps its old contents.
bool THTStar::ReadFromValueList(TValueList const& list, long number) {
  TIntegerCartesian position(0, 0, 0);
  UInt32 packed = 0, catalogue = 0;
  UInt16 flags = 0;
  SInt16 bv = 0, pmDec = 0, pmRA = 0;
  // The position's reader takes a pointer to a non-const list, hence the cast.
  TValueList* readable = const_cast<TValueList*>(&list);
  if (!position.ReadFromValueList(readable, Key(kPositionField, number))) return false;
  if (!list.GetUInt32(Key(kPackedWordField, number), packed) || !list.GetUInt16(Key(kParallaxField, number), flags) ||
      !list.GetInt16(Key(kBVField, number), bv) || !list.GetInt16(Key(kPMDecField, number), pmDec) ||
      !list.GetInt16(Key(kPMRAField, number), pmRA) || !list.GetUInt32(Key(kCatalogueWordField, number), catalogue))
    return false;
  // The three coordinates go to bytes 0, 4 and 8, most significant byte first whatever the host's
  // order. From here on nothing can fail, so the record is never left half replaced.
  PutBigEndianS32(fBytes, position.x);
  PutBigEndianS32(fBytes + 4, position.y);
  PutBigEndianS32(fBytes + 8, position.z);
  SetPackedWord(packed);
  SetFlagsAndParallax(flags);
  SetBVWord(bv);
  SetProperMotion(pmRA, pmDec);
  SetCatalogueWord(catalogue);
  return true;
}
