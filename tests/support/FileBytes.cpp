/*
 * Hands LFile paths and LHandleStream contents to tests as plain standard types.
 */
#include "tests/support/FileBytes.h"

#include "foundation/files/LFile.h"
#include "foundation/files/LHandleStream.h"

namespace testsupport {

std::string PathOf(const LFile& file) {
  std::string path;
  file.GetFileSystemPath(path);
  return path;
}

std::vector<unsigned char> StreamBytes(LHandleStream& stream) {
  const SInt32 length = stream.GetLength();
  std::vector<unsigned char> bytes(static_cast<std::size_t>(length));
  // Rewound first, since the marker may stand anywhere when the caller hands the stream over.
  stream.SetMarker(0, streamFrom_Start);
  if (length > 0) stream.ReadBlock(bytes.data(), length);
  stream.SetMarker(0, streamFrom_Start);
  return bytes;
}

}  // namespace testsupport
