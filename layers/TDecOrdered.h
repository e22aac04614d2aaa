#pragma once
// The converter layer for source catalogues whose lines are sorted by declination, from
// south to north. It reads the source strip by strip, keeps the strips of one meta row (or
// of one cap) in memory, sorts each strip's records and hands them to the chunk conversion,
// which cuts them into right-ascension chunks. The file is written from the south cap
// northwards, so each strip is read once, in source order. The record format and the test
// that decides whether a line still belongs to a strip come from the subclass.
//
// Strip buffer: a 32-bit record count (host order) at byte 0, then the records, record i at
// record offset + i x record size. A strip with more records than its buffer holds grows
// the buffer; when that memory is not there the conversion stops with 521.

#include <array>

#include "layers/TMetaChunkedConverter.h"

class LStr255;

class TDecOrdered : public TMetaChunkedConverter {
 public:
  static constexpr int kStripBuffers = 30;
  static constexpr long kNothingCached = 0x7fffffff;

  // `recordSize` bytes per record in a strip buffer, the first at `recordOffset`;
  // `estimatedCount` records in the source sizes the buffers.
  TDecOrdered(LStream* source, long recordSize, long recordOffset, long estimatedCount);
  ~TDecOrdered() override;

  // The strip buffer that holds the records of the chunk's strip, reading and sorting the
  // next group of strips (the strip and those north of it in its cap or meta row) when the
  // strip lies south of the cached ones. Valid until the next group is read.
  virtual unsigned char* GetDataForChunk(QDPoint chunk);
  // Degrees from degrees, minutes and seconds (or tenths of seconds), negated for sign '-'.
  virtual double ToDecimalDegrees(long degrees, long minutes, long seconds, char sign);
  virtual double SpecialToDecimalDegrees(long degrees, long minutes, long tenths, char sign);
  // Fills strip buffer `buffer` with the source lines of `strip`.
  virtual void ReadDecStrip(int buffer, long strip);
  // Sorts one strip buffer in place.
  virtual void SortDecStrip(unsigned char* buffer) = 0;
  // Parses one source line into `record`; false when its declination is not below
  // `boundary` (radians, the strip's northern edge): the line belongs to a strip further
  // north and is read again for it.
  virtual bool Text2Binary(double boundary, LStr255& line, void* record) = 0;

  void InitChunkSize(long raChunks, long strips, short limit) override;
  // The strip buffers: one per strip of a meta row or a cap; false for a geometry of more
  // than 30 strips in either.
  bool AllocateBuffers() override;

  static SInt32 GetRecordCount(unsigned char const* buffer);
  unsigned char* GetRecord(unsigned char* buffer, long index) const { return buffer + fRecordOffset + index * fRecordSize; }
  long GetRecordSize() const { return fRecordSize; }
  long GetStripCapacity() const { return fStripCapacity; }

 protected:
  static void SetRecordCount(unsigned char* buffer, SInt32 count);
  // Doubles a strip buffer's room; false when the memory is not there.
  bool GrowStripBuffer(int buffer);

  long fEstimatedCount;
  std::array<Handle, kStripBuffers> fStripBuffers{};  // owned
  std::array<long, kStripBuffers> fBufferCapacities{};  // records each buffer holds
  long fFirstCachedStrip = kNothingCached;
  long fLastCachedStrip = kNothingCached;
  long fStripCapacity = 0;  // records a strip buffer holds when allocated
  long fRecordSize;
  long fRecordOffset;
};
