/*
 * Passes stream calls on to an open data fork, whose position and size the file manager keeps. The
 * fork has to be opened through the file object first, since positions, lengths and transfers all
 * go by its reference number. Transfers return a status, while positioning and length calls throw.
 */
#include "foundation/files/LFileStream.h"

#include <algorithm>

#include "platform/LException.h"

LFileStream::LFileStream() = default;

LFileStream::LFileStream(const LFile& file) : LFile(file) {}

LFileStream::LFileStream(const FSSpec& fsSpec) : LFile(fsSpec) {}

LFileStream::~LFileStream() = default;  // the file's destructor closes the fork

void LFileStream::SetMarker(SInt32 offset, EStreamFrom from) {
  SInt16 mode;
  switch (from) {
    case streamFrom_Start:
      mode = fsFromStart;
      break;
    case streamFrom_End:
      mode = fsFromLEOF;
      break;
    case streamFrom_Marker:
      mode = fsFromMark;
      break;
    default:
      return;  // an unknown origin keeps the marker
  }
  ThrowIfOSErr_(SetFPos(fForkRefNum, mode, offset));
}

SInt32 LFileStream::GetMarker() const {
  long position = 0;
  ThrowIfOSErr_(GetFPos(fForkRefNum, &position));
  return static_cast<SInt32>(position);
}

void LFileStream::SetLength(SInt32 length) {
  ThrowIfOSErr_(SetEOF(fForkRefNum, length));
  // Reached only once the fork has its new size, so a failed resize leaves the inherited length as
  // it was.
  LStream::SetLength(length);
}

SInt32 LFileStream::GetLength() const {
  long size = 0;
  ThrowIfOSErr_(GetEOF(fForkRefNum, &size));
  return static_cast<SInt32>(size);
}

ExceptionCode LFileStream::PutBytes(const void* buffer, SInt32& count) {
  if (count < 0) {
    count = 0;
    return paramErr;
  }
  // The file manager takes a long and updates it to the bytes moved, hence the copy in and the
  // narrowing back.
  long moved = count;
  const OSErr err = FSWrite(fForkRefNum, &moved, buffer);
  count = static_cast<SInt32>(std::max(moved, 0L));
  return err;
}

ExceptionCode LFileStream::GetBytes(void* buffer, SInt32& count) {
  if (count < 0) {
    count = 0;
    return paramErr;
  }
  long moved = count;
  const OSErr err = FSRead(fForkRefNum, &moved, buffer);
  count = static_cast<SInt32>(std::max(moved, 0L));
  return err;
}
