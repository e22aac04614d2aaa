#pragma once
// Every texture of the all-sky image: the six level-1 faces, loaded once at start-up, and the
// finer tiles the view requests, loaded one a drawing pass. A tile that is not ready draws
// with the nearest coarser tile held (its substitute).
//
// Tile names have 10 characters on the template "C01F0T0000": "C", the tiles per side in two
// digits, "F", the face digit, "T", x and y in two digits each (C08F3T0507: face 3 at 8 tiles
// per side, column 5, row 7). Only 0..19 can be written. A tile's file is the name, "." and
// the tile extension, in the folder "/<root>/C<two digits of n>" of the data folder.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/MacTypes.h"

class LStr255;
class TAllSkyImageTexture;
class TPlanetSituation;
class TScene;

class TAllSkyImageTextureManager {
 public:
  TAllSkyImageTextureManager();
  ~TAllSkyImageTextureManager();
  TAllSkyImageTextureManager(const TAllSkyImageTextureManager&) = delete;
  TAllSkyImageTextureManager& operator=(const TAllSkyImageTextureManager&) = delete;

  // Writes the tile name into sTextureFileName and returns it (shared: copy to keep it).
  static char* GetTextureFileName(int tilesPerSide, int face, int x, int y);
  // The application's initialisation copies the template "C01F0T0000" here.
  static char sTextureFileName[16];
  // Returned for names neither map holds; never loaded, identifier 0.
  static TAllSkyImageTexture& NullTexture();

  // The tile's texture (level-1 faces first, then finer tiles) with its last use set to now;
  // the null texture when neither holds the name. Never null.
  TAllSkyImageTexture* GetTexture(const char* name);
  // Requests a tile in the drawing pass `drawSerial` (the scene's draw serial number).
  void AddPendingTexture(SInt32 drawSerial, int tilesPerSide, int face, int x, int y);
  void AddPendingTexture(TScene* scene, int tilesPerSide, int face, int x, int y);
  // The texture's substitute: the nearest coarser tile held, loaded or not.
  void FindAlternateTexture(TAllSkyImageTexture* texture);

  void MarkInUse(const char* name) { fInUseNames[name] = 0; }
  void ClearInUse() { fInUseNames.clear(); }
  const std::map<std::string, SInt32>& GetInUseNames() const { return fInUseNames; }
  const std::map<std::string, SInt32>& GetPendingLoads() const { return fPendingLoads; }
  const std::map<std::string, TAllSkyImageTexture*>& GetLoadedTiles() const { return fLoadedTiles; }
  const std::map<std::string, TAllSkyImageTexture*>& GetPermanentTiles() const { return fPermanentTiles; }
  // Loads the six level-1 faces that exist in the data folder (at the default option set's
  // quality); none fades in.
  void LoadPermanentTextures();
  // Loads one tile's file into the texture at the texture quality (1 to 3); false, with the
  // texture unchanged, when the file is missing or unreadable.
  bool DoLoadTexture(const char* name, TAllSkyImageTexture* texture, bool permanent, UInt32 quality);
  // Loads at most one requested tile: the first, in name order, that was not requested in
  // this drawing pass (`drawSerial`) and is not held off; when the last pending tile is in,
  // the batch fades in together through the situation (at once with show at once set).
  void LoadPendingTextures(SInt32 drawSerial, TPlanetSituation* situation, UInt32 quality);
  // Forgets every request and deletes the textures that have no image (they may be
  // requested again).
  void PurgePendingLoads();
  // The pending loads, and the progress text (empty without loads, or while the loads are
  // held off for more than one more pass).
  SInt32 GetNumTextureLoadsPending(SInt32 drawSerial, LStr255& text) const;
  // The decode divisor of a tile at the quality: 4, 2 or 1 for qualities 1, 2, 3 (2 for a
  // level-1 face at 3), 0 (full size) for any other quality.
  static float LoadReduction(UInt32 quality, bool permanent);
  // Enters a level-1 face (owned from then on; tests and the start-up load).
  void AddPermanentTexture(TAllSkyImageTexture* texture);

  // The level folder path under the data folder: "/<root>/C01" (the level digits change per
  // tile). False, with nothing changed, when the path would not fit its 31 characters.
  bool SetImageRootDirectory(const char* root);
  const char* GetFolderPath() const { return fFolderPath; }
  // False, with nothing changed, for an extension over 10 characters.
  bool SetTileExtension(const char* extension);
  const char* GetTileExtension() const { return fTileExtension; }

  std::uint8_t fLoadingSuspended = 0;
  std::uint8_t fShowAtOnce = 0;
  SInt32 fHoldOffSerial = 0;
  std::uint8_t fNoNewRequests = 0;

 private:
  // Removes a texture of the loaded tiles: no substitute points to it any more.
  void RemoveLoadedTexture(std::map<std::string, TAllSkyImageTexture*>::iterator it);

  std::map<std::string, SInt32> fInUseNames;
  std::map<std::string, TAllSkyImageTexture*> fLoadedTiles;     // owned
  std::map<std::string, TAllSkyImageTexture*> fPermanentTiles;  // owned
  char fFolderPath[32] = {};
  std::map<std::string, SInt32> fPendingLoads;
  std::vector<TAllSkyImageTexture*> fRecentlyLoaded;  // not owned
  char fTileExtension[11] = {};
};
