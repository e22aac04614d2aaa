#pragma once
// What a texture cache asks to turn a key into an image file.

#include "platform/MacTypes.h"

class LFile;

class TFileBuiderMixin {
 public:
  virtual ~TFileBuiderMixin() = default;
  // 0 when the out file names the image of the key.
  virtual SInt32 BuildLFileFromKey(UInt32 key, LFile& outFile, UInt8 flag, void* data, UInt8 cacheFlag) = 0;
};
