#pragma once
// The auxiliary block of a catalogue file: the variable-length text records (names and other
// fields) of the stars that have them, one after the other, each pointing back at its star
// record. A star record refers to its text by the record's byte index in the block (-1 for
// none). The block is read whole on first use and kept.
//
// Record (big-endian): version 2 and later a 10-byte head (u32 offset of the star record
// within its chunk, u16 RA chunk, u16 strip, u16 text length), version 1 an 8-byte head (i16
// offset); then the text, of which the low 8 bits of the length count. The fields of a
// star's text are tab-delimited: proper name, Bayer designation (a Greek-letter code, 'a'
// for the first letter, and what follows), Flamsteed number, constellation (one character:
// its value - 99 indexes string lists 10055 and 10056).
//
// The block is outside input: a record whose head or text would run past the end of the
// block reads as empty (eofErr), and a walk stops at a record that does not advance.

#include <vector>

#include "platform/MacTypes.h"

class LStr255;
class LStream;
struct AuxillaryRecord2;

class TAuxillaryData {
 public:
  static constexpr OSErr kNoBlockErr = -50;
  static constexpr OSErr kLoadFailedErr = -108;

  // `size` bytes at `offset` of the stream (not owned), records of `version`; nothing is
  // read yet.
  TAuxillaryData(long size, long offset, LStream* stream, short version);
  virtual ~TAuxillaryData();

  TAuxillaryData(TAuxillaryData const&) = delete;
  TAuxillaryData& operator=(TAuxillaryData const&) = delete;

  // Reads the block once: 0 when it is in memory, kNoBlockErr for a size below 1,
  // kLoadFailedErr when loading failed now or before (it is not tried again).
  OSErr LoadAuxillaryData();
  // The text of the record at byte `index`; index -1 gives an empty text without loading.
  OSErr GetAuxillaryRecordFromIndex(long index, LStr255& text);
  // True when the record at `index` has a non-empty first field, given in `field`.
  bool GetFirstFieldFromIndex(long index, LStr255& field);
  void ResetToStart() { fPosition = 0; }
  bool IsFinished() const { return fPosition == -1; }
  // The record at the walk's position and its head, then the position moves on (to -1 past
  // the last record).
  OSErr NextRecord(LStr255& text, AuxillaryRecord2& record);

  long GetHeadSize() const { return fHeadSize; }

 private:
  // The head and text of the record at `index`; eofErr when they do not fit the block.
  OSErr ReadRecord(long index, LStr255& text, AuxillaryRecord2& record, long& fullLength) const;

  std::vector<unsigned char> fBlock;  // empty until loaded
  bool fLoaded = false;
  long fSize;
  long fOffset;
  LStream* fStream;  // not owned
  bool fLoadAttempted = false;
  long fPosition = 0;  // byte index of the next record; -1 once the walk is finished
  short fVersion;
  long fHeadSize;
};
