/*
 * Wraps a TTextureCache for a catalogue handler's object pictures. A load goes from
 * LoadTextureByKey into fCache, which comes back through BuildLFileFromKey to learn the file, and
 * from there to the handler. Installing only registers MakeCache as a function pointer; no cache
 * is made until it is called.
 */
#include "app/StartUpDeepSkyPictures.h"

#include <memory>

#include "horizon/TFileBuiderMixin.h"
#include "horizon/TTextureCache.h"
#include "layers/deep_sky/custom/TCustomLH.h"
#include "layers/deep_sky/custom/TObjectPictureCache.h"

namespace {

// One cache of a catalogue: the handler names the file of each key.
class TDeepSkyPictureCache : public TObjectPictureCache, private TFileBuiderMixin {
 public:
  TDeepSkyPictureCache(TCustomLH* handler, UInt8 flag) : fHandler(handler) {
    // fCache calls back into this object, so the object must stay at one address.
    fCache.SetFileMakerObject(this);
    fCache.SetCacheFlag(flag);
  }
  TOpenGLTexture* LoadTextureByKey(UInt32 key, UInt8 create, UInt8, void* data) override {
    return fCache.LoadTextureByKey(key, nullptr, create, 0, data);
  }

 private:
  SInt32 BuildLFileFromKey(UInt32 key, LFile& file, UInt8 create, void* data, UInt8 cacheFlag) override {
    return fHandler->BuildLFileFromKey(key, file, create, data, cacheFlag);
  }

  TCustomLH* fHandler;  // not owned; owns this cache
  TTextureCache fCache;
};

std::unique_ptr<TObjectPictureCache> MakeCache(TCustomLH* handler, UInt8 flag) {
  return std::make_unique<TDeepSkyPictureCache>(handler, flag);
}

}  // namespace

void InstallDeepSkyPictureCaches() { TObjectPictureCache::sMake = &MakeCache; }
