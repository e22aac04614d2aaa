#pragma once
// The bytes of one enclosure record as the enclosure database keeps them, all numbers
// big-endian: the type code (4), the flags (2), the version (2, always 1 when written), the
// layer id (4), the object's name as a Pascal string (1 + n). A log entry continues with its
// date (an 8-byte IEEE double); a note or a link with its own name as a Pascal string and
// then its text to the end of the record. The object's key is not in the bytes: the record is
// filed under it.
//
// Reading checks every length against the record's size, so a damaged record never reads
// past its end. Needs nothing above the foundation.

#include <cstddef>
#include <memory>

#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

namespace UEnclosureRecord {

constexpr OSType kLogType = 'LogD';
constexpr OSType kLinkType = 'URLe';
constexpr OSType kNoteType = 'TXTe';
constexpr SInt16 kVersion = 1;

struct Header {
  OSType type = 0;
  UInt16 flags = 0;
  SInt16 version = 0;
  SInt32 layerID = 0;
  LStr255 referenceName;
};

// A cursor over a record's bytes.
class Reader {
 public:
  Reader(const unsigned char* bytes, std::size_t size) : fAt(bytes), fEnd(bytes + (bytes != nullptr ? size : 0)) {}
  std::size_t Left() const { return std::size_t(fEnd - fAt); }
  const unsigned char* Position() const { return fAt; }
  bool ReadUInt32(UInt32& out);
  bool ReadUInt16(UInt16& out);
  bool ReadDouble(double& out);
  bool ReadPString(LStr255& out);

 private:
  const unsigned char* fAt;
  const unsigned char* fEnd;
};

// Reads the common header. False without bytes, for a record cut short, and for a version
// other than 1 (then only the type, flags and version were read).
bool ReadHeader(Reader& reader, Header& out);

// The record of a log entry, and of a note or link (its name and text); the size by
// reference. Released with delete[].
std::unique_ptr<unsigned char[]> WriteLog(const Header& header, double date, long& size);
std::unique_ptr<unsigned char[]> WriteText(const Header& header, const LStr255& name, const unsigned char* text,
                                           long textLength, long& size);

}  // namespace UEnclosureRecord
