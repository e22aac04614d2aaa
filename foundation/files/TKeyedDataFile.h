#pragma once
// TKeyedDataFile: a container file of binary records, each under two 32-bit keys (in
// practice a four-character code and a number). Records written while the object lives
// are kept in memory; the destructor writes a complete new file and swaps it in safely.
//
// File format, signed 32-bit big-endian integers:
//   0  magic 198273645 (0x0BD16A6D)   4  version, 1   8, 12  reserved, 0
//   16 entry count N                  20 N entries of 28 bytes
//   20 + 28 N  the records' data, one block per entry, in entry order
// Entry: key 1, key 2, data offset from the start of the file, data length, 3 reserved.

#include <memory>
#include <vector>

#include "foundation/files/LFileStream.h"

class TFastHandleStream;

constexpr SInt32 kKeyedDataFileMagic = 198273645;  // 0x0BD16A6D
constexpr SInt32 kUnknownRecordLength = -9999;     // the record stream's length counts

struct TDataReference {
  SInt32 fKey1 = 0;
  SInt32 fKey2 = 0;
  LStream* fStream = nullptr;  // the file, or the memory stream of a record written since
  SInt32 fOffset = 0;          // bytes into fStream
  SInt32 fLength = 0;          // bytes, or kUnknownRecordLength
  SInt32 fReserved[3] = {};

  // The 28-byte entry; the reserved words are written as 0. Write failures throw.
  void WriteSelf(LStream* stream) const;
  // Also makes `stream` the entry's stream.
  void ReadSelf(LStream* stream);
};

class TKeyedDataFile : public LFileStream {
 public:
  // Opens the container at the file, creating an empty one when there is none; the data
  // fork stays open for reading while the object lives. A file with another magic number
  // reads as empty. A damaged table (an entry count or a record outside the file) throws
  // LException(eofErr); file-system errors throw their status.
  explicit TKeyedDataFile(const LFile& file);
  ~TKeyedDataFile() override;  // saves when a record was written, then closes

  // The stream holding the first record with both keys, with the data's offset and
  // length (kUnknownRecordLength for a record written since opening); null, 0 and 0 when
  // there is none.
  LStream* GetStreamForRead(SInt32 key1, SInt32 key2, SInt32& offset, SInt32& length);
  // A 32-bit integer from the start of the record; false without a record of 4 bytes.
  bool GetInt32(SInt32 key1, SInt32 key2, SInt32& value);
  // An empty memory stream, owned by the file, into which the caller writes the whole
  // record; it replaces an earlier record with both keys.
  LStream* GetStreamForWrite(SInt32 key1, SInt32 key2);

  void WriteHeader(LStream* stream);
  // False when the magic number differs.
  bool ReadHeader(LStream* stream);

 private:
  TDataReference* FindEntry(SInt32 key1, SInt32 key2);
  void ReadTable();
  void Save();

  std::vector<TDataReference> fEntries;
  SInt32 fEntryCount = 0;
  SInt32 fVersion = 1;
  bool fChanged = false;
  std::vector<std::unique_ptr<TFastHandleStream>> fWriteStreams;
};
