#pragma once
// A file whose open data fork is the stream: the marker and the length are the fork's
// position and size, kept by the file system. Opening and closing belong to the file.
//
// Transfers answer the file manager's status (eofErr, -39, for a short read) with the
// count set to the bytes moved; positioning and length errors throw LException.

#include "foundation/files/LFile.h"
#include "foundation/files/LStream.h"

class LFileStream : public LFile, public LStream {
 public:
  LFileStream();
  // A copy of the file object; creates nothing and opens nothing.
  explicit LFileStream(const LFile& file);
  explicit LFileStream(const FSSpec& fsSpec);
  LFileStream(const LFileStream&) = delete;
  LFileStream& operator=(const LFileStream&) = delete;
  ~LFileStream() override;  // closes the fork

  // From the end the offset is added to the fork's size (the file manager's rule).
  void SetMarker(SInt32 offset, EStreamFrom from) override;
  SInt32 GetMarker() const override;
  void SetLength(SInt32 length) override;
  SInt32 GetLength() const override;

  ExceptionCode PutBytes(const void* buffer, SInt32& count) override;
  ExceptionCode GetBytes(void* buffer, SInt32& count) override;
};
