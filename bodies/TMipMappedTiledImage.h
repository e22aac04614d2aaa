#pragma once
// A named surface map kept at several resolution levels (TSegmentedImage), ordered by the
// on-screen size up to which each level serves. Made from a single image file (one level
// of one tile) or from a tiled image folder N holding the level list "N<suffix>" (a value
// list: keys N0, N1, ... counting from 0 without gaps, each value a level descriptor) and
// the items N0, N1, ... of the levels. An image inside a group folder G is named G with the
// sub-name of its own folder, and its list and items are named after G.

#include <memory>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"

class TSegmentedImage;

class TMipMappedTiledImage {
 public:
  // The highest level position (1-based) the user allows: the planets layer installs its
  // surface-detail preference; 8 without it.
  using HighestLevelSource = SInt32 (*)();
  static HighestLevelSource sHighestAllowedLevel;

  TMipMappedTiledImage(const LFile& file, bool isFolder, bool loadAll, const LStr255* groupName);
  ~TMipMappedTiledImage();
  TMipMappedTiledImage(const TMipMappedTiledImage&) = delete;
  TMipMappedTiledImage& operator=(const TMipMappedTiledImage&) = delete;

  // The level for an on-screen size in pixels: the first whose scale limit is above it;
  // with singleTileOnly (or without OpenGL) never a level of several tiles. Null without
  // levels (or when only tiled levels would do).
  TSegmentedImage* GetSegmentedImage(float scale, bool singleTileOnly) const;
  // This image's level of the same grid and scale values as `level` (a companion map's
  // level matching the surface map's), or null.
  TSegmentedImage* GetLikeSegmentedImage(const TSegmentedImage* level) const;
  // The file of the first tile of the single-tile level for scale 700; fnfErr without one.
  OSErr GetFile(LFile& out) const;

  // "name" or "name/sub-name".
  LStr255 GetKey() const;
  const LStr255& GetName() const { return fName; }
  const LStr255& GetSubName() const { return fSubName; }
  std::size_t CountLevels() const { return fLevels.size(); }
  TSegmentedImage* GetLevel(std::size_t index) const { return fLevels[index].get(); }

  // The name of a tiled image folder's level list, for a base name N.
  static LStr255 LevelListName(const LStr255& baseName);

 private:
  void ReadLevels(const LFile& folder, const LStr255& baseName, bool loadAll);

  LStr255 fName;
  LStr255 fSubName;
  std::vector<std::unique_ptr<TSegmentedImage>> fLevels;  // ascending scale limit
};
