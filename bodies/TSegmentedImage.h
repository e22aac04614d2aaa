#pragma once
// One resolution level of a tiled surface map: a grid of columns by rows of tile files, each
// loaded as its own texture the first time it is asked for. A level of one tile is a single
// image file; a tiled level is a folder holding the files "<level name>_<n><extension>",
// n = (row - 1) x columns + column, counting row by row from the top-left tile.
//
// The bodies model names the texture type but never makes one: the drawing side installs
// the maker (TPlanetServices::NewTileTexture). Main thread only.

#include <string>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

class TOpenGLTexture;

// Stored in a level's tile table in place of a texture when the tile's file is missing (or
// unreadable): never dereferenced, and the file is not looked for again.
extern TOpenGLTexture* const kNoTextureAvailPtr;

class TSegmentedImage {
 public:
  // Builds the level from its file (the image file, or the folder of its tiles) and its
  // descriptor "first scale, scale limit, mipmaps, columns, rows, tile extension" (read
  // only when longer than 3 characters; an empty field keeps its default). A one-tile
  // level whose file does not exist takes a file of that name with an image extension.
  // With loadAll every tile is loaded at once.
  TSegmentedImage(const LFile& file, const LStr255& descriptor, bool loadAll);
  ~TSegmentedImage();
  TSegmentedImage(const TSegmentedImage&) = delete;
  TSegmentedImage& operator=(const TSegmentedImage&) = delete;

  // Columns and rows of at least 1 and at most kMostTilesAcross: a descriptor outside that
  // leaves the level unusable (its image keeps no levels), so no tile table is sized from a
  // damaged count.
  static constexpr long kMostTilesAcross = 1024;
  bool IsUsable() const {
    return fColumns >= 1 && fRows >= 1 && fColumns <= kMostTilesAcross && fRows <= kMostTilesAcross;
  }

  // The texture of tile (column, row), both 1-based, or null when its file is missing or
  // the tile lies outside the grid.
  TOpenGLTexture* LoadImage(long column, long row, bool async);
  // The file of a tile: noErr and `out` set when it exists, fnfErr when it does not.
  OSErr MakeFile(long column, long row, LFile& out) const;
  // The chunks of a surface grid of chunksAcross x chunksDown that one tile covers, and
  // the texture step per chunk.
  void SetChunkerSize(long chunksAcross, long chunksDown);

  SInt32 GetColumns() const { return fColumns; }
  SInt32 GetRows() const { return fRows; }
  double GetFirstScale() const { return fFirstScale; }
  double GetScaleLimit() const { return fScaleLimit; }
  bool GetMipmaps() const { return fMipmaps != 0; }
  const LFile& GetFile() const { return fFile; }
  const LStr255& GetTileExtension() const { return fTileExtension; }
  bool IsSingleTile() const { return fColumns == 1 && fRows == 1; }

  SInt32 fChunksPerTileAcross = 1;
  SInt32 fChunksPerTileDown = 1;
  double fTextureStepAcross = 1.0;  // 1 / fChunksPerTileAcross
  double fTextureStepDown = 1.0;

 private:
  void ParseDescriptor(const LStr255& descriptor);

  std::vector<TOpenGLTexture*> fTiles;  // row-major, null until looked for
  SInt32 fTileWidth = 0;                 // pixels of the first tile read; 0 before
  SInt32 fTileHeight = 0;
  SInt32 fColumns = 1;
  SInt32 fRows = 1;
  double fFirstScale = 0.0;
  double fScaleLimit = 0.0;
  UInt8 fMipmaps = 1;
  LFile fFile;
  LStr255 fTileExtension;
};
