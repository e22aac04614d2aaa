#pragma once
// Bulk data that stays in a file until it is needed: a byte range of an open data fork,
// loaded once into a block of its own. Not a stream; the bodies that carry large tables
// hold their data this way.

#include "platform/MacTypes.h"

class LFile;

struct TFileHandleStream {
  // The range `length` bytes at `offset` (bytes from the fork's start) of the file's fork.
  // The file is not owned and must keep its fork open while data is loaded.
  TFileHandleStream(const LFile* file, SInt32 offset, SInt32 length);
  TFileHandleStream(TFileHandleStream&& other) noexcept;
  TFileHandleStream(const TFileHandleStream&) = delete;
  TFileHandleStream& operator=(const TFileHandleStream&) = delete;
  ~TFileHandleStream();

  // Reads the range into fData unless that was done already; `loaded` is true after it.
  // Throws 'nilP' when the block cannot be made and the file manager's status when the
  // range cannot be read in full (eofErr for a range past the end of the fork).
  void LoadData(unsigned char& loaded);

  Handle fData = nullptr;
  const LFile* fFile = nullptr;
  SInt32 fOffset = 0;
  SInt32 fLength = 0;
  UInt8 fLoaded = false;
};
