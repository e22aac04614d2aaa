/*
 * Decodes and encodes the big-endian fields in the tail of a star's packed record, and derives its
 * catalogue numbers and label key. The last word has two meanings: with an auxiliary record it is
 * an index into the auxiliary data, otherwise it holds the packed catalogue numbers itself. For a
 * star of the first sort, GetAuxillaryRecord must therefore supply the text before
 * GetCatalogueNumbers can unpack its trailer.
 */
#include "layers/stars/THTStar.h"

#include <cstdlib>

#include "foundation/files/BigEndianBytes.h"
#include "foundation/strings/LString.h"
#include "layers/stars/TAuxillaryData.h"

namespace {
constexpr long kTrailerLength = 8;
}

UInt16 THTStar::GetFlagsAndParallax() const { return GetBigEndianU16(fMore); }
SInt16 THTStar::GetBVWord() const { return GetBigEndianS16(fMore + 2); }
SInt16 THTStar::GetProperMotionDec() const { return GetBigEndianS16(fMore + 4); }
SInt16 THTStar::GetProperMotionRA() const { return GetBigEndianS16(fMore + 6); }
UInt32 THTStar::GetCatalogueWord() const { return GetBigEndianU32(fMore + 8); }

void THTStar::SetFlagsAndParallax(UInt16 word) { PutBigEndianU16(fMore, word); }
void THTStar::SetBVWord(SInt16 word) { PutBigEndianS16(fMore + 2, word); }
// The arguments come right ascension first, but the record stores declination first.
void THTStar::SetProperMotion(SInt16 rawRA, SInt16 rawDec) {
  PutBigEndianS16(fMore + 4, rawDec);
  PutBigEndianS16(fMore + 6, rawRA);
}
void THTStar::SetCatalogueWord(UInt32 word) { PutBigEndianU32(fMore + 8, word); }

long THTStar::GetProperMotionSum() const {
  return std::labs(long(GetProperMotionRA())) + std::labs(long(GetProperMotionDec()));
}

void THTStar::GetCatalogueNumbers(LStr255 const& auxText, long& hip, long& tyc1, long& tyc2, long& tyc3) const {
  tyc2 = GetTycho2();
  UInt32 word;
  if (HasAuxRecord()) {
    // Too short for a trailer: the numbers become 0, except tyc2, which comes from the record.
    if (auxText.Length() < kTrailerLength) {
      hip = tyc1 = tyc3 = 0;
      return;
    }
    // The trailer fills the text's last 8 characters.
    unsigned char const* trailer = auxText.ConstTextPtr() + auxText.Length() - kTrailerLength;
    word = GetBigEndianU32(trailer);
    tyc3 = trailer[7];
  } else {
    word = GetCatalogueWord();
    tyc3 = (word & 0x80000000u) != 0 ? 2 : 1;
  }
  // Bits 0 to 13 hold tyc1 and bits 14 to 30 hip: 0x80004001 gives 1 for both, and its top bit
  // made tyc3 2 above.
  tyc1 = static_cast<long>(word & 0x3FFF);
  hip = static_cast<long>((word >> 14) & 0x1FFFF);
}

void THTStar::GetAuxillaryRecord(LStr255& text, TAuxillaryData* aux) const {
  text = "";
  if (HasAuxRecord() && aux != nullptr) aux->GetAuxillaryRecordFromIndex(static_cast<long>(GetCatalogueWord()), text);
}

UInt32 THTStar::GetLabelKey() const {
  // Hashes the raw position with wrapping unsigned products, so equal positions give equal keys.
  return static_cast<UInt32>(GetRawX()) * 73856093u ^ static_cast<UInt32>(GetRawY()) * 19349663u ^
         static_cast<UInt32>(GetRawZ()) * 83492791u;
}
