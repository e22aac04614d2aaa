#pragma once
// The texture cache of a catalogue's object pictures. The caches themselves live with the
// horizon's pictures, which lie above the catalogue layers: the application installs their
// maker at start-up, and each catalogue handler makes its two caches with it on first use.
// Without a maker a catalogue has no caches, and its objects show no pictures of their own.

#include <memory>

#include "platform/MacTypes.h"

class TCustomLH;
class TOpenGLTexture;

class TObjectPictureCache {
 public:
  virtual ~TObjectPictureCache();
  // The texture of a key: on first asking, the handler's BuildLFileFromKey (key, a file,
  // create, data, the cache's flag byte) names its file, which is then loaded once. Null
  // when the key has no picture (remembered).
  virtual TOpenGLTexture* LoadTextureByKey(UInt32 key, UInt8 create, UInt8 flags, void* data) = 0;

  // Makes the cache of a handler with its flag byte; null: none.
  static std::unique_ptr<TObjectPictureCache> (*sMake)(TCustomLH* handler, UInt8 flag);
};
