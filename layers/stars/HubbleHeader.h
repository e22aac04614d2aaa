#pragma once
// The header of a guide-star catalogue file (file type 7): the meta-chunked header, then a
// flag byte that is kept and nothing reads, then a byte that is read and dropped.

#include "layers/MetaChunkedHeader.h"

class HubbleHeader : public MetaChunkedHeader {
 public:
  static constexpr SInt32 kLength = MetaChunkedHeader::kLength + 2;
  static constexpr UInt8 kFileType = 7;

  HubbleHeader();
  explicit HubbleHeader(LStream* stream);
  ~HubbleHeader() override;

  // The meta-chunked header, then two zero bytes whatever the flag holds.
  void WriteSelf(LStream* stream) override;

  UInt8 fFlag = 0;
};
