#pragma once
// The 3D galaxy catalogue in one situation. Each frame it works out where the viewer stands
// among the galaxies (supergalactic light-years), asks the handler's cube store for the
// chunks in view, nearest first, and draws every galaxy bright enough for its distance: as a
// coloured star point below 2.5 pixels of apparent radius, else as a rendered galaxy of its
// type (T3dLayerAppearance.cpp). Galaxies far beyond the defer distance are drawn during
// the traversal; nearer ones go to the store's deferred-drawing buffer (10,000 places; a
// full buffer drops further ones and counts them) and are drawn afterwards, farthest first.
// Nothing is drawn while the viewer is within 80 light-years of the Sun or the sky is bright.
//
// Beside the galaxies it draws the catalogue cube, boxes and names of the chosen filaments
// or groups and the chunk axes (T3dLayerBoxes.cpp); it picks galaxies near a window point
// and finds them by name for the find panel (T3dLayerPicking.cpp).
//
// Frames: catalogue positions are supergalactic (coordinate system 7) light-years; the
// location hands positions in astronomical units; window points are FPoint (vertical,
// horizontal pixels).

#include <map>
#include <memory>
#include <vector>

#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TMatrix.h"
#include "layers/TLayer.h"
#include "layers/universe3d/cubes/T3dChunkActionMixin.h"
#include "layers/universe3d/layer/T3dDrawingObject.h"

class T3dDataInterface;
class TConvexHullDrawer;
class TOpenGLTexture;
class TParticleSystem;
class T3dLayerHandler;
class T3dOptions;
class TNameList;
class TProjector;
class TStateList;
class TTullyAttributeArray;
class TViewScene;
struct T3dObject;

class T3dLayer : public T3dChunkActionMixin, public TLayer {
 public:
  static constexpr SInt32 kDeferredCapacity = 10000;
  static constexpr double kStarRadiusLimit = 2.5;   // pixels: smaller galaxies are star points
  static constexpr SInt32 kNoLabelThreshold = 2147483647;
  static constexpr double kLightYearsPerAU = 1.581284301127236e-05;
  static constexpr double kDataCubeSide = 703039948.7934881;  // light-years
  static constexpr SInt16 kDarkSkyLimit = 499;                 // hundredths: brighter skies hide the layer

  T3dLayer(TSituation* situation, T3dLayerHandler* handler);
  ~T3dLayer() override;

  // ---- TLayer
  void DrawLayer(TScene* scene, const VRect& frame, unsigned char flag) override;
  bool ShouldDisplay(unsigned char flag) override;
  TSelection* GetClosest(TScene* scene, FPoint point, double radius, unsigned char force) override;
  void GetListOfClosestObjects(TSelectionList* list, TScene* scene, FPoint point, double radius) override;
  void SearchFor(const TSearchQuery& query, std::vector<TSelection*>* found) override;
  bool SupportsSelections() override { return true; }
  void SetContext(TScene* scene, unsigned char flag) override;
  void DrawDebugTitle() override;
  void DrawDebugInfo() override;

  // ---- chunk actions of the store's traversal
  void DrawChunk(const void* records, SInt32 count, double distance);
  void OutlineChunk(const void* records, SInt32 count, double distance);
  void SearchChunk(const void* records, SInt32 count, double distance);

  // Fills fCurrent for the galaxy; whether it can appear in the drawing rectangle.
  bool FindObjectWindowLocation(const T3dObject& galaxy);

  // ---- appearance of fCurrent (T3dLayerAppearance.cpp)
  // The apparent magnitude; the star diameter (pixels) out; offers the label.
  double DoMagnitudeAndLabels(double& size);
  // The galaxy's label as the layer writes it: the name in the options' form, translated.
  void GetLabelName(const T3dObject& galaxy, LStr255& name) const;
  void DrawObjectAsStar();
  void DrawObjectAs3dRender();
  // Draws the particle galaxy with the three particle textures (loaded on first use from
  // the particle folder of the drawer's parameter set); nothing this frame while one is
  // missing.
  void RenderParticleSystem(TParticleSystem& system, TConvexHullDrawer& drawer);
  bool GetParticleGalaxiesAvailable() const { return fParticleGalaxiesAvailable; }
  void SetParticleGalaxiesAvailable(bool available) { fParticleGalaxiesAvailable = available; }

  // Shared by every layer for the program's life: the particle galaxies by map key (galaxy
  // type, 21 the Milky Way) and the particle textures.
  static std::map<SInt32, TParticleSystem> sParticleSystem;
  // At the program's end the GL context has gone with its textures: only the names are
  // forgotten.
  struct TextureRelease {
    void operator()(TOpenGLTexture* texture) const;
  };
  using ParticleTexture = std::unique_ptr<TOpenGLTexture, TextureRelease>;
  static ParticleTexture sStarTexture;
  static ParticleTexture sFuzzyTexture;
  static ParticleTexture sGasTexture;
  // The magnitude as DoMagnitudeAndLabels computes it, without label or size.
  double ApparentMagnitude(const T3dObject& galaxy, double distance) const;
  // Points by which a label at that distance (light-years) is smaller than a font of the
  // size; never below 9 points.
  static long LabelShrink(double distance, long fontSize, bool scaleWithDistance);

  // ---- boxes (T3dLayerBoxes.cpp)
  void Draw3DBox(const TCartesian& centre, const TCartesian& size, bool box, bool axes, double fadeNear,
                 double fadeFar);
  void DrawCubeAroundData();
  void DrawBoxesAroundAttributeSet(TStateList& list, TTullyAttributeArray& attributes);

  // ---- search (T3dLayerPicking.cpp)
  void SearchCube(const TSearchQuery& query, std::vector<TSelection*>* results, const void* records, SInt32 count,
                  bool& full);

  // The most distant a galaxy is drawn (light-years): the filter's limit, or twice the
  // observer's elevation when that is larger and the observer is no spaceship.
  double GetMaximumDistance() const;

  T3dOptions* Get3dOptions() const { return f3dOptions; }
  T3dLayerHandler* Get3dHandler() const { return f3dHandler; }
  const TCartesian& GetViewer() const { return fViewer; }
  const T3dDrawingObject& GetCurrent() const { return fCurrent; }
  SInt32 GetDrawnCount() const { return fDrawnCount; }
  double GetDrawTime() const { return fDrawTime; }
  double GetFarMagnitudeLimit() const { return fFarMagnitudeLimit; }
  double GetDeferDistance() const { return fDeferDistance; }
  double GetNearDistance() const { return fNearDistance; }
  double GetFarDistance() const { return fFarDistance; }
  double GetMagnitudeOffsetNow() const { return fMagnitudeOffsetNow; }
  double GetViewerBeyondData() const { return fViewerBeyondData; }
  // What the last frame drew: star points, rendered galaxies and near galaxies dropped
  // by the full deferred buffer.
  SInt32 GetStarsDrawn() const { return fStarsDrawn; }
  SInt32 GetRendersDrawn() const { return fRendersDrawn; }
  SInt32 GetDeferredDrops() const;

 private:
  void DrawCurrent();
  void ComputeFarMagnitudeLimit();
  // fViewer from the situation's location.
  void UpdateViewer();
  void UseSceneExtent(TViewScene* view);
  TProjector* Projector() const;

  double fDrawTime = 0.0;  // milliseconds
  SInt32 fDrawnCount = 0;
  T3dLayerHandler* f3dHandler;  // not owned
  T3dDataInterface* fStore;     // not owned
  // Picking.
  bool fSearchForClosest = true;
  TSelectionList* fSearchList = nullptr;  // not owned
  FPoint fSearchPoint;
  double fSearchRadius = 0.0;  // radians
  TScene* fSearchScene = nullptr;
  const T3dObject* fBestObject = nullptr;
  double fBestDistance = 0.0;
  double fBestMagnitude = 50.0;
  T3dOptions* f3dOptions;          // owned through the base layer
  TNameList* fNameList = nullptr;  // owned until the scene takes it
  bool fLabelsThisFrame = false;
  SInt32 fLabelThreshold = kNoLabelThreshold;
  TCartesian fViewer;  // supergalactic light-years
  TMatrix fGazeMatrix;
  float fDrawTop = 0, fDrawLeft = 0, fDrawBottom = 0, fDrawRight = 0;
  double fNearFadeRecip = 0.0;
  double fFarFadeRecip = 0.0;
  double fViewerBeyondData = 0.0;
  double fMagnitudeOffsetNow = 0.0;
  double fDeferDistance = 0.0;
  double fNearDistance = 0.0;
  double fFarDistance = 0.0;
  double fFarMagnitudeLimit = 0.0;
  double fPixelsPerRadian = 0.0;
  struct {
    SInt16 ascent = 0, descent = 0, widMax = 0, leading = 0;
  } fLabelFontInfo;
  T3dDrawingObject fCurrent;
  bool fParticleGalaxiesAvailable = false;
  SInt32 fStarsDrawn = 0;
  SInt32 fRendersDrawn = 0;
  TViewScene* fViewScene = nullptr;  // this frame's, through the scene host
};
