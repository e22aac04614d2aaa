#pragma once
// A folder's surface maps (TMipMappedTiledImage), kept sorted by key and looked up by it.
// A folder scan adds every single image file and every tiled image folder; with sub-folder
// scanning a folder without a level list of its own is a group folder G, each of whose
// sub-folders S is an image keyed "G/S" (a body keeping its surfaces in a folder named like
// the body). The cache evicts nothing: tile textures are reclaimed by the texture garbage
// collector, which unloads and reloads them on demand.

#include <memory>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"

class TMipMappedTiledImage;
class TOpenGLTexture;

class TMipMappedTiledImageCache {
 public:
  TMipMappedTiledImageCache();
  ~TMipMappedTiledImageCache();
  TMipMappedTiledImageCache(const TMipMappedTiledImageCache&) = delete;
  TMipMappedTiledImageCache& operator=(const TMipMappedTiledImageCache&) = delete;

  // The image of that key (bytes compared exactly), or null.
  TMipMappedTiledImage* GetImage(const LStr255& key) const;
  // Tile (1, 1) of the image's single-tile level for an on-screen size, or null.
  TOpenGLTexture* LoadSingleTexture(const LStr255& key, double scale);
  // Adds the images of a folder (the first folder given becomes the cache's own).
  void AddImages(const LFile& folder, bool loadAll, bool scanSubfolders);
  // False when the folder is a tiled image folder of its own; otherwise adds its
  // sub-folders as images of the group and answers true.
  bool ScanForMultipleMipMapVersions(const LFile& folder, bool loadAll);
  // Copies a file into the cache's folder under a name and adds it; false when the copy
  // fails.
  bool AddImageFromFile(const LFile& source, const LStr255& name);
  // Writes the clipboard's picture into the cache's folder under a name (a PNG file) and
  // adds it, replacing the image of that name; false when the clipboard holds no picture.
  bool AddImageFromClipboard(const LStr255& name);
  // Deletes a single-file image and its file; images of several levels are kept.
  void DeleteImage(const LStr255& key);
  // Deletes the image of that name, if any; `out` = the cache's folder plus the name.
  void DeleteImageGetFile(const LStr255& name, LFile& out);

  void RemoveAll();
  std::size_t CountImages() const { return fImages.size(); }
  // The images in key order.
  const std::vector<std::unique_ptr<TMipMappedTiledImage>>& GetImages() const { return fImages; }
  const LFile& GetFolder() const { return fFolder; }

 private:
  void Add(std::unique_ptr<TMipMappedTiledImage> image);
  void Sort();

  std::vector<std::unique_ptr<TMipMappedTiledImage>> fImages;  // sorted by key
  LFile fFolder;
  bool fFolderSet = false;
};
