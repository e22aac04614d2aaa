#pragma once
// The all-sky image's layer in a situation (drawing order 2100, between the panoramas and the
// continent outlines). Each frame it decides whether the image shows (daylight, zoom,
// distance from the Sun), picks the level of detail from the view's scale, holds a finer
// level back until its tiles had time to load and then cross-fades to it, and draws each
// pass through one of three paths: the shader program over the whole view (the coarse
// levels with shaders on), a grid of window points mapped back to the sky (the coarse levels
// without shaders), or the cube of tiles seen in perspective (the fine levels).

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bodies/TFadingBoolean.h"
#include "foundation/geometry/VRect.h"
#include "layers/TLayer.h"
#include "layers/allsky/TCubeFaceTile.h"
#include "render/TOpenGLColour.h"

class TAllSkyImageDI;
class TAllSkyImageLH;
class TAllSkyImageOptions;
class TAllSkyImageTexture;
class TAllSkyImageTextureManager;
class TOpenGLDrawer;
class TProjector;

class TAllSkyImageLayer : public TLayer {
 public:
  // The flip code of a view that is not mirrored.
  static constexpr SInt32 kNoFlip = 5812;
  // The polar cells of the grid: beyond 82 degrees of declination.
  static constexpr double kPolarLatitude = 1.4311699866353502;
  // The paths a pass can take.
  enum class EPath : std::uint8_t { kNone, kGLSL, kGrid, kPerspective };

  TAllSkyImageLayer(TSituation* situation, TAllSkyImageLH* handler);
  ~TAllSkyImageLayer() override;

  void CalculateLayer(TScene*, const QDRect&, unsigned char) override {}
  void DrawLayer(TScene* scene, const VRect& frame, unsigned char immediate) override;
  bool ShouldDisplay(unsigned char flag) override;

  // The sky is dark enough for the image: the background's limiting magnitude, in
  // hundredths, is above 200 (32767 without a sky).
  bool IsVisible();
  // Both shader preferences are on and the handler's program is usable.
  bool UsingShaders() const;
  // The widest field (radians) the image allows while it draws without shaders.
  static double MaximumFieldWithoutShaders();

  TAllSkyImageOptions* GetAllSkyOptions() const { return fAllSkyOptions; }
  TAllSkyImageDI* GetDataInterface() const { return fDataInterface; }
  // The alpha every path draws with: brightness, on/off fade, sky darkness, zoom fade, the
  // pass's share of a cross-fade, and the dimming of a brightness setting below the middle.
  double GetDrawAlpha() const;

  // What the frame decided, for the info layer, tests and benchmarks.
  SInt32 GetLevelIndex() const { return fLevelIndex; }
  SInt32 GetPreviousLevelIndex() const { return fPreviousLevelIndex; }
  SInt32 GetGridRows() const { return fGridRows; }
  SInt32 GetGridColumns() const { return fGridColumns; }
  SInt32 GetGridSpacing() const { return fGridSpacing; }
  double GetSkyDarknessFactor() const { return fSkyDarknessFactor; }
  const TFadingBoolean& GetZoomVisibility() const { return fZoomVisibility; }
  const TFadingBoolean& GetLevelCrossFade() const { return fLevelCrossFade; }
  SInt32 GetTransitionFromLevel() const { return fTransitionFromLevel; }
  SInt32 GetTransitionToLevel() const { return fTransitionToLevel; }
  // Counts of the last frame: its passes and their paths, the grid points mapped back to
  // the sky, the quads and polygons drawn and the textures bound.
  struct FrameCounts {
    int passes = 0;
    EPath lastPath = EPath::kNone;
    int gridPoints = 0;
    int primitives = 0;
    int textureBinds = 0;
  };
  const FrameCounts& GetFrameCounts() const { return fCounts; }

  // Where a straight line from a to b crosses the border between their tiles: p on a's
  // side, q on b's, with the window point of the crossing. False for tiles that share no
  // edge (diagonal neighbours on one face, opposite faces).
  static bool GetBorderCoordinates(const TCubeFacePoint& a, const TCubeFacePoint& b, TCubeFacePoint& p,
                                   TCubeFacePoint& q);
  // The OpenGL corners of a tile of the perspective path's cube (column i, row j of n per side).
  static void CubeCorner(int face, int n, int i, int j, double out[3]);

  // ---- what the layer asks of the sky view and the application, installed at start-up
  // Sets the scene's flip code (and its projector's) to kNoFlip.
  static std::function<void(TScene*)> sSetSceneUnflipped;
  // The scene's moving average of the time between frames, milliseconds (0: none yet).
  static std::function<double()> sAverageFrameMilliseconds;
  // The alert of a mirrored view at the perspective levels without rectangle textures:
  // true when the user lets the mirroring go. None installed: declined.
  static std::function<bool()> sAskToUnflip;
  // Whether the developer's reload key is held (the R key). Default: the keyboard map.
  static std::function<bool()> sReloadKeyDown;

 private:
  void SetLevel(int index);
  void RenderCorrectPath(TScene* scene, const VRect& frame, unsigned char immediate);
  void SaveOpenGLState();
  void RestoreOpenGLState();
  void LoadPerspective(TProjector& projector, const VRect& frame);
  void PrepareFinalImageTexture(TScene* scene, const VRect& frame);
  void AdjustBrightness(TScene* scene, const VRect& frame);
  void UpdateZoomVisibility(TProjector& projector);
  TProjector* ProjectorOf(TScene* scene) const;
  SInt32 DrawSerial(TScene* scene) const;
  void Bind(UInt32 texture);
  void SetColour(double alpha);

  // The GLSL path: false when the pass is left to the grid.
  bool RenderUsingGLSL(TScene* scene, const VRect& frame, unsigned char immediate);
  void SetShaderParameters(TScene* scene, const VRect& frame, const std::map<std::string, TCubeFaceTile>& tiles);

  // The fixed-function paths.
  void RenderUsing3DPerspective(TScene* scene, const VRect& frame, unsigned char immediate);
  void RenderCubeFaceTile(const TCubeFaceTile& tile, const FPointDouble& a, const FPointDouble& b);
  void RenderUsing2DOrtho(TScene* scene, const VRect& frame, unsigned char immediate);
  void RenderCubeGridQuadrant(TScene* scene, std::vector<TCubeFacePoint*>& corners, TOpenGLDrawer* drawer);
  void RenderMasterQuadrant(const std::vector<TCubeFacePoint*>& corners);
  void RenderNativeQuadrant(const std::vector<TCubeFacePoint*>& corners);
  void DrawCellWhole(std::vector<TCubeFacePoint*>& corners);
  void SubdivideCell(TScene* scene, std::vector<TCubeFacePoint*>& corners, bool polar, TOpenGLDrawer* drawer);
  // False when the cell cannot be cut into two pieces along one tile edge (three or four
  // tiles meet in it, or its two tiles share no edge).
  bool SplitCellAtBorder(std::vector<TCubeFacePoint*>& corners);
  // A cell of a few pixels that several tiles share, drawn whole from one of them: each
  // corner's direction carried onto that tile's face plane, so that the cell is covered and
  // the other tiles' part shows that tile's edge.
  void DrawCellFromOneTile(const std::vector<TCubeFacePoint*>& corners);
  void PaintOffSky(const std::vector<TCubeFacePoint*>& corners);

  TAllSkyImageOptions* fAllSkyOptions;  // also the base's option set, which owns it
  TAllSkyImageLH* fHandler;
  TAllSkyImageTextureManager* fTextureManager;
  TAllSkyImageDI* fDataInterface;
  std::vector<TCubeFacePoint> fGridPoints;
  SInt32 fGridRows = 0;
  SInt32 fGridColumns = 0;
  SInt32 fGridSpacing = 0;
  std::vector<TCubeFacePoint*> fCellCorners;
  double fRadiansPerPixel = 0.0;
  double fPolarLatitude = kPolarLatitude;
  TOpenGLColour fOffSkyColour;
  TFadingBoolean fZoomVisibility;
  TFadingBoolean fLevelCrossFade;
  SInt32 fLevelIndex = 0;
  SInt32 fPreviousLevelIndex = -1;
  SInt32 fTransitionToLevel = 0;
  SInt32 fTransitionFromLevel = 0;
  double fPassAlpha = 1.0;
  double fSkyDarknessFactor = 1.0;
  SInt16 fSkyMagnitude = 32767;
  UInt8 fSavedBlendEnabled = 0;
  UInt8 fSavedTexture2DEnabled = 0;
  SInt32 fSavedMatrixMode = 0;
  VRect fFinalImageRect;
  UInt32 fFinalImageTexture = 0;
  TProjector* fProjector = nullptr;  // the projector of the frame under way
  TScene* fScene = nullptr;
  SInt32 fNextShaderReloadSerial = 0;
  FrameCounts fCounts;
};
