// The stored forms of a Hipparcos/Tycho star selection: the stream record of documents and
// the value-list entries of change lists and documents. Both are outside input: a record
// that is not whole, or whose position is no direction, makes no selection.

#include <cmath>
#include <cstring>

#include "foundation/files/LStream.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/stars/THTSelection.h"
#include "layers/stars/THTStar.h"

namespace {

constexpr SInt16 kAuxTextField = 16;
constexpr long kMaxAuxText = 255;

// A stored position is a unit vector in units of 2^-31: one far off unit length is not a
// star's (the same margin that tells a record of the other byte order).
bool IsDirection(THTStar const& star) {
  TCartesian v;
  star.GetXYZFloat(v);
  return std::fabs(v.GetLength() - 1.0) <= 0.06;
}

}  // namespace

void THTSelection::RegisterClass() {
  TSelection::RegisterClass(kClassID, &THTSelection::Read);
  TSelection::RegisterStreamClass(kClassID, &THTSelection::ReadStream);
}

void THTSelection::WriteSelf(LStream* stream) const {
  if (stream == nullptr) return;
  TSelection::WriteSelf(stream);
  stream->WriteBlock(fRecord.data(), static_cast<SInt32>(fRecord.size()));
  stream->WritePString(static_cast<ConstStringPtr>(fAuxText));
}

TSelection* THTSelection::ReadStream(LStream* stream, SInt32) {
  // A short stream throws here, before anything is made: the record and the text's length
  // byte at least, then as many text bytes as that byte says.
  NeedBytes(stream, THTStar::kLength + 1);
  std::array<unsigned char, THTStar::kLength> record{};
  stream->ReadBlock(record.data(), THTStar::kLength);
  unsigned char text[256];
  stream->ReadPString(text);
  THTStar const& star = THTStar::At(record.data());
  if (!IsDirection(star)) return nullptr;
  return new THTSelection(star, LStr255(text));
}

void THTSelection::WriteToValueList(TValueList* list, long number) const {
  if (list == nullptr) return;
  TSelection::WriteToValueList(list, number);
  GetRecord().WriteToValueList(list, number);
  LStr255 encoded;
  UStrings::Data2String(reinterpret_cast<char*>(const_cast<unsigned char*>(fAuxText.ConstTextPtr())),
                        fAuxText.Length(), encoded);
  LStr255 key;
  list->Set(CreateLabel(kSelectionKeyStrings, kAuxTextField, key, number), encoded, 0);
}

TSelection* THTSelection::Read(const TValueList& list, long number) {
  std::array<unsigned char, THTStar::kLength> record{};
  THTStar& star = THTStar::At(record.data());
  if (!star.ReadFromValueList(list, number) || !IsDirection(star)) return nullptr;
  LStr255 aux;
  LStr255 key;
  LStr255 encoded;
  if (list.Get(CreateLabel(kSelectionKeyStrings, kAuxTextField, key, number), encoded)) {
    char bytes[kMaxAuxText + 1];
    long count = kMaxAuxText;
    UStrings::String2Data(encoded, bytes, count);
    if (count < 0) count = 0;
    if (count > kMaxAuxText) count = kMaxAuxText;
    aux.Assign(reinterpret_cast<unsigned char*>(bytes), static_cast<UInt8>(count));
  }
  auto* selection = new THTSelection(star, aux);
  selection->ReadBaseFromValueList(list, number);
  return selection;
}
