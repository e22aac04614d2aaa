#pragma once
// A photograph of (part of) the horizon drawn as a band on the sky sphere around the
// observer, described by a small value-list text file (the keys of string list 10161): the
// image file in the list's folder, the band's centre, axis and extent (degrees) in its
// coordinate system, its brightness and the distances of its bottom and top edges (km).
//
// The first plot finds the image, cuts it into square power-of-two tiles (or reads them
// back from the tile cache "<image>_Cache" made at an earlier run, or from a pre-cut tile
// folder) and makes one chunk of each tile, side by side along the band. Images, tile caches
// and descriptions are outside input: an image name holding a folder or ".." is refused, a
// cached tile of the wrong length is never uploaded (the cache is cut again from the
// image), the tile count of a tile description is bounded by the tiles present, and a
// damaged image fails this panorama alone.

#include <memory>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

class CRGBColor;
class TOpenGLDrawer;
class TOpenGLTexture;
class TPanoramaChunk;
class TProjector;
class TScene;
class TScreenEnvironment;
class TTexture;
class TUITexture;
class TValueList;

// The description keys (string list 10161), the tile folder suffix and tile description.
constexpr SInt16 kPanoramaDescriptionStrings = 10161;
enum : SInt16 {
  kPanoramaImageKey = 1,
  kPanoramaCentreLongitudeKey = 2,
  kPanoramaCentreLatitudeKey = 3,
  kPanoramaAxisLongitudeKey = 4,
  kPanoramaAxisLatitudeKey = 5,
  kPanoramaHorizontalExtentKey = 6,
  kPanoramaVerticalExtentKey = 7,
  kPanoramaCoordinateSystemKey = 8,
  kPanoramaBlendStateKey = 9,
  kPanoramaNameKey = 10,
  kPanoramaBrightnessKey = 11,
  kPanoramaNearKey = 12,
  kPanoramaFarKey = 13,
  kPanoramaFlag14Key = 14,
  kPanoramaColourKey = 15,
  kPanoramaIgnoredKey = 16,
  kPanoramaAnimatedKey = 17,
  kPanoramaTileFolderSuffixItem = 18,
  kPanoramaTileDescriptionItem = 19,
};

class TPanorama {
 public:
  static constexpr SInt16 kNotLookedUp = -1234;

  TPanorama(TValueList* description, const LStr255& folderName);
  virtual ~TPanorama();
  TPanorama(const TPanorama&) = delete;
  TPanorama& operator=(const TPanorama&) = delete;

  // scene, clip rectangle (window), brightness offset and factor, the list's folder, the
  // observer's offset from the band's centre (AU, or null), tint (null: white), whether to
  // blend additively whatever the description says, whether to draw a skirt of ground below
  // the picture, and whether the picture is opaque ground (its pixels of at least half
  // opacity hide the sky whole; only its softer edges blend). True when drawn.
  virtual bool PlotImage(TScene* scene, const FRect& clip, double brightnessOffset, double brightnessFactor,
                         const LStr255& folderName, const TCartesian* offset, const CRGBColor* tint, bool forceBlend,
                         bool skirt, bool opaqueGround = false);
  // Forgets textures, chunks and the image's look-up: the next plot starts again.
  virtual void ValuesChanged();

  void UseDefaults();
  void ReadFromValueList(TValueList* description, const LStr255& folderName);
  void SetImageCentreRA(double degrees);
  void GetNameForDisplay(LStr255& outName) const;
  // The name when it has at least two characters, else the image file name.
  const LStr255& GetLookupName() const;

  // ---- images (TPanoramaImage.cpp)
  // Loads the chunks once; true when the panorama can be drawn.
  bool ConfirmTextureMap(TScreenEnvironment* environment, const LStr255& folderName);
  void DiceAndLoadPanorama(TOpenGLDrawer* drawer);
  // Whether an image file name names a file of the list's folder itself (no folder part, no
  // "..").
  static bool IsPlainFileName(const LStr255& name);

  // ---- thumbnails (TPanoramaThumbnails.cpp)
  // The thumbnail's file name: the image's name with its extension (from the last ".")
  // replaced by ".png", or ".png" appended to a name without ".".
  static void MakeThumbnailFileName(const LStr255& imageFileName, LStr255& outThumbnailName);
  // The thumbnail (256 x 64, PNG, in the list's thumbnails folder) of the list's image of
  // that name: the error of looking the image up (-43 also for a name holding a folder or
  // ".."), -1 when it cannot be loaded, else 0 (whether or not the thumbnail could be saved).
  static OSErr CreateThumbnail(SInt32 listIndex, const LStr255& imageFileName);
  // The thumbnail of the panorama at that reference of the horizon's list of that index
  // (-1 means 1); -43 without the list.
  static OSErr CreateThumbnailForReference(SInt32 listIndex, long reference);
  // Loads the image's thumbnail into the texture, making it first when it is missing; the
  // texture stays empty when there is none. True when loaded.
  static bool GetPanoramaThumbnailForFileName(SInt32 listIndex, const LStr255& imageFileName, TTexture* texture);
  // The same into a texture of the user interface, which the views of the thumbnails draw.
  static bool GetPanoramaThumbnailForFileName(SInt32 listIndex, const LStr255& imageFileName, TUITexture* texture);
  // The thumbnail file of the image, made first when it is missing; false when there is none.
  static bool FindThumbnailFile(SInt32 listIndex, const LStr255& imageFileName, LFile& outThumbnail);
  static constexpr SInt16 kThumbnailWidth = 256;
  static constexpr SInt16 kThumbnailHeight = 64;

  // ---- geometry (TPanoramaPlot.cpp)
  void CalculateChunkPoints();
  void CalculateWindowPoints(TProjector* projector, const TCartesian* offset);
  // The subdivision depth for chunks of this angle (radians) at this scale: halved while
  // above 70 pixels, 4 to 7 levels.
  static int LevelCount(double chunkAngleRadians, double pixelsPerRadian);
  // Plots the chunks through a projector into the drawer (null: counts only); answers the
  // quads that reached the drawing step.
  long PlotChunks(TProjector* projector, const FRect& clip, TOpenGLDrawer* drawer, const TCartesian* offset,
                  bool skirt);

  // ---- fields
  LStr255 fName;
  LStr255 fImageFileName{"noPicture.pct"};
  SInt32 fBlendState = 5;
  double fCentreLongitude = 0.0;  // degrees
  double fCentreLatitude = 0.0;
  SInt32 fCoordinateSystem = 1;
  double fAxisLongitude = 0.0;
  double fAxisLatitude = 90.0;
  double fHorizontalExtent = 360.0;
  double fVerticalExtent = 20.0;
  double fBrightness = 1.0;
  double fFarDistance = 3.0;   // km
  double fNearDistance = 0.1;  // km
  std::vector<std::unique_ptr<TPanoramaChunk>> fChunks;
  TOpenGLTexture* fSharedTexture = nullptr;
  LFile fImageFile;
  SInt16 fImageStatus = kNotLookedUp;
  bool fLoaded = false;
  bool fLoadAttempted = false;
  TCartesian fAxis{0.0, 0.0, 1.0};
  double fChunkAngle = 0.0;  // radians
  bool fFlag14 = false;
  RGBColor fColour{0, 17476, 0};
  bool fHasColour = false;
  bool fAnimated = false;
  float fTextureWindow[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  bool fRecalculate = false;
  // How the last load went: tiles cut from the image, read from the cache or the tile folder.
  enum class Source { kNone, kCut, kCache, kTileFolder };
  Source fLoadedFrom = Source::kNone;
  long fLastQuads = 0;  // quads drawn by the last plot
  SInt32 fDicedSide = 0;  // pixels: the side of the tiles cut or read from the cache

 private:
  // Cuts the image into tiles (a fresh cache), or reads the cache; throws on failure.
  void LoadFromImage(TOpenGLDrawer* drawer, const std::string& imagePath, const std::string& tileFolder,
                     const std::string& tileDescription);
  bool LoadTileFolder(const std::string& tileFolder, const std::string& tileDescription);
};
