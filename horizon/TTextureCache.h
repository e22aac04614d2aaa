#pragma once
// Loads each image once by a 32-bit key and keeps its texture for the rest of the program;
// a file maker turns a key into an image file. A key whose image could not be had answers
// null from then on, without asking the file maker again.

#include <memory>
#include <vector>

#include "platform/MacTypes.h"

class TFileBuiderMixin;
class TOpenGLTexture;

class TTextureCache {
 public:
  TTextureCache();
  virtual ~TTextureCache();
  TTextureCache(const TTextureCache&) = delete;
  TTextureCache& operator=(const TTextureCache&) = delete;

  void SetFileMakerObject(TFileBuiderMixin* maker) { fFileMaker = maker; }
  // The flag byte handed to the file maker with every key.
  void SetCacheFlag(UInt8 flag) { fCacheFlag = flag; }
  // The texture of the key (darkening: what is subtracted from every channel after
  // loading); null when its image could not be named or loaded.
  TOpenGLTexture* LoadTextureByKey(UInt32 key, void* pixelMap, UInt8 flag, UInt8 darkening, void* data);

  // Images loaded from files so far (each key at most once).
  long GetLoadCount() const { return fLoads; }
  long CountEntries() const { return long(fEntries.size()); }

 private:
  struct Entry {
    UInt32 key;
    std::unique_ptr<TOpenGLTexture> texture;  // none: the key's image could not be had
  };
  UInt8 fCacheFlag = 0;
  std::vector<Entry> fEntries;  // in the order of first request
  TFileBuiderMixin* fFileMaker = nullptr;  // not owned
  long fLoads = 0;
};
