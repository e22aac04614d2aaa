#pragma once
// LStream: the base of the stream family, and the system's binary encoding.
//
// Every multi-byte number is stored big-endian whatever the host's byte order:
// integers in two's complement, floats and doubles as IEEE single and double, booleans
// in one byte (any non-zero byte reads as true), colours as three unsigned 16-bit
// components (red, green, blue), points as vertical then horizontal (signed 16-bit each).
//
// Errors: typed reads and writes never throw (a short read leaves the missing low-order
// bytes zero; a write returns its status); block, string and file reads and writes
// throw LException with the status of the transfer.

#include <string>

#include "platform/MacTypes.h"

class LFile;
struct FSSpec;

// The origin of a marker move.
enum EStreamFrom : SInt32 {
  streamFrom_Start = 1,
  streamFrom_End = 2,
  streamFrom_Marker = 3,
};

// The class library's view descriptions, as stored in view resources.
struct SPaneInfo {
  SInt32 paneID = 0;
  SInt16 width = 0;
  SInt16 height = 0;
  Boolean visible = 0;
  Boolean enabled = 0;
  Boolean bindLeft = 0;  // frame bindings to the super view's edges
  Boolean bindTop = 0;
  Boolean bindRight = 0;
  Boolean bindBottom = 0;
  SInt32 left = 0;
  SInt32 top = 0;
  SInt32 userCon = 0;
  SInt32 superView = 0;  // raw 32-bit value as stored, not a usable pointer
};

struct SScrollerViewInfo {
  SInt16 leftIndent = 0;
  SInt16 topIndent = 0;
  SInt16 rightIndent = 0;
  SInt16 bottomIndent = 0;
  SInt32 scrollingViewID = 0;
};

struct SControlInfo {
  SInt32 valueMessage = 0;
  SInt32 value = 0;
  SInt32 minValue = 0;
  SInt32 maxValue = 0;
};

struct SViewInfo {
  SInt32 imageWidth = 0;
  SInt32 imageHeight = 0;
  SInt32 scrollPosH = 0;
  SInt32 scrollPosV = 0;
  SInt32 scrollUnitH = 0;
  SInt32 scrollUnitV = 0;
  SInt16 reconcileOverhang = 0;
};

// Status codes of stream transfers that ran short.
constexpr OSErr kStreamReadErr = -19;   // readErr: fewer bytes could be read than asked
constexpr OSErr kStreamWriteErr = -20;  // writErr: fewer bytes could be written than asked

class LStream {
 public:
  LStream() = default;
  LStream(const LStream& other) = default;  // copies marker and length
  LStream& operator=(const LStream& other) = default;
  virtual ~LStream();

  // Moves the marker (bytes): from the start, the offset; from the end, the length minus
  // the offset; from the marker, the marker plus the offset. Clamped to 0 ... length.
  virtual void SetMarker(SInt32 offset, EStreamFrom from);
  virtual SInt32 GetMarker() const;
  // A marker beyond the new length moves to the new length.
  virtual void SetLength(SInt32 length);
  virtual SInt32 GetLength() const;

  // Move `count` bytes at the marker and advance it; `count` becomes the bytes moved.
  // The base moves nothing and answers kStreamWriteErr / kStreamReadErr.
  virtual ExceptionCode PutBytes(const void* buffer, SInt32& count);
  virtual ExceptionCode GetBytes(void* buffer, SInt32& count);
  // GetBytes of `count` bytes; answers the number obtained.
  virtual SInt32 ReadData(void* buffer, SInt32 count);
  // PutBytes of `count` bytes; answers the number written.
  SInt32 WriteData(const void* buffer, SInt32 count);

  // Typed reads: never an error; bytes the stream cannot supply read as zero, the
  // bytes obtained filling the value from its most significant end.
  SInt8 ReadInt8();
  UInt8 ReadUInt8();
  SInt16 ReadInt16();
  UInt16 ReadUInt16();
  SInt32 ReadInt32();
  UInt32 ReadUInt32();
  bool ReadBoolean();
  double ReadFloat();  // IEEE single, widened
  double ReadDouble();

  // Typed writes: answer the status of PutBytes, never throw.
  ExceptionCode WriteInt8(SInt8 value);
  ExceptionCode WriteUInt8(UInt8 value);
  ExceptionCode WriteInt16(SInt16 value);
  ExceptionCode WriteUInt16(UInt16 value);
  ExceptionCode WriteInt32(SInt32 value);
  ExceptionCode WriteUInt32(UInt32 value);
  ExceptionCode WriteBoolean(bool value);
  ExceptionCode WriteFloat(double value);  // narrowed to single precision
  ExceptionCode WriteDouble(double value);

  // The whole count or LException with the transfer's status.
  void ReadBlock(void* buffer, SInt32 count);
  void WriteBlock(const void* buffer, SInt32 count);

  // Length-prefixed string into a 256-byte destination; answers the bytes consumed
  // (length + 1). Throws on a short read, leaving the destination empty.
  SInt32 ReadPString(unsigned char* destination);
  SInt32 WritePString(const unsigned char* source);
  // A new array (release with delete[]) holding the length byte and the string. Never
  // throws for a short stream: the length byte then says how many bytes were there.
  unsigned char* MakePString();

  // Long string: a 32-bit length then the bytes. The string ends at the first zero
  // byte. Answers 4 + length. A negative length or one that runs past the end of the
  // stream throws kStreamReadErr without reading the bytes.
  SInt32 ReadSTLString(std::string& text);
  SInt32 WriteSTLString(const std::string& text);

  // A file as its POSIX path in a long string; an empty path is the length 0 alone.
  // Reading a non-empty path sets it on the file (creating nothing).
  void WriteLFile(const LFile& file);
  void ReadLFile(LFile& file);

  ExceptionCode WriteColour(const RGBColor& colour);
  void ReadColour(RGBColor& colour);
  void ReadPoint(Point& point);

  void ReadPaneInfo(SPaneInfo& info);
  void ReadScrollerViewInfo(SScrollerViewInfo& info);
  void ReadControlInfo(SControlInfo& info);
  void ReadViewInfo(SViewInfo& info);

  // Copies min(count, bytes left in the source) from the source's marker to this
  // stream's marker in chunks of at most 4096 bytes. paramErr for a null source.
  ExceptionCode AddBytesFromStream(LStream* source, SInt32 count);

  // The stream's length in a new malloc block (release with free), read from the
  // marker, which is put back; bytes past what could be read are zero. Null and size 0
  // when the memory is not there. The second form adds a terminating zero, counted in
  // the size.
  void* ReadAllDataIntoNewBlock(SInt32& size);
  char* ReadAllDataIntoNullTerminatedBlock(SInt32& size);

  // An FSSpec from a stored volume, folder and name. A name holding a
  // backslash was written on another platform: only the part after the last backslash
  // is kept and it is looked up with volume and folder 0.
  static void ConstructFSSpec(SInt32 volume, SInt32 directory, const unsigned char* name,
                              FSSpec& result);

  // Reverse the byte order of a value that came from little-endian data (the data files
  // of other programs) through the big-endian reads.
  static double EndianD64_LtoN(double value);
  static float EndianF32_LtoN(float value);

 protected:
  SInt32 fMarker = 0;  // position of the next read or write, bytes from 0
  SInt32 fLength = 0;  // bytes in the stream
};

// Big-endian IEEE doubles through the stream: the free forms of ReadDouble and WriteDouble.
double ReadDouble(LStream* stream);
void WriteDouble(LStream* stream, double value);
