/*
 * Reads a byte range of a file's open data fork into an owned handle on the first LoadData that
 * succeeds; later calls return at once.
 */
#include "foundation/files/TFileHandleStream.h"

#include <utility>

#include "foundation/files/FileManager.h"
#include "foundation/files/LFile.h"
#include "platform/Handles.h"
#include "platform/LException.h"

TFileHandleStream::TFileHandleStream(const LFile* file, SInt32 offset, SInt32 length)
    : fFile(file), fOffset(offset), fLength(length) {}

// The source gives up its block and loaded flag, so that only one object disposes of the handle.
TFileHandleStream::TFileHandleStream(TFileHandleStream&& other) noexcept
    : fData(std::exchange(other.fData, nullptr)),
      fFile(other.fFile),
      fOffset(other.fOffset),
      fLength(other.fLength),
      fLoaded(std::exchange(other.fLoaded, UInt8(false))) {}

TFileHandleStream::~TFileHandleStream() { DisposeHandle(fData); }

void TFileHandleStream::LoadData(unsigned char& loaded) {
  loaded = fLoaded;
  if (fData != nullptr && fLoaded) return;
  // A block left by a read that threw is reused: fLoaded is set only after a full read.
  if (fData == nullptr) {
    fData = NewHandle(fLength);
    if (fData == nullptr) Throw_(err_NilPointer);
  }
  if (fFile == nullptr) Throw_(rfNumErr);
  const SInt16 fork = fFile->GetDataForkRefNum();
  ThrowIfOSErr_(SetFPos(fork, fsFromStart, fOffset));
  long count = fLength;
  ThrowIfOSErr_(FSRead(fork, &count, *fData));
  fLoaded = true;
  loaded = true;
}
