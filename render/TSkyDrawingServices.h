#pragma once
// What star drawing and the textured quads on the sky need of the sky view's scene
// (TScene): whether it draws over a white sky, its main projector and the second projector
// made together with it, and whether a window patch meets its frame. The sky view installs
// its own; the defaults stand for a program without a sky view (no projector: nothing maps
// to the window).
//
// Frames: "system" directions are unit vectors of the named coordinate system; gaze-sphere
// directions are unit vectors of the projector's gaze frame. Window points are FPoint
// (vertical, horizontal pixels).

#include "foundation/geometry/CoordinateSystemEnum.h"
#include "platform/MacTypes.h"

class TScene;
class TCartesian;
class TNameList;
class TPlanetScene;
class TScenePrintInfo;
class TScreenEnvironment;
class TSelection;
class TSphereWindowMapper;
struct FPoint;
struct FRect;

class TSkyDrawingServices {
 public:
  virtual ~TSkyDrawingServices();

  // TScene::CurrentlyDrawingOverWhiteSky (a daylight printout). Default: false.
  virtual bool CurrentlyDrawingOverWhiteSky(TScene* scene);
  // The scene's main projector as a mapper of directions to window points. Default: none.
  virtual TSphereWindowMapper* GetMainProjector(TScene* scene);
  // The main projector's projection code (4802 flat, 4817 fisheye, 4812 cube face).
  // Default: 4802.
  virtual SInt32 GetProjection(TScene* scene);
  // TScene::WillPatchIntersectScene: the bounding box of the four window points meets the
  // scene's frame. Default: against the extent of TSceneServices.
  virtual bool WillPatchIntersectScene(TScene* scene, FPoint const& a, FPoint const& b, FPoint const& c,
                                       FPoint const& d);

  // The second projector: pixels per radian, and its two mappings. Defaults: 0, +x, and a
  // point (0, 0) that is not visible.
  virtual double GetSecondPixelsPerRadian(TScene* scene);
  virtual void SecondWindow2GazeSphereGuaranteed(TScene* scene, FPoint const& where, TCartesian& out);
  virtual bool SecondGazeSphere2Window(TScene* scene, TCartesian const& direction, FPoint& out);

  // ---- what the star layer needs of the scene each frame
  // TScene::AddNameList: the scene takes the list (and answers true) only while it collects
  // name lists; otherwise the caller keeps it. `fade` is the list's fade level (1 full).
  // Default: false.
  virtual bool HandOverNameList(TScene* scene, TNameList* list, double fade);
  // What the scene recorded at the end of its previous frame: its extent (window pixels),
  // the J2000 direction of the extent's centre and the pixels per radian. Default: false
  // (nothing recorded).
  virtual bool GetPostDrawView(TScene* scene, FRect& extent, TCartesian& centreJ2000, double& pixelsPerRadian);
  // ---- what the planets layer needs of the scene each frame
  // The scene as the bodies see it (TPlanetScene). Default: none, and the planets layer
  // then computes and draws nothing.
  virtual TPlanetScene* GetPlanetScene(TScene* scene);
  // TScene::DrawLayerNames: the labels of one layer drawn at once. Default: nothing.
  virtual void DrawLayerNames(TScene* scene, long layerID);
  // TScene::DrawSingleName: the label of one object (its key in the list) of one layer's list
  // (its kind) drawn at once. Default: nothing.
  virtual void DrawSingleName(TScene* scene, long layerID, long kind, unsigned long key);
  // The scene's searches for the nearest object of this frame (the spaceship's dashboard):
  // whether an offer at a window point and a distance in light years would be kept, and
  // TScene::AddCloseSelection, which takes the offer (keeping or deleting it) and answers
  // true; on false the caller still owns it. Defaults: false (no search runs).
  virtual bool WouldKeepCloseSelection(TScene* scene, FPoint const& point, double lightYears);
  virtual bool AddCloseSelection(TScene* scene, FPoint const& point, double lightYears, TSelection* selection);
  // The location is being dragged (the location scroller tracks). Default: false.
  virtual bool IsLocationBeingDragged(TScene* scene);
  // The application's night viewing is on (markers drawn white). Default: false.
  virtual bool IsNightViewing();
  // The scene's screen environment, into which stars are plotted when no OpenGL drawer
  // draws. Default: none.
  virtual TScreenEnvironment* GetScreenEnvironment(TScene* scene);
  // Whether the scene prints and at what scale, for the sizes of stars and markers.
  // Default: none (drawing on screen).
  virtual TScenePrintInfo const* GetPrintInfo(TScene* scene);

  static TSkyDrawingServices& Get();
  static void Set(TSkyDrawingServices* services);  // not owned; null restores the defaults
};
