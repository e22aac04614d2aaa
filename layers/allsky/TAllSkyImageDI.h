#pragma once
// The all-sky image's data: which tiles of the cube pyramid (layers/allsky/TCubeFaceTile.h) a
// view needs at the current level of detail, and where each sky direction falls on the
// faces. Owned by the all-sky handler, initialised once at start-up; the layer sets the level
// each frame.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "layers/allsky/TCubeFaceTile.h"
#include "platform/MacTypes.h"

class TAllSkyImageTextureManager;
class TProjector;
class TScene;
struct VRect;

class TAllSkyImageDI {
 public:
  static constexpr int kLevelCount = 5;  // 1, 2, 4, 8 and 16 tiles per side

  TAllSkyImageDI();
  ~TAllSkyImageDI();
  TAllSkyImageDI(const TAllSkyImageDI&) = delete;
  TAllSkyImageDI& operator=(const TAllSkyImageDI&) = delete;

  // Makes the texture manager and loads the six level-1 faces.
  void Initialize();
  TAllSkyImageTextureManager* GetTextureManager() const { return fTextureManager.get(); }
  // Gives the data interface a manager of the caller's (tests); owned from then on.
  void SetTextureManager(std::unique_ptr<TAllSkyImageTextureManager> manager);

  // Face, tile and texture coordinates of the point's J2000 position at the current tiles
  // per side. A point on a face's right or bottom edge (u or v of 1) belongs to the last
  // tile of that row or column.
  void CalculateCubeFaceAndTextureCoordinates(TCubeFacePoint& point) const;
  // The tile and texture point of face point (u, v) at n tiles per side, as above.
  static void PlaceOnTile(int tilesPerSide, double u, double v, TCubeFacePoint& point);
  // Replaces the map's contents with the tiles the view needs at the current level, keyed
  // by their keys, and requests their textures. The scene's projector gives the gaze and
  // the window positions; `view` is in window coordinates.
  void CalculateVisibleTiles(TScene* scene, const VRect& view, std::map<std::string, TCubeFaceTile>& tiles);
  // The same with the projector and draw serial given (no scene needed).
  void CalculateVisibleTiles(TProjector& projector, SInt32 drawSerial, const VRect& view,
                             std::map<std::string, TCubeFaceTile>& tiles);
  // The tile's eight neighbours, stored under their keys.
  static void AddAdjacentTiles(std::map<std::string, TCubeFaceTile>& tiles, const TCubeFaceTile& tile);
  // Each point's texture at the current tiles per side; the tiles used are marked in use.
  void GetCubeFaceTextures(std::vector<TCubeFacePoint*>& points);

  // The level thresholds from the options' resolution setting (20..120).
  void SetMinPixelResolution(SInt32 resolution);
  // The level index a view of `radiansPerPixel` needs under the current thresholds.
  int LevelIndexForResolution(double radiansPerPixel) const;
  double GetMinResolution(int index) const { return fMinResolutions[std::size_t(index)]; }

  void SetLevelIndex(int index);
  int GetLevelIndex() const { return fLevelIndex; }
  int GetTilesPerSide() const { return fTilesPerSide; }
  // Whether the level draws through the layer's 3D-perspective path (from
  // sOrtho2DCutoffLevel on, which the handler sets: 5 in dome editions, else 2).
  bool Using3DPerspective() const { return fLevelIndex >= sOrtho2DCutoffLevel; }
  static SInt32 sOrtho2DCutoffLevel;

  // The folder of the tiles under the data folder and their extension, from the handler's
  // settings.
  void SetRootFolder(const std::string& root) { fRootFolder = root; }
  const std::string& GetRootFolder() const { return fRootFolder; }
  void SetTileExtension(const std::string& extension) { fTileExtension = extension; }
  const std::string& GetTileExtension() const { return fTileExtension; }
  // Whether the root folder exists in the data folder (looked up once).
  bool AllSkyImageFolderExists();

 private:
  std::unique_ptr<TAllSkyImageTextureManager> fTextureManager;
  SInt32 fLevelIndex = 0;
  SInt32 fTilesPerSide = 1;
  // Radians per pixel: 200, 100, 50, 25, 12.5 and 6.25 seconds of arc.
  std::array<double, 6> fBaseResolutions{0.000969627, 0.000484814, 0.000242407, 0.000121203, 6.06017e-5, 3.03009e-5};
  std::array<double, kLevelCount> fMinResolutions{};
  std::string fRootFolder;
  std::string fTileExtension = "CVI";
  UInt8 fFolderLookedUp = 0;
  UInt8 fFolderExists = 0;
};
