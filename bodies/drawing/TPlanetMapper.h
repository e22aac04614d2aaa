#pragma once
// Draws a body as a textured, lit globe from its tiled surface map. One mapper serves one
// drawing of one body:
//   1. the map level is chosen from the body's size on screen and its distance, and a
//      latitude and longitude grid sized to it (one block of chunks per map tile, a "meta
//      chunk");
//   2. a surface chunker selects the chunks that meet the window;
//   3. for each meta chunk that holds selected chunks the tile is loaded at the resolution
//      its chunks need on screen, the chunks are cut into window-space triangles
//      (subdivided where large and bent, cracks filled), sorted by their depth key and
//      drawn with one texture binding.
// A missing tile leaves a hole; the rest of the globe still draws.
//
// Main thread, inside the scene's drawing, with its OpenGL context current.

#include <memory>
#include <vector>

#include "bodies/PlanetTypes.h"
#include "bodies/drawing/TPlanetSurfaceChunker.h"
#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/FRect.h"

class TDynamicPlanet;
class TGLSLProgram;
class TMipMappedTiledImage;
class TOpenGLDrawer;
class TOpenGLTexture;
class TPlanetScene;
class TSegmentedImage;

// A grid corner with its texture coordinates in the current tile.
struct TGridCornerPoint : TWindowPoint {
  float t = 0.0f;  // along the tile's rows, north to south
  float s = 0.0f;  // along its columns, with longitude
  float q = 1.0f;  // perspective weight: horizon distance x inverse distance, 1 .. 1000
};

// One accepted triangle (corners in the order given to AddTriangle).
struct TRenderReadyTriangle {
  float normal[3][3];
  FPoint window[3];
  float t[3], s[3];
  float illumination[3];  // minus the corner's lighting: 0 at night, the cosine of incidence by day
  float sunlight[3];      // the part of the Sun's disc each corner sees past the shadow casters
  float redSunlight[3];   // the same for red light, which the Earth's air bends into its umbra
  float q[3];
  float key;              // depth key: larger is nearer the viewer
  float surface[3][3];
};

class TPlanetMapper {
 public:
  TPlanetMapper(TMipMappedTiledImage* surface, TMipMappedTiledImage* specular, TMipMappedTiledImage* normals,
                TMipMappedTiledImage* nightLights);
  virtual ~TPlanetMapper();
  TPlanetMapper(const TPlanetMapper&) = delete;
  TPlanetMapper& operator=(const TPlanetMapper&) = delete;

  // Draws the body; false when nothing could be set up (the caller then draws it plainly).
  // `brightness` scales every colour of the surface.
  bool WrapOnPlanet(TDynamicPlanet* planet, TPlanetScene* scene, TOpenGLDrawer* drawer, double brightness);

  // ---- the steps (public for tests)
  bool SetUpPlanetWrap(TDynamicPlanet* planet, TPlanetScene* scene);
  void CalculateClippingRect(long columns, FRect& out);
  void DrawMetaChunk(double brightness);
  void LoadCorrectResolutionTexture(long tileColumn, long tileRow, double brightness, TSegmentedImage*& level,
                                    TOpenGLTexture*& surface);
  void SetupDrawMode(TOpenGLTexture* texture, double brightness);

  // Tessellation.
  void AddGridSquareToList(long column, long row, TSegmentedImage* level);
  bool DoSubdivideIfNecc(FPoint origin, float size, TGridCornerPoint const& a, TGridCornerPoint const& b,
                         TGridCornerPoint const& c, TGridCornerPoint const& d);
  void CrackFix(TGridCornerPoint const& a, TGridCornerPoint const& m, TGridCornerPoint const& b);
  void AddTriangle(TGridCornerPoint const& a, TGridCornerPoint const& b, TGridCornerPoint const& c,
                   bool crackFiller);
  void RenderTriangle(TRenderReadyTriangle const* triangle, double brightness);
  // Sorts the first fCount entries of the draw list by key, ascending (a Shell sort that
  // keeps equal keys in their order within a pass).
  void SortDrawList();

  // The GLSL program the body is drawn with, or null for the fixed-function path: never for
  // the Sun; "Planet" (or "PlanetDome" on the dome's render machines) when the hardware runs
  // GLSL, the shader preferences are on and the program is usable.
  static TGLSLProgram* ChooseProgram(TDynamicPlanet const& planet);
  // The program that lights the globes when the shader preferences are on and the hardware
  // and the program allow it, whatever the body; null otherwise.
  static TGLSLProgram* PlanetProgram();
  // Specular reflection: only on the Earth's oceans, and only while the planets layer's
  // specular setting is on.
  static bool HasSpecularReflection(PlanetID id);
  // Where the per-planet uniforms go: the program, or a test's record.
  class UniformSink {
   public:
    virtual ~UniformSink() = default;
    virtual void Set(const char* name, int value) = 0;
    virtual void Set(const char* name, float value) = 0;
    virtual void Set(const char* name, float x, float y, float z) = 0;
  };
  // The per-planet uniforms (vectors in the body frame, AU), then the shadow casters: up to
  // four slots "uPlanetMoonVector<i>" and "uMoonRadius<i>" (with "uMoonRedLight<i>" on the
  // plain program), unused slots zeroed, then "uNumMoons" (every caster listed) and
  // "uSunRadius"; on the dome's render machines (`dome`) the companion maps' flags and the
  // night-lights preferences come before the casters.
  void SetPlanetUniforms(UniformSink& sink, TDynamicPlanet& planet, bool dome,
                         std::vector<TDynamicPlanet*> const& shadowCasters, double sunRadius) const;

  // The ambient light kept within 0..1.
  double NightLevel() const;

  // The grid (columns x rows) for an on-screen scale in pixels.
  static void GridForScale(double scale, long& columns, long& rows);
  // Grid columns and rows per map tile (at least 1) for a grid over a level's tiles.
  static void ChunksPerTile(long gridColumns, long gridRows, long levelColumns, long levelRows, SInt32& across,
                            SInt32& down);
  // How far (pixels, 1 .. 1310700) the clip rectangle grows: the on-screen width of one
  // chunk under the viewer, for a body of radius r seen from `above` over its surface (AU).
  static double ClipGrowth(double radius, long columns, double above, double pixelsPerRadian);
  // Triangles stored for a tile of chunksAcross x chunksDown chunks.
  static SInt32 CapacityFor(long chunksAcross, long chunksDown);
  // The perspective weight of a corner.
  static float PerspectiveWeight(float horizonDistance, float inverseDistance);

  // ---- fields
  // The planet options' lighting: the night side's share of the map's light (0..1) and the
  // power of the cosine of the Sun's incidence on the day side (the program's).
  double fAmbientLight = 1.0 / 31.0;
  double fDiffuseLightingExponent = 0.9;
  SInt32 fChunksPerMetaAcross = 1;
  SInt32 fChunksPerMetaDown = 1;
  TPlanetScene* fScene = nullptr;
  FRect fSceneExtent;
  TDynamicPlanet* fPlanet = nullptr;
  TGLSLProgram* fProgram = nullptr;
  TOpenGLDrawer* fDrawer = nullptr;
  SInt32 fMetaColumn = 0;
  SInt32 fMetaRow = 0;
  double fMaxChunkPixels = 0.0;
  std::unique_ptr<TPlanetSurfaceChunker> fChunker;
  TMipMappedTiledImage* fSurfaceImage;
  TSegmentedImage* fSurfaceLevel = nullptr;
  TMipMappedTiledImage* fSpecularImage;
  TSegmentedImage* fSpecularLevel = nullptr;
  TMipMappedTiledImage* fNormalsImage;
  TSegmentedImage* fNormalsLevel = nullptr;
  TMipMappedTiledImage* fNightLightsImage;
  TSegmentedImage* fNightLightsLevel = nullptr;
  TOpenGLTexture* fSpecularTile = nullptr;  // the current tile's companions, or null
  TOpenGLTexture* fNormalsTile = nullptr;
  TOpenGLTexture* fNightLightsTile = nullptr;
  // The bodies whose shadows fall on the surface (the dome program's casters; on the
  // fixed-function path each corner is dimmed by the part of the Sun they hide).
  std::vector<TDynamicPlanet*> fShadowCasters;
  // The application's preferences, taken when the mapper is made: perspective-correct
  // texturing of the fixed-function path, and the night lights of the dome program.
  bool fPerspectiveTexturing = true;
  double fNightLightsBrightness = 0.5;
  double fNightLightsMaxDistanceInRadii = 2.5;
  // Airless bodies scatter light back without darkening towards the limb.
  bool fLommelSeeliger = false;
  std::vector<TRenderReadyTriangle*> fDrawList;
  std::vector<TRenderReadyTriangle> fTriangles;
  SInt32 fCapacity = 0;
  SInt32 fCount = 0;
  float fViewerDirection[3] = {0, 0, 0};  // unit, viewer to centre, equatorial of date
  float fHorizonDistance = 0.0f;          // AU from the viewer to the horizon

  // Counters for the benchmark: tiles bound and triangles drawn since construction.
  long fTilesDrawn = 0;
  long fTrianglesDrawn = 0;
  // Grid corners projected, and answered from the chunker's corner cache instead.
  long fCornersProjected = 0;
  long fCornerCacheAnswers = 0;
};
