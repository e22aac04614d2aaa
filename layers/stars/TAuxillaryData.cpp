/*
 * Loads a block of text records from a stream on first use and decodes records from it by byte
 * index. Lookups by index and the walk of NextRecord both go through LoadAuxillaryData and then
 * ReadRecord, so they share one copy of the block and one set of bounds checks. The walk keeps its
 * place in fPosition, which lookups leave alone.
 */
#include "layers/stars/TAuxillaryData.h"

#include <new>

#include "foundation/files/BigEndianBytes.h"
#include "foundation/files/LStream.h"
#include "foundation/strings/LString.h"
#include "layers/stars/AuxillaryRecord2.h"
#include "platform/LException.h"

TAuxillaryData::TAuxillaryData(long size, long offset, LStream* stream, short version)
    : fSize(size), fOffset(offset), fStream(stream), fVersion(version), fHeadSize(version > 1 ? 10 : 8) {}

TAuxillaryData::~TAuxillaryData() = default;

OSErr TAuxillaryData::LoadAuxillaryData() {
  if (fSize < 1) return kNoBlockErr;
  if (fLoaded) return noErr;
  if (fLoadAttempted) return kLoadFailedErr;
  // Set before anything can fail, so each later call after a failure gets kLoadFailedErr without
  // touching the stream.
  fLoadAttempted = true;
  try {
    // The sum is made in long long so that it cannot overflow where long has 32 bits.
    if (fStream == nullptr || fOffset < 0 || static_cast<long long>(fOffset) + fSize > fStream->GetLength()) {
      Throw_(kLoadFailedErr);  // a block that does not lie in the file
    }
    fBlock.resize(static_cast<std::size_t>(fSize));
    fStream->SetMarker(static_cast<SInt32>(fOffset), streamFrom_Start);
    fStream->ReadBlock(fBlock.data(), static_cast<SInt32>(fSize));
    fLoaded = true;
    return noErr;
  } catch (LException const&) {
  } catch (std::bad_alloc const&) {
  }
  // Swapping with an empty vector gives the memory back, which clear() need not do.
  std::vector<unsigned char>().swap(fBlock);
  return kLoadFailedErr;
}

OSErr TAuxillaryData::ReadRecord(long index, LStr255& text, AuxillaryRecord2& record, long& fullLength) const {
  text = "";
  record = AuxillaryRecord2();
  fullLength = 0;
  // The bounds are tested against fSize, not the vector's size, so the block must be loaded before
  // this is called.
  if (index < 0 || index + fHeadSize > fSize) return eofErr;
  unsigned char const* head = fBlock.data() + index;
  if (fVersion > 1) {
    record.fOffset = GetBigEndianS32(head);
    record.fRAChunk = GetBigEndianU16(head + 4);
    record.fStrip = GetBigEndianU16(head + 6);
    record.fTextLength = GetBigEndianU16(head + 8);
  } else {
    record.fOffset = GetBigEndianS16(head);
    record.fRAChunk = GetBigEndianU16(head + 2);
    record.fStrip = GetBigEndianU16(head + 4);
    record.fTextLength = GetBigEndianU16(head + 6);
  }
  // The walk steps by the whole 16-bit length, taken as signed, while the text has only its low 8
  // bits: a length of 300 gives 44 bytes of text and a step of 300 past the head.
  fullLength = static_cast<SInt16>(record.fTextLength);
  const long length = record.fTextLength & 0xFF;
  if (index + fHeadSize + length > fSize) return eofErr;
  text.Assign(head + fHeadSize, static_cast<UInt8>(length));
  return noErr;
}

OSErr TAuxillaryData::GetAuxillaryRecordFromIndex(long index, LStr255& text) {
  text = "";
  if (index == -1) return noErr;
  const OSErr loaded = LoadAuxillaryData();
  if (loaded != noErr) return loaded;
  AuxillaryRecord2 record;
  long fullLength = 0;
  return ReadRecord(index, text, record, fullLength);
}

bool TAuxillaryData::GetFirstFieldFromIndex(long index, LStr255& field) {
  field = "";
  LStr255 text;
  if (index == -1 || GetAuxillaryRecordFromIndex(index, text) != noErr || text.Length() == 0) return false;
  // Find counts from 1 and gives 0 for no tab: in "Vega", tab, "x" the tab is at 5, so 4
  // characters are taken. A tab in first place gives an empty field and false.
  const UInt8 tab = text.Find('\t');
  field.Assign(text, 1, tab == 0 ? text.Length() : static_cast<UInt8>(tab - 1));
  return field.Length() > 0;
}

OSErr TAuxillaryData::NextRecord(LStr255& text, AuxillaryRecord2& record) {
  text = "";
  record = AuxillaryRecord2();
  const OSErr loaded = LoadAuxillaryData();
  if (loaded != noErr) {
    fPosition = -1;
    return loaded;
  }
  // A finished walk gives noErr with an empty text, so callers tell the end by IsFinished, not by
  // the result.
  if (fPosition < 0 || fPosition >= fSize) {
    fPosition = -1;
    return noErr;
  }
  long fullLength = 0;
  const OSErr read = ReadRecord(fPosition, text, record, fullLength);
  const long next = fPosition + fHeadSize + fullLength;
  // A record that does not move the walk forward, or one cut off by the block's end, ends it.
  fPosition = (read != noErr || next <= fPosition || next >= fSize) ? -1 : next;
  return read;
}
