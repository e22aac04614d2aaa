#pragma once
// The header at the start of a chunked catalogue file (86 bytes, big-endian): how the sky is
// cut into declination strips and right-ascension chunks, where the chunk index lies and
// the file's magnitude range in hundredths of a magnitude. The same fields also exist as a
// value list, for catalogues described by a text file.
//
// File layout (offsets in bytes):
//   0 file type (u8)            1 reserved, written 0       2 index format (i32)
//   6 brightest magnitude (i16) 8 dimmest magnitude (i16)   10 declination strips (i16)
//   12 right-ascension chunks per strip (i16)   14 index offset (i32)   18 index size (i32)
//   22 name: a length byte (at most 63) and the characters, 64 bytes in all
//
// Reading checks nothing: bytes past the end of a short stream read as 0. The data
// interfaces that open a file compare these fields with the file before trusting them.

#include "platform/MacTypes.h"

class LStream;
class LStr255;
class TValueList;

class ChunkedHeader {
 public:
  static constexpr SInt32 kLength = 86;
  static constexpr int kNameBytes = 64;
  static constexpr UInt8 kLongestName = 63;
  // Index formats: one whole-file index of 16-bit lengths, or meta chunks that each begin
  // with the index of their own chunks (a magnitude code and a 22-bit length per entry).
  static constexpr SInt32 kIndexFormat1000 = 1000;
  static constexpr SInt32 kIndexFormat2000 = 2000;

  // Every field 0, the name empty.
  ChunkedHeader();
  // The 86 bytes from the stream's marker (the start of the file); the name starts empty.
  explicit ChunkedHeader(LStream* stream);
  virtual ~ChunkedHeader();

  // The 86 bytes in file order; the reserved byte is written 0. Throws the stream's status
  // when the bytes cannot all be written.
  virtual void WriteSelf(LStream* stream);
  // The nine entries under the keys of string list 10170, items 1 to 9.
  virtual void WriteToValueList(TValueList* list);
  // Each present entry replaces its field, a missing one leaves it; the name is always
  // replaced, by the entry cut to 63 characters or by the empty name. True when the file
  // type entry was present: without it the list describes no chunked catalogue.
  virtual bool ReadFromValueList(TValueList* list);

  // The name cut to 63 characters; the rest of the 64 bytes cleared.
  void SetName(LStr255 const& name);
  void GetName(LStr255& name) const;

  UInt8 fFileType = 0;
  SInt32 fIndexFormat = 0;
  SInt16 fBrightestMagnitude = 0;  // hundredths of a magnitude
  SInt16 fDimmestMagnitude = 0;    // hundredths of a magnitude
  SInt16 fDecStrips = 0;           // from pole to pole
  SInt16 fRAChunks = 0;            // in each strip
  SInt32 fIndexOffset = 0;         // bytes from the start of the file
  SInt32 fIndexSize = 0;           // bytes
  unsigned char fName[kNameBytes] = {};  // length byte and characters

 protected:
  // Decodes the 86 bytes of `bytes`.
  void ReadFromBytes(unsigned char const* bytes);
  void WriteToBytes(unsigned char* bytes) const;
};
