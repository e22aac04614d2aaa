#pragma once
// TScene: the sky view pane, the one object through which a sky window shows a situation.
// It owns the projector that maps directions onto the pane (and a second one of the same
// kind kept centred with it), its OpenGL drawer, the label-placement registry and its
// pixel environment; it is bound to one situation, which it does not own (except a copy
// made for printing, which owns a situation of its own). Several scenes may show one
// situation: they then show the same sky. The scene is an off-screen view beside the
// plain OpenGL view (TOpenGLView, which the other OpenGL panes keep): like it, it holds its
// drawer by value and sets it up once it shows in a window with a frame.
//
// The frame loop: the scene is a periodical whose SpendTime, at the scene's frame rate,
// decides whether a frame may be drawn now (window visible, no modal dialog, no printout,
// no sheet unless the time shows the present in real time). Draw advances the situation's
// flowing time and has the pane draw itself; DrawUsingEnvironment runs PreDraw (the frame
// timer, the situation's agents, the location, the names), then two passes over the
// situation's layers in drawing order (ties in registration order): every layer's
// CalculateLayer, then every layer's DrawLayer with the stars flushed after each layer and
// three hooks on the drawing orders: the see-through horizon before the first layer of
// order 3000 or more (only without OpenGL), the undrawn label patches after order 7000, the
// name lists around order 10000 (the planets). Then the trimmings, the logo, the media,
// the location's dashboard and PostDraw (captures, post-draw state, buffer swap), and the
// frame-time statistics.
//
// The scene implements what the lower subsystems ask of the sky view: the projectors' and
// chunkers' TViewScene, the time's TTimeScene, the bodies' TPlanetScene and, through its
// TSceneLocationAdapter, the locations' TLocationScene; it is the label services' scene
// half (TDrawingLabelServices). The first initialised scene installs the scene services and
// the sky-drawing services (TSceneRenderServices), the situations' scene finder, the
// frame-to-frame timer's recording query and itself as the label services; a dying scene
// that is installed as the label services hands them to another scene, and after the last
// one the label services installed before the first scene come back.
//
// Messages: it listens to its projector and its situation (refreshing on their changes,
// recomputing its frame rate on 10011 and 10012) and to the panes that add it; drawing is
// suspended between 23243 and 23240 (a surrounding view's size animation), and a frame
// asked for meanwhile is drawn on the next 23242. It broadcasts 10004 when its projector's
// scale changes and 10006 after a resize.
//
// Coordinates: window points are FPoint (vertical, horizontal pixels from the pane's
// top-left); rectangles are local (the pane's own) unless said otherwise; angles radians.

#include <memory>
#include <string>
#include <vector>

#include "bodies/TPlanetDisplay.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/QDRect.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/VRect.h"
#include "foundation/system/LBroadcaster.h"
#include "foundation/system/LListener.h"
#include "foundation/system/LPeriodical.h"
#include "foundation/system/TFrameToFrameTimer.h"
#include "foundation/system/TTimer.h"
#include "projection/TViewScene.h"
#include "render/LCommander.h"
#include "render/LOffscreenView.h"
#include "render/TDrawingLabelServices.h"
#include "render/TOpenGLDrawer.h"
#include "scene/SideViewMessages.h"
#include "scene/TClosestSelection.h"
#include "scene/TGazeZoomGoal.h"
#include "selection/TSelection.h"
#include "time/TTimeServices.h"

class LStream;
class LWindow;
class TFlowingTime;
class TLocationJoystick;
class TLocationScene;
class TNameList;
class TPBuffer;
class TProduct;
class TProjector;
class TSceneMediaPlayer;
class TRealEstateRegistry;
class TSceneAssociationMixin;
class TSceneLocationAdapter;
class TScreenEnvironment;
class TSelection;
class TSelectionList;
class TSituation;
class TValueList;
struct SPaneInfo;
class TSceneMovieRecorder;
class TSceneDomeLink;
class TSceneSlideShow;
struct SViewInfo;
struct TScenePreferences;

// Messages of the scene and of the views around it.
constexpr SInt32 msg_SceneResized = 10006;

// The class identifier of scenes made from a layout.
constexpr OSType kSceneClassID = 'Scen';

class TScene : public LOffscreenView,
               public LBroadcaster,
               public LListener,
               public LCommander,
               public LPeriodical,
               public TViewScene,
               public TTimeScene,
               public TPlanetScene,
               public TDrawingLabelServices {
 public:
  // How a frame is drawn: a normal frame, or one step of an interactive animation (a zoom
  // slider, an elevation change, a surrounding view's size animation).
  enum DrawingMethod : UInt8 { kNormalDrawing = 1, kAnimationDrawing = 2 };
  // Why an animation that draws many frames in a row should stop.
  enum EBailInfo : UInt8 { kNoBail = 0, kPeriodKeyBail = 1, kSpaceBarBail = 2 };
  // A scene of this kind never becomes the active scene.
  static constexpr UInt8 kNeverActiveKind = 4;

  // From a layout: the pane and view, then the extent-frame width and the scene kind (each a
  // 32-bit integer). May become active; InitScene must follow.
  explicit TScene(LStream* stream);
  // From pane and view information, bound at once to the situation with the gaze altitude
  // and azimuth and the two field values (radians; -1 for the default field).
  TScene(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSituation* situation, double gazeAltitude,
         double gazeAzimuth, double fieldWidth, double fieldHeight, bool mayBecomeActive);
  // An independent copy showing the same view, for printing: always flat, its own
  // situation (synchronised with the source's, its time stopped), never active.
  explicit TScene(TScene* source);
  ~TScene() override;

  TScene(const TScene&) = delete;
  TScene& operator=(const TScene&) = delete;

  // The class registry makes scenes of layouts under 'Scen'.
  static void RegisterClass();

  // Binds the scene to the situation and builds its projection; angles in radians, -1
  // field values for the default field.
  void InitScene(TSituation* situation, double gazeAltitude, double gazeAzimuth, double fieldWidth, double fieldHeight);

  // ---- program-wide
  static TScene* GetActiveScene() { return sActiveScene; }
  // Every initialised scene, in order of initialisation.
  static const std::vector<TScene*>& GetSceneList() { return sSceneList; }
  // Makes the scene (or none) the active scene; refused for a scene of kind 4 and while no
  // application object exists.
  static void SwitchActiveScene(TScene* scene);
  // The find window's panel follows the new active scene (or none), installed by the find
  // library; null while there is no find window's code.
  using FindPanelFollowSceneHook = void (*)(TScene* scene);
  static FindPanelFollowSceneHook sFindPanelFollowSceneHook;
  // Every scene, drawn at once (with the flag) or marked for redrawing.
  static void RefreshAllScenes(bool now);
  static SInt32 GetTotalScenesMade() { return sTotalScenesMade; }
  // Panes drawn over the sky (a window's control strip): called with each frame's scene
  // after its sky and trimmings and before the swap of its buffers; null draws none.
  using OverSkyPanesDrawer = void (*)(TScene* scene);
  static OverSkyPanesDrawer sOverSkyPanesDrawer;
  // Opens the interesting-events dialog for a scene on the program's fifth frame while the
  // preference to show it is on; the events panel's code installs it (null: none opens).
  using InterestingEventsOpener = void (*)(TScene* scene);
  static InterestingEventsOpener sInterestingEventsOpener;
  // Running averages over all scenes, milliseconds.
  static double GetAverageFrameDrawTimeMS() { return sAverageFrameDrawTimeMS; }
  static double GetAverageRenderedFrameRateMS() { return sAverageRenderedFrameRateMS; }
  // ---- pixel buffers, program-wide, by name (TScenePBuffers.cpp)
  // The set-up callback draws a new pixel buffer's first content (size as v, h).
  using PBufferSetUp = void (*)(TScene* scene, QDPoint& size);
  // The registered pixel buffer of that name, or null.
  static TPBuffer* GetPBuffer(const std::string& name);
  // Creates and registers the pixel buffer of that name on first use (32 colour bits, the
  // depth and stencil bits given); the first call made while a drawer is current makes it
  // and draws its first content through the callback (given the scene, which may be null)
  // between MakeCurrent and RestoreCurrent. A buffer that could not be made is not tried
  // again. Answers the registered buffer, or null without a name or pixel-buffer support
  // (then nothing is registered).
  static TPBuffer* InitPBuffer(TScene* scene, const std::string& name, UInt32 width, UInt32 height,
                               PBufferSetUp setUp, UInt32 depthBits, UInt32 stencilBits);
  // Deletes the registered pixel buffer of that name (with a context current).
  static void DisposePBuffer(const std::string& name);
  // The frame rate for these circumstances: the user's own rate when the preference is on;
  // else 90 on a render machine, 60 elsewhere, 0.001 while the time stands still, halved in
  // real-time flow (not on a render machine); times the background factor while the
  // application is not active; clamped to [2, 2000] in dome editions, [0.001, 2000]
  // elsewhere. Frames a second.
  static double CalculateFrameRate(const TProduct& edition, const TScenePreferences& preferences,
                                   const TFlowingTime* time, bool applicationActive);

  // ---- the frame loop
  void SpendTime(const EventRecord& event) override;
  // Recomputes the frame rate and restarts the periodical when forced or when it changed.
  void SetFrameRate(bool force);
  double GetFrameRate() const { return fFrameRate; }
  // One frame (the region is not used).
  void Draw(RgnHandle region) override;
  void DrawSelf() override;
  virtual void DrawUsingEnvironment(const QDRect& rect, DrawingMethod method);
  virtual void PreDraw(bool useOpenGL);
  virtual void PostDraw(bool useOpenGL);
  // The window's pending update rectangle in local coordinates (empty when none).
  virtual void GetUpdateRect(QDRect& out);
  // Without OpenGL and not printing: the pixel environment becomes an off-screen buffer of
  // the rectangle at the origin; otherwise it draws directly. False when it cannot be set up.
  bool PrepareForDrawing(const QDRect& rect, QDPoint origin);
  bool DoneDrawing(const QDRect& rect, QDPoint origin);
  void ImmediateUpdate();
  void DrawForZoomEtc(DrawingMethod method);
  bool SetUpScreenForZoomEtc();
  void CleanUpForZoomEtc();
  // The period key (1) or the space bar (2) is down.
  bool ShouldBail(EBailInfo& out);
  // Marks the whole extent for the next frame and asks for an update.
  void RefreshInvalidate();
  // The dome network's timer task: one received message applied on the main thread.
  void DealWithPossibleThreadMessage();
  // The dome network's document controller of a sky window on a dome edition: the scene
  // keeps it and polls it every 0.01 s (first at once) until either goes. Null removes it.
  void SetDomeLink(std::unique_ptr<TSceneDomeLink> link);
  TSceneDomeLink* GetDomeLink() const { return fDomeLink.get(); }
  // The controller's listening port; 0 without a controller.
  SInt32 GetControllerPortNum() const;
  // The controller's connected state; false without a controller.
  bool AppearsToHaveConnectedToServer() const;
  // The scene's media player (a picture, movie or sound outside the sky drawing): made on
  // first use; null when the program has none.
  TSceneMediaPlayer* GetSceneMedia();

  // ---- questions
  bool IsWhiteSky() const;
  bool CurrentlyDrawingOverWhiteSky() const { return fPhotoNegativeThisFrame || fPrintingOrOffscreen; }
  bool ShouldDrawHorizonAsTranslucent();
  virtual void GetExtent(VRect& out);
  void GetFExtent(FRect& out) override;
  virtual void GetQDExtent(QDRect& out);
  virtual void GetSceneSize(SDimension16& out);
  bool OpenGLAvailable() const { return fDrawer.OpenGLAvailable(); }
  TOpenGLDrawer* GetViewOpenGLDrawer() override { return &fDrawer; }
  TOpenGLDrawer& GetDrawer() { return fDrawer; }

  // ---- the active scene, messages and view geometry
  void ActivateSelf() override;
  void ShowSelf() override;
  void FinishCreateSelf() override;
  void ListenToMessage(const TMessage* message) override;
  // Unlocked, default flip and field, the home gaze.
  void DoTotalReset();
  // Resizes the pane keeping the field of view; a first layout from an empty frame neither
  // recentres nor re-applies the field.
  void ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) override;
  // Recentres both projectors on the pane.
  void SetGeometryCentre();
  // Moves the observer as if the sky had been dragged 40 x amount pixels from the centre:
  // 6107 down, 6108 up, 6109 left, 6110 right; other commands do nothing.
  void ShiftLocation(SInt32 command, double amount);
  void AddAssociation(TSceneAssociationMixin* association);
  void RemoveAssociation(TSceneAssociationMixin* association);
  const std::vector<TSceneAssociationMixin*>& GetAssociations() const { return fAssociations; }

  // ---- projection
  // Replaces both projectors by new ones of the kind (4802 flat, 4817 angular fisheye,
  // 4812 cube face) with the gaze and the field (radians, -1 for the default); nothing when
  // the projector is of that kind already (for the same frames), nor for another kind.
  // Broadcasts 10015. The flip stays as it was.
  void SetProjection(SInt32 kind, double gazeAltitude, double gazeAzimuth, double fieldWidth, double fieldHeight);
  TProjector* GetProjector() override { return fProjector.get(); }
  TProjector* GetSecondaryProjector() const { return fSecondaryProjector.get(); }
  SInt32 GetFlip() const { return fFlip; }

  // ==== Field of view, zoom and the gaze-zoom goal (TSceneFieldOfView.cpp, TSceneLock.cpp;
  // the goal itself is TGazeZoomGoal). Fields are (horizontal, vertical): radians inside the
  // scene, degrees in value lists, 0 or less for the default field.
  // Through a value list run on the situation without undo.
  void SetFieldOfView(double width, double height);
  // Through value lists run with undo: the new and the old field, the redo text's string
  // list and item (the undo text is the next list's).
  void SetFieldOfViewViaValueList(double newWidth, double newHeight, double oldWidth, double oldHeight,
                                  SInt16 undoList, SInt16 undoIndex);
  // The value-list reader's way of applying a field (degrees): at once, or animated by the
  // gaze-zoom goal.
  void SetFieldDirect(double widthDegrees, double heightDegrees, unsigned char animate);
  // Reads the scene's keys of a change list (TSceneValueList.cpp): the gaze, the goal's zoom
  // flag, the field (the vertical one following the pane's shape when absent) with its
  // animate flag, then the lock (a selection numbered 0, or the unlock flag). Absent keys
  // leave their state as it is.
  void ReadViewFromValueList(TValueList* list);
  // The present values of the scene keys the list holds, and of the lock when it holds a lock
  // or an unlock: the old values a change is undone from.
  void WriteViewPresentValues(TValueList* list);
  // The coordinate system of the frames' orientation, in which value lists give the gaze.
  CoordinateSystemEnum GetSystemOfOrientation() const;

  // ==== Stored forms (TScenePersistence.cpp). The stream of older documents and undo
  // snapshots (flip, raw gaze, field, lock, tool by version), and the value list of
  // documents, changes and network messages, whose reader also takes the pane size, flip
  // and tool before the view keys of ReadViewFromValueList, then the associations' keys.
  virtual void WriteSelf(LStream* stream, long version);
  virtual void RefreshFromStream(LStream* stream, long version);
  void WriteToValueList(TValueList* list);
  void ReadFromValueList(TValueList* list);
  // The mirroring (5809 left-right, 5810 top-bottom, 5811 both, 5812 none) of both
  // projectors.
  void SetFlip(SInt32 flip);
  // The frame counter starts again, as for a new scene (after a document is read).
  void RestartFrameCounter() { fFrameCounter = kDocumentReadFrame; }
  static constexpr SInt32 kDocumentReadFrame = 10000;
  // The scene being written into a value list, for the selection and association writers.
  static TScene* sValueListWritingScene;
  // The fields one zoom step by the factor gives (scaled by the frame time and the zoom
  // speed), within the edition's narrowest field and the all-sky image's widest.
  void CalcNewFieldsUsingZoomFactor(unsigned char zoomIn, double factor, double& width, double& height);
  // The fields after one step of the given size (before the field's own slowing); with
  // undoesStepIn a step out lands where a step in from there would have started.
  void CalcNewFieldsForStep(unsigned char zoomIn, double step, bool undoesStepIn, double& width, double& height);
  // A zoom step about the centre (the zoom tool, the zoom icon); zooming in past half a
  // degree may lock the chart centre.
  void SkyZoom(unsigned char zoomIn, double factor, unsigned char mayLock);
  // A zoom step that keeps the sky under the port point where it is (the wheel).
  void ZoomForWindowPoint(Point portPoint, unsigned char zoomIn, double factor);
  // A zoom command step (6101 zooms out, the others in), drawn at once; a run of them is one
  // undo step.
  void ShiftZoom(SInt32 command, double factor);
  // The vertical wheel zooms about the pointer (Control: steps the elevation), the horizontal
  // wheel or Shift moves the time by a minute a step.
  bool ScrollWheelMovedSelf(Point portMouse, UInt32 modifiers, UInt16 axis, SInt32 delta) override;
  TGazeZoomGoal& GetGazeZoomGoal() { return fGazeZoomGoal; }
  // Draw asks for the next frame (an animated change of place goes on).
  void RequestAnotherFrame() { fKeepAnimating = true; }
  // The locked selection and the selection whose best field the goal zooms to; owned.
  TSelection* GetLockedSelection() const { return fLockedSelection; }
  TSelection* GetLockedZoomSelection() const { return fLockedZoomSelection; }
  bool IsLocked() const { return fLockedSelection != nullptr; }
  // Releases the present lock and locks on the selection (taken over; null only releases).
  void SetLocked(TSelection* selection, EZoomState zoom, unsigned char animate, bool noRotation);
  // Replaces the selection zoomed to (taken over); null stops zooming.
  void SetLockedZoom(TSelection* zoomTarget);
  // Whether the view follows the telescope: while on, a telescope plug-in's idle request to
  // look at a place moves the view. The telescope panels switch it.
  bool GetFollowsTelescope() const { return fFollowsTelescope; }
  void SetFollowsTelescope(bool follows) { fFollowsTelescope = follows; }
  // Locks on the present gaze direction, expressed in the system.
  void LockCurrentChartCentre(CoordinateSystemEnum system);
  // Broadcast by the scene after its projection changed.
  static constexpr SInt32 kProjectionChanged = 10015;

  // ==== Locking and gaze movement (TSceneGazeMovement.cpp). A pan by a key or to a cardinal
  // point is a lock onto a bare direction (a spot); the gaze-zoom goal then turns the view.
  // Messages: 10019 (a lock released, with its selection) and 10020 (a lock set).
  // Locks on the sky direction under a window point (no zoom, no animation).
  void LockWindowPoint(FPoint point);
  // The user's lock: zooms to the object when its best field is more than ten times the
  // present area, then records the lock through SetLockedViaValueList. The selection stays
  // the caller's (a copy is locked); null is refused.
  void LockSelectionUndoable(TSelection* selection, short undoIndex, EZoomState zoom, unsigned char animate,
                             unsigned char select, unsigned char checkObscured, unsigned char undoable);
  // The question about an object below the horizon that LockSelectionUndoable asks; the
  // answer (hide the horizon, go to its transit, or nothing) makes the lock. now: the
  // situation's Julian date (UT) when the lock was asked for.
  void AskAboutObjectBelowHorizon(TSelection* selection, short undoIndex, EZoomState zoom, unsigned char animate,
                                  unsigned char select, unsigned char undoable, double now);
  // Builds the lock's change list and has the situation execute it; undoable only when it
  // zooms (undo then restores the lock and the field as they were). Takes the selection
  // (deleted at the end); null records that nothing is locked.
  void SetLockedViaValueList(TSelection* selection, EZoomState zoom, unsigned char animate, unsigned char reveal,
                             unsigned char select, unsigned char hideHorizon, unsigned char noRotation,
                             unsigned char undoable, short undoList, short undoIndex);
  // Adds to a change list the horizon's switch set off (the horizon options of the
  // situation's planets layer); in dome editions its labels too (TSceneHorizon.cpp).
  void HideHorizonInValueList(TValueList* change);
  // Whether the selection is a body selection of the body the observer stands on.
  bool IsSelectionOfObserversPlanet(const TSelection* selection) const;
  // Pans by percent (0 to 200) of the field: 6107 up, 6108 down, 6109 left, 6110 right.
  // Option held: a fifth of the step; Control held: an animated, undoable lock that zooms.
  void ShiftGazeNoUpdate(long command, double percent);
  // The same, drawn at once; a run of them is one undo step (a scroll action).
  void ShiftGazeUpdate(long command, double percent);
  // 6111 north, 6112 south, 6113 east, 6114 west (25 degrees up), 6124 the zenith.
  void PanToCardinalPoint(long command);
  // Whether a mirrored view may go with the all-sky image: always where rectangle textures
  // exist or no all-sky image layer (2100) is shown; the arguments choose the visibility
  // test and whether the user is offered to hide the image.
  bool AllSkyFlipCheck(unsigned char useVisibility, unsigned char offerToHide);
  // Called as the observer's elevation changes; planet locks are kept.
  void DestroyPlanetLocksIfUpHigh(double elevation);
  // A location change is animated, or the gaze-zoom goal is not attained.
  bool IsAnimating();
  // Set by a trip to another body; the gaze controller clears it while nothing is locked.
  bool GetTripFlag() const { return fTripFlag; }
  void SetTripFlag(bool on) { fTripFlag = on; }

  // ---- state
  TSituation* GetSituation() const { return fSituation; }
  bool OwnsSituation() const { return fOwnsSituation; }
  LWindow* GetRecordedWindow() const { return fRecordedWindow; }
  // A cubic QuickTime VR panorama of the present view, written to the file at path (UTF-8):
  // six faces of the level's size (2: 767 pixels, 3: 1150, 4: 1916, others 256). The scene,
  // its window, lock and preferences are put back afterwards. The writer's status, or -1 when
  // the views could not be read back.
  struct PanoramaLevel {
    SInt16 faceSize;
    SInt32 tiles;      // across and down each face
    SInt32 trackSize;  // the viewer's window, square
  };
  static PanoramaLevel GetPanoramaLevel(long level);
  static constexpr OSErr kNoFaceImageErr = -1;  // the first face could not be read back
  OSErr MakeCubicQuickTimeVRPanorama(const std::string& path, long level);
  // The export command: a save sheet on the sky window, whose completion writes the panorama
  // at the preferred level and tells the user when it could not be written.
  void ExportQuickTimeVRPanorama();
  // A QuickTime VR object movie of the body written to the file at path: the observer circles
  // it on the level's grid (1: 16 x 8 at 0.35 of the pane, 2: 24 x 12 at 0.5, 3: 48 x 24 at
  // 0.6, 4: 96 x 48 at full size, others 48 x 24 at 0.5), one recorded frame a place; the
  // document is put back afterwards. The status of the recording or of the movie maker; why
  // it failed in failure, when given and known.
  struct ObjectMovieLevel {
    SInt32 columns, rows;
    float scale;
  };
  static ObjectMovieLevel GetObjectMovieLevel(long level);
  // Tilts (degrees) within -90..90, the lowest not above the highest.
  static void ObjectMovieTilts(double& lowest, double& highest);
  // The frames' size: the pane's scaled, truncated to multiples of 8.
  static SDimension16 ObjectMovieFrameSize(SDimension16 pane, float scale);
  OSErr MakeQuickTimeVR3DObject(const std::string& path, SInt32 planetID, long level, std::string* failure = nullptr);
  // The body's export command: a save sheet on the sky window whose completion writes the
  // object movie at the preferred level (editions that make QuickTime VR movies only); a
  // failure is told to the user.
  void ExportQuickTimeVROfPlanet(SInt32 planetID);
  // Frames drawn by object movies since the scene was made.
  long GetObjectMovieFramesDrawn() const { return fObjectMovieFramesDrawn; }
  // True while a VR export draws the scene for its file: what follows the pointer (the
  // heads-up box) is left out of those frames.
  bool IsDrawingForExport() const { return fDrawingForExport; }
  // The movie recording of the scene (made on first use); IsMakingMovie tells whether it
  // records without making one.
  TSceneMovieRecorder& GetMovieRecorder();
  void SetRecordedWindow(LWindow* window) { fRecordedWindow = window; }
  SInt32 GetFrameCounter() const { return fFrameCounter; }
  UInt8 GetSceneKind() const { return fSceneKind; }
  SInt16 GetExtentFrameWidth() const { return fExtentFrameWidth; }
  bool MayBecomeActive() const { return fMayBecomeActive; }
  UInt8 GetRememberedTool() const { return fRememberedTool; }
  DrawingMethod GetDrawingMethod() const { return fDrawingMethod; }
  bool IsDrawingSuspended() const { return fDrawingSuspended; }
  bool IsDrawRequestedWhileSuspended() const { return fDrawRequestedWhileSuspended; }
  bool NeedsFullRedraw() const { return fNeedsFullRedraw; }
  bool IsDrawingInProgress() const { return fDrawingInProgress; }
  bool IsPrintingOrOffscreen() const { return fPrintingOrOffscreen; }
  // Set while the scene is printed or drawn as a printed panel: no OpenGL.
  void SetPrintingOrOffscreen(bool on) { fPrintingOrOffscreen = on; }
  // A printed scene's scales: lines and frames (the printer's dots per screen pixel) and
  // labels and texts.
  void SetPrintScales(double trimming, double label) {
    fTrimmingScale = trimming;
    fLabelScale = label;
  }
  double GetTrimmingScale() const { return fTrimmingScale; }
  // Milliseconds: the last frame's drawing, the interval between the ends of the last two
  // frames and its running average.
  double GetLastFrameDrawTime() const { return fLastFrameDrawTime; }
  double GetLastUpdateInterval() const { return fLastUpdateInterval; }
  double GetAverageUpdateInterval() const { return fAverageUpdateInterval; }
  // The state at the end of the last frame: the extent, the direction (J2000) under its
  // centre and the projector's pixels per radian.
  const VRect& GetPostDrawExtent() const { return fPostDrawExtent; }
  const TCartesian& GetPostDrawCentreDirection() const { return fPostDrawCentre; }
  double GetPostDrawPixelsPerRadian() const { return fPostDrawPixelsPerRadian; }
  TRealEstateRegistry* GetRealEstateRegistryOfScene() const { return fRealEstateRegistry.get(); }
  TFrameToFrameTimer& GetFrameToFrameTimer() { return fFrameToFrameTimer; }
  // A pane (the diagram of stars) that draws itself after every frame while it is visible.
  void SetAttachedDiagramPane(LPane* pane) { fDiagramPane = pane; }
  LPane* GetAttachedDiagramPane() const { return fDiagramPane; }
  // A picture of the next frame (taken by the caller with TakeCapturedPicture).
  void RequestPicture() { fPictureRequested = true; }
  PicHandle TakeCapturedPicture();
  // The scene as the locations see it.
  TLocationScene* AsLocationScene();

  // ---- TViewScene
  TViewSituation* GetViewSituation() override;
  void SetNewThetaAndPhiForViewWork(QDPoint where, TCartesian const& direction) override;

  // ---- TTimeScene
  bool IsTimeSuspended() const override;
  bool IsRedrawRequested() const override { return fNeedsFullRedraw; }
  // A movie is being recorded from the view (false while no recorder was made).
  bool IsMakingMovie() const override;
  double GetExpectedDrawingTime() const override { return fLastFrameDrawTime; }
  double GetNominalFrameInterval() const override { return fAverageUpdateInterval; }
  TTimeSituation* GetTimeSituation() override;
  bool GetDisplayRefresh(double& rate, double& height, double& beamPosition) override;

  // ---- TPlanetScene
  TPlanetSituation* GetPlanetSituation() override;
  double GetPixelsPerRadian() override;
  double GetPixelPrecision() override;
  double GetDrawingScale() override { return fLabelScale; }
  bool IsPrinting() override { return fPrintingOrOffscreen; }
  SInt32 GetFrameStamp() override { return fFrameCounter; }
  QDRect GetViewRect() override;
  bool CoordSphere2Window(CoordinateSystemEnum system, TCartesian const& direction, FPoint& out) override;
  void CoordSphere2CentreOffset(CoordinateSystemEnum system, TCartesian const& direction, FPoint& out,
                                bool& visibleSide) override;
  double AngleToPixelRadius(CoordinateSystemEnum system, TCartesian const& direction, double angle) override;
  bool IsMappingOneToOne() override;
  bool Window2CoordSphere(CoordinateSystemEnum system, FPoint const& where, TCartesian& out) override;
  void BlowPointToWhereItBelongs(FPoint& point) override;
  SInt32 GetDefaultLimitingMagnitude() override;
  FPoint GetGeometryCentre() override;

  // ---- the label services' scene half (answers for the scene given)
  double GetLabelScale(TScene* scene) override;
  void GetFExtent(TScene* scene, FRect& extent) override;
  TRealEstateRegistry* GetRealEstateRegistry(TScene* scene) override;
  bool IsPrinting(TScene* scene) override;
  bool IsDrawingOverWhiteSky(TScene* scene) override;
  bool UsesCubeFaceProjection(TScene* scene) override;
  bool NeedNewNameLists(TScene* scene) override;
  bool NeedNewNameLists() const { return fNeedNewNameLists; }

  // ---- name labels and closest-object picking (TSceneNameLists.cpp, TScenePicking.cpp)
  // Layers put their labels into name lists, which the scene collects while the sky is
  // recomputed and places all at once, without overlap, through its registry; between
  // rebuilds the same lists are drawn again, so that labels keep their places.
  // The pre-draw step: starts a rebuild when a full redraw is due, the situation changed
  // since the last one, or the time stands still (every redraw of a still sky is fresh).
  void SetUpForNames();
  // A layer offers a name list; the list keeps the value as its fade level (1 full). Taken
  // only while the lists are collected: otherwise the caller keeps it. Null is ignored.
  void AddNameList(TNameList* list, double priority);
  // Around the planets layer: the labels of the selected, fading and automatic selections
  // (and of the closest-object searches' finds) are left to the selections' own lists;
  // then every label is placed; then drawn, before the planets all lists, after them the
  // lists of class 6 only.
  void MarkSelectedNamesToNotDraw();
  void RationalizeNameLists();
  void DrawNames(bool classSixOnly);
  // The labels of one layer, or one label, drawn at once (the planets, while they draw).
  void DrawLayerNames(long layerID);
  void DrawSingleName(long layerID, long classID, unsigned long key);
  void RemoveSelectionFromNameLists(TSelection* selection);
  const std::vector<TNameList*>& GetNameLists() const { return fNameLists; }
  double GetLabelWidthScale() const { return fLabelWidthScale; }
  void SetLabelWidthScale(double scale) { fLabelWidthScale = scale; }

  // The object nearest a window point, as a new selection owned by the caller (null when
  // none lies within seven pixels), and its distance in pixels (one radian's worth when
  // none). The situation's selected objects come first; then the layers, in the
  // situation's order. Repeated questions within 3.5 pixels in one frame are answered from
  // a cache. The last argument is not used.
  TSelection* GetClosest(FPoint point, double& distance, unsigned char unused = 0);
  // Every object within 15 pixels of the point, as a new list owned by the caller; null
  // when there is none.
  TSelectionList* GetListOfClosestObjects(QDPoint point);
  // While a frame is drawn: a layer offers an object it drew at a window point with its
  // distance from the point searched for; the scene owns the selection from then on.
  void AddCloseSelection(FPoint point, double distance, TSelection* selection);
  bool IsCollectingCloseSelections() const { return fWantsClosestSelections; }
  // The two closest-object searches (0 the location's dashboard, 1 the whole view).
  const TClosestSelection& GetClosestSelection(int which) const { return fClosestSelections[which == 0 ? 0 : 1]; }
  // The scene under a global point (the active scene first) and the point in its local
  // coordinates; null when none, or while the application is not on duty.
  static TScene* GetSceneUnderPoint(QDPoint const& globalPoint, QDPoint& localPoint);
  // Where the line through two window points meets the edge of the viewport (a dome's
  // circle on editions with a square scene, else the extent rectangle); the number of
  // points written, 0 to 2.
  long FindViewportLineIntersections(FPoint a, FPoint b, FPoint& out1, FPoint& out2) const;
  // Whether a four-cornered patch, or a square of half-side radius (pixels) around a point,
  // may touch the scene's extent.
  bool WillPatchIntersectScene(FPoint const& p1, FPoint const& p2, FPoint const& p3, FPoint const& p4) const;
  bool WillObjectIntersectScene(FPoint const& point, float radius) const;
  long FindViewportLineIntersections(TScene* scene, FPoint const& a, FPoint const& b, FPoint& first,
                                     FPoint& second) override;

  // ==== Rows of information about the view (TSceneInfoAtoms.cpp): the info panel and the
  // info layer show them; the texts are worked out each time they are shown.
  enum : UInt32 {
    kExportAtom = 210,
    kGazeAzimuthAtom = 6400,
    kGazeAltitudeAtom = 6401,
    kGazeRightAscensionAtom = 6402,  // answered, but not among the scene's own rows
    kGazeDeclinationAtom = 6403,     // likewise
    kFieldWidthAtom = 6410,
    kFieldHeightAtom = 6411,
    kLimitingMagnitudeAtom = 6450,
    kDateAtom = 6700,
    kJulianDateAtom = 6760,
    kDeltaTAtom = 6770
  };
  // Appends the scene's rows (the list owns them): the export row (not in the Tessary
  // edition), the gaze, the field of view and the limiting magnitude, the Julian date and
  // delta T (editions with the advanced features), the date.
  virtual void MakeInfoAtoms(TArray<TInfoAtom*>* list);
  // The present text of a row of the scene; other types leave the text as it is.
  void GetAtomDescriptor(UInt32 type, LStr255& text, bool flag);

  // ==== Mouse, keyboard and joystick input (TSceneInput.cpp; the drags themselves are the
  // trackers, TTracker and its kinds). Tools are the tool palette's numbers; points are
  // local unless said otherwise.
  enum ToolSelectionT : UInt8 {
    kArrowTool = 0,
    kConstellationTool = 1,
    kGrabberTool = 2,
    kLocationScrollerTool = 3,
    kZoomTool = 4,
    kSeparationTool = 5,
    kVRTrackerTool = 10,
    kFOVRotatorTool = 11
  };
  // A press with the left button: selects, or starts the tool's drag. Ignored on a disabled
  // pane and while the observer flies a spaceship.
  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void RightClickSelf(const SMouseDownEvent& mouseDown) override;
  void HandleClickUsingTool(const SMouseDownEvent& mouseDown, ToolSelectionT tool, unsigned char onSphere);
  void DoArrowClick(const SMouseDownEvent& mouseDown, unsigned char onSphere, ToolSelectionT tool);
  void DoGrabberClick(const SMouseDownEvent& mouseDown, unsigned char onSphere);
  void DoZoomClick(const SMouseDownEvent& mouseDown, unsigned char onSphere);
  void DoLocationScrollerClick(const SMouseDownEvent& mouseDown, unsigned char onSphere);
  // The field-of-view rotator: a press on a shown camera frame's rotation hotspot turns the
  // frame while dragged; elsewhere the press changes nothing (TSceneFOVRotator.cpp).
  void DoFOVRotatorClick(const SMouseDownEvent& mouseDown, unsigned char onSphere);
  // The scene's own keys (a spaceship's H, S and `), then the key table: arrows pan, + and
  // = zoom in, - out, N S E W face a cardinal point, Z the zenith, [ and ] step the field.
  bool HandleKeyPress(const EventRecord& keyEvent) override;
  // The horizon edit mode's keys, installed by the horizon: true when the key was handled.
  using HorizonKeyHook = bool (*)(TScene* scene, const EventRecord& keyEvent);
  static HorizonKeyHook sHorizonKeyHook;
  // The horizon edit mode's press with the arrow, installed by the horizon: a press on a
  // skyline point or a picture selects it and drags it (true: the press is taken).
  using HorizonClickHook = bool (*)(TScene* scene, QDPoint press);
  static HorizonClickHook sHorizonClickHook;
  // Stops an animated change of place where it is.
  void EscapeKeyPressed();
  // The cursor over the view (TSceneMouseCursor.cpp), worked out at most every 0.5 s: the
  // first layer that sets it (an indicator's hotspot), else the current tool's.
  void AdjustMouseSelf(Point portMouse, const EventRecord& event, RgnHandle mouseRegion) override;
  // The clock, in seconds, that half second is measured on: the wall clock; a test that
  // moves time by hand gives its own.
  using CursorClock = double (*)();
  static CursorClock sCursorClock;
  // A global (screen) point in the view's local coordinates.
  static Point GlobalToScene(TScene* scene, Point global);
  // Ends every animation of the situation at its goal.
  void SpaceBarPressed();
  // The Harborview edition's joystick: pans (Shift: moves the observer); true in that
  // edition whether or not it moved anything.
  bool HandleJoystickPosition();
  // More than 60 degrees of field either way.
  bool AllowConstellationDrops();

  // ==== The command table (TSceneCommands.cpp): the menu, toolbar and key commands the
  // scene answers; the others pass up the chain of command. While the scene does not show,
  // every command is disabled.
  void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                         StringPtr outName) override;
  bool ObeyCommand(CommandT command, void* ioParam) override;
  // Runs the numbered quick file of the data folder ("12" and the document extension for
  // 12) on the situation as a total reset; false when it is missing or no value list.
  bool OpenQuickFile(long number);
  // Hands a slide command to the scene's slide player, made on the first one.
  void HandleSlideCommand(TValueList* list);
  // Removes every slide of the scene, and of the render machines when live: a slide command
  // (string list 10193 item 13) whose removal key (10214 item 9) is "All".
  void KillAllSlides();
  // The slide player; made (when the application installed its maker) with create.
  TSceneSlideShow* GetSlidePlayer(bool create);
  // The rectangle (local) a new movie records: the preferred size within 32 and the scene's
  // size less its margins (17 across, 36 down), centred in the extent.
  QDRect MovieRectangle();
  // The observer goes home as one undoable, animated change (TSceneHome.cpp): a copy of the
  // program's home location, the view locked on a point of the home body's surface a tenth
  // of a radian nearer its equator, so that it looks along the ground.
  void GoHome();
  // The scene's picture (TScenePictures.cpp): on the clipboard as 'PICT' data; or, with the
  // clock held still meanwhile, saved as a PNG file where the user chooses.
  void CopyToClipboard();
  void SaveScenePicture();

 private:
  std::unique_ptr<TLocationJoystick> fJoystick;  // opened on the first poll
  // ==== end of input

  // ==== Trimmings, indicators and cross-fades (TSceneTrimmings.cpp, TSceneCrossFade.cpp).
  // What the scene draws around and over its layers, and the blend that hides an abrupt
  // change of view. Rectangles are local; the fade's times are seconds.
 public:
  // The overlay image under the observer's feet when looking down, and the frame around a
  // printed scene.
  virtual void DrawTrimmings(const QDRect& rect);
  // The zenith and nadir marks of an interactive animation (only with OpenGL).
  virtual void DrawZenithNadirRefs(const QDRect& rect);
  // Stamps the product logo with its bottom-right corner inside the corner of the rectangle.
  void AddLogoToImage(QDPoint corner, const QDRect& rect);
  // The logo's distance (pixels, horizontal and vertical) from the corner of an image of
  // that width.
  static void GetLogoMargins(SInt32 width, SInt16& horizontal, SInt16& vertical);
  // Everything drawn so far becomes its photographic negative (1 - each colour).
  void PhotoNegativeEntireScene();
  // The frame around the scene's extent (light blue and one line wider while highlighted)
  // and the resize icon while the mouse is over the window's grow box.
  void DrawSceneExtentFrame();
  void DrawResizeIcon();
  void SetExtentFrameHighlight(bool on) { fExtentFrameHighlight = on; }
  // Lines of the extent's frame (one pixel each; 0 draws none).
  void SetExtentFrameWidth(SInt16 lines) { fExtentFrameWidth = lines; }
  bool GetExtentFrameHighlight() const { return fExtentFrameHighlight; }
  // Where on-screen information texts go: the extent inset by 10 (below the menu bar of a
  // full screen), or the movie's rectangle inset by 5 while recording.
  void GetOnscreenInfoRect(Rect& out);
  // The screen state of the scene's window: 8100 windowed, 8101 full screen with the menu
  // bar hidden, 8102 full screen with it shown, 8103 full screen on another display. The
  // application's windows know theirs (the hook); without the hook a window is windowed.
  using ScreenStateHook = SInt32 (*)(const LWindow* window);
  static ScreenStateHook sScreenStateHook;
  SInt32 GetWindowScreenState() const;
  // Hides the cursor while it rests (100 ticks) over the active scene of a window that
  // fills the screen with the menu bar hidden; not in the Harborview edition.
  void HideCursorOverStillScene();
  // One frame drawn at once with the logo and captured as a picture (the caller's); null
  // while printing or when the screen cannot be set up. The flag is not used.
  PicHandle MakePictureHandle(unsigned char flag);
  bool IsPhotoNegativeThisFrame() const { return fPhotoNegativeThisFrame; }
  // Set while MakePictureHandle draws its frame (the constellation layer reads it).
  bool IsMakingPicture() const { return fMakingPicture; }

  // Starts a cross-fade of the given length: the present view is drawn and captured at
  // once and then fades out over the frames that follow. Nothing for less than 0.01 s or
  // while a fade runs.
  void CrossFadeSetup(double seconds);
  // The post-draw step: captures the frame when asked to, then blends the captured frame
  // over the new one.
  void CrossFadeDoIt();
  bool IsCrossFading() const { return fFading; }
  // The old frame's weight when the fraction of the fade still to run is `remaining`
  // (1 at the start, 0 at the end): its square root, so that it falls slowly at first.
  static float CrossFadeOldWeight(float remaining);
  // The fade's clock (a test gives one it drives itself); the scene keeps it.
  void SetCrossFadeTimer(std::unique_ptr<TTimer> timer);
  // Ends every animation at its goal: the gaze-zoom goal, a location change and a running
  // cross-fade; a control machine also tells its render machines.
  void FinalizeAllAnimations();

 private:
  // The gaze-zoom goal and a change of place jump to their goals (a fade runs on).
  void FinalizeViewAnimations();
  void ForgetCrossFade();
  bool fFadeCaptureRequested = false;
  unsigned int fFadeTexture = 0;     // a rectangle texture of the captured frame; 0 none
  std::unique_ptr<TTimer> fFadeTimer;
  bool fFading = false;
  VRect fFadeRect;                   // the captured frame's size, top-left at (0, 0)
  SInt32 fFramesSinceCapture = 0;
  float fFadeDuration = 2.0f;        // seconds
  bool fMakingPicture = false;
  // ==== end of trimmings and cross-fades


 protected:
  // The hooks of the drawing pass, in the order a frame meets them.
  virtual void DrawSeeThroughHorizon(const QDRect& rect, bool animationFrame);
  virtual void DrawNamesBeforePlanets();
  virtual void DrawNamesAfterPlanets();
  virtual void DrawUndrawnLabelPatches();
  virtual void FlushStars();

 private:
  // Members that every constructor sets the same way.
  void ClearState();
  // The services and hooks a first scene installs and a last scene restores.
  void JoinSceneList();
  void LeaveSceneList();
  // The drawer's OpenGL, once the pane is shown in a window with a frame.
  void InitGLWhenPlaced();
  void ClearPostDrawValues();
  void UpdateFrameStatistics();
  // Before a frame: a fixed point in space turns about the locked object; the panorama tool
  // zooms at the pointer while Shift (in) or Control (out) is held and the button is up.
  void FollowLockWithRotationCentre();
  void ZoomWithPanoramaTool();
  TFlowingTime* GetFlowingTime() const;

  friend class TSceneMovieRecorder;
  TSceneMovieRecorder* fMovieRecorder = nullptr;  // owned
  std::unique_ptr<TSceneMediaPlayer> fSceneMedia;  // made on first use
  bool fSceneMediaAsked = false;
  std::unique_ptr<TSceneDomeLink> fDomeLink;
  std::unique_ptr<TSceneSlideShow> fSlidePlayer;
  UInt64 fDomeTimer = 0;  // the event loop's timer that polls the dome link; 0 for none
  static void TCPThreadCallback(UInt64 timer, void* scene);
  long fObjectMovieFramesDrawn = 0;
  bool fDrawingForExport = false;
  std::vector<TSceneAssociationMixin*> fAssociations;  // not owned
  bool fFollowsTelescope = false;
  LWindow* fRecordedWindow = nullptr;                  // not owned
  LPane* fDiagramPane = nullptr;                       // not owned
  SInt16 fExtentFrameWidth = 2;                        // one-pixel lines
  DrawingMethod fDrawingMethod = kNormalDrawing;
  double fFrameRate = 10.0;  // frames a second
  bool fDrawingSuspended = false;
  bool fDrawRequestedWhileSuspended = false;
  TOpenGLDrawer fDrawer;
  std::unique_ptr<TScreenEnvironment> fScreenEnvironmentOwned;
  std::unique_ptr<TRealEstateRegistry> fRealEstateRegistry;
  bool fNeedNewNameLists = false;
  double fTrimmingScale = 1.0;
  double fLabelScale = 1.0;
  bool fPrintingOrOffscreen = false;
  bool fPhotoNegativeThisFrame = false;
  SInt32 fFlip = 5812;
  std::unique_ptr<TProjector> fProjector;
  std::unique_ptr<TProjector> fSecondaryProjector;
  VRect fPostDrawExtent;
  TCartesian fPostDrawCentre;
  double fPostDrawPixelsPerRadian = 0.0;
  bool fWantsClosestSelections = false;
  QDRect fZoomEtcRect;
  QDPoint fZoomEtcOrigin;
  UInt8 fSceneKind = 0;
  UInt8 fRememberedTool = 9;
  TSituation* fSituation = nullptr;  // owned only by a copy
  TFrameToFrameTimer fFrameToFrameTimer;
  // Since this scene's making or its last request for its render machine's scene (a dome
  // controller's): each sky window keeps its own interval.
  TTimer fSceneInfoTimer;
  bool fMayBecomeActive = true;
  bool fExtentFrameHighlight = false;
  bool fKeepAnimating = false;
  bool fNeedsFullRedraw = true;
  bool fDrawingInProgress = false;
  SInt32 fFrameCounter = 10000;
  bool fOwnsSituation = false;
  double fFrameStartTime = 0.0;          // seconds
  double fLastFrameDrawTime = 0.0;       // milliseconds
  double fLastUpdateInterval = 0.0;      // milliseconds
  double fAverageUpdateInterval = 50.0;  // milliseconds
  bool fLogoWanted = false;
  bool fPictureRequested = false;
  PicHandle fCapturedPicture = nullptr;
  bool fUseOpenGLThisFrame = false;
  // PreDraw started the drawer (not a window update around the frame): PostDraw swaps and
  // stops it.
  bool fStartedDrawing = false;
  std::unique_ptr<TSceneLocationAdapter> fLocationAdapter;
  // ==== the gaze-zoom goal and the locks (owned; deleted with the scene)
  TGazeZoomGoal fGazeZoomGoal;
  TSelection* fLockedSelection = nullptr;
  TSelection* fLockedZoomSelection = nullptr;
  // Puts the selection (owned, or null) in the lock's slot, deleting what was there; the
  // scene listens to what it holds, so that a lock destroyed elsewhere is dropped.
  void HoldLock(TSelection*& slot, TSelection* selection);
  bool fRotateAboutLock = false;
  bool fTripFlag = false;

  // ---- name labels and closest-object picking
  // The pre-draw step: both searches cleared and given their rectangles (local).
  void StartClosestSelections(const QDRect& first, const QDRect& second);
  void DeleteNameLists();
  // The scene's destruction: the lists, the searches' finds and the cache.
  void ForgetNamesAndPicks();
  SInt32 fNameListChangeCount = 0;     // the situation's change counter at the last rebuild
  std::vector<TNameList*> fNameLists;  // owned
  double fLabelWidthScale = 1.0;
  TClosestSelection fClosestSelections[2];
  TSelection* fClosestCache = nullptr;  // owned
  SInt32 fClosestCacheFrame = -1;       // the frame counter of the cached search
  FPoint fClosestCachePoint;

  static TScene* sActiveScene;
  static std::vector<TScene*> sSceneList;
  static SInt32 sTotalScenesMade;
  static double sAverageFrameDrawTimeMS;
  static double sAverageRenderedFrameRateMS;
};
