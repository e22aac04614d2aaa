/*
 * Finds textures by a linear search over the keys and asks the file maker only for a key not yet
 * listed. On a hit, flag and data play no part; only the darkening can cause another load.
 */
#include "horizon/TTextureCache.h"

#include "foundation/files/LFile.h"
#include "horizon/TFileBuiderMixin.h"
#include "render/TOpenGLTexture.h"

TTextureCache::TTextureCache() = default;
TTextureCache::~TTextureCache() = default;

TOpenGLTexture* TTextureCache::LoadTextureByKey(UInt32 key, void*, UInt8 flag, UInt8 darkening, void* data) {
  for (Entry& entry : fEntries) {
    if (entry.key != key) continue;
    if (!entry.texture) return nullptr;
    // Loaded again only when it is not loaded, or was loaded with another darkening.
    entry.texture->fRequestedDimming = darkening;
    if (!entry.texture->IsLoaded() || entry.texture->fLoadedDimming != darkening) entry.texture->Load(false);
    return entry.texture.get();
  }
  Entry entry{key, nullptr};
  if (fFileMaker != nullptr) {
    LFile file;
    if (fFileMaker->BuildLFileFromKey(key, file, flag, data, fCacheFlag) == 0 && !file.IsPathEmpty()) {
      auto texture = std::make_unique<TOpenGLTexture>();
      texture->fRequestedDimming = darkening;
      // Counted before the outcome is known, so a failed load counts too.
      ++fLoads;
      if (texture->Load(file, false)) entry.texture = std::move(texture);
    }
  }
  // Stored even without a texture, which is how a failure is remembered. Growing the vector moves
  // the entries but not the textures, so pointers handed out earlier stay valid.
  fEntries.push_back(std::move(entry));
  return fEntries.back().texture.get();
}
