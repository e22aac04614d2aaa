/*
 * Adds two bytes after the meta-chunked header: the first is taken into the flag on reading, and
 * both go out as zero on writing.
 */
#include "layers/stars/HubbleHeader.h"

#include "foundation/files/LStream.h"

HubbleHeader::HubbleHeader() { fFileType = kFileType; }

HubbleHeader::HubbleHeader(LStream* stream) : MetaChunkedHeader(stream) {
  // Zero-filled first, so a null stream leaves the flag at 0.
  unsigned char bytes[2] = {};
  if (stream != nullptr) stream->ReadData(bytes, 2);
  fFlag = bytes[0];
}

HubbleHeader::~HubbleHeader() = default;

void HubbleHeader::WriteSelf(LStream* stream) {
  MetaChunkedHeader::WriteSelf(stream);
  const unsigned char zeros[2] = {0, 0};
  stream->WriteBlock(zeros, 2);
}
