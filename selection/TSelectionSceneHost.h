#pragma once
// What a selection's actions, contextual menu and label ask of the sky view and of the
// situation it shows, which are built above the selections: the scene's situation,
// projector, extent, label scale and lock; the undoable lock, field and location changes;
// the name lists; the situation's selections, hour-angle lines, layers and commands. The
// sky view installs its host at start-up (Set); until then the defaults answer none, so
// that every action and item that needs one of these does nothing and is not offered.
//
// Angles are radians; directions J2000 equatorial unit vectors; window points FPoint
// (vertical, horizontal pixels from the pane's top-left).

#include <vector>

#include "foundation/geometry/CoordinateSystemEnum.h"
#include "platform/MacTypes.h"

class LFile;
class LStr255;
class TCartesian;
class TFontFace;
class TLocation;
class TNameList;
class TProjector;
class TScene;
class TSelection;
class TSituation;
struct FRect;
using EZoomState = UInt8;

class TSelectionSceneHost {
 public:
  virtual ~TSelectionSceneHost();

  // ---- the scene
  // The situation the scene shows; none by default.
  virtual TSituation* GetSituation(TScene* scene);
  // The scene's projector; none by default.
  virtual TProjector* GetProjector(TScene* scene);
  // The scene's extent as a float rectangle in window coordinates; empty by default.
  virtual void GetFExtent(TScene* scene, FRect& out);
  // The label scale (1 on the screen, more when printing); 1 by default.
  virtual double GetLabelScale(TScene* scene);
  // The selection the scene is locked on (still the scene's), or none.
  virtual const TSelection* GetLockedSelection(TScene* scene);

  // ---- lock, field and place changes (undoable)
  // TScene::LockSelectionUndoable: undo text, zoom state, animate, select, check for an
  // object below the horizon, undoable. The scene keeps its own copy.
  virtual void LockSelectionUndoable(TScene* scene, TSelection* selection, short undoIndex, EZoomState zoom,
                                     unsigned char animate, unsigned char select, unsigned char checkObscured,
                                     unsigned char undoable);
  // In spaceship mode, asks the situation to reset the spaceship's orientation once the
  // view has reached its goal; nothing otherwise.
  virtual void MarkSpaceshipOrientationReset(TScene* scene);
  // TScene::SetFieldOfViewViaValueList (radians; -1 for a value that stays).
  virtual void SetFieldOfViewViaValueList(TScene* scene, double newWidth, double newHeight, double oldWidth,
                                          double oldHeight, SInt16 undoList, SInt16 undoIndex);
  // Moves the observer to the location (the host takes it, deleting it when it cannot move
  // there) and locks on the selection (copied), undoable under the text.
  virtual void SetLocationViaValueList(TScene* scene, TLocation* location, TSelection* lockOn, SInt16 undoList,
                                       SInt16 undoIndex);
  // The Option and Shift modifier keys at the time of the call.
  virtual bool IsOptionKeyDown();
  virtual bool IsShiftKeyDown();

  // ---- labels
  // Whether the scene is rebuilding its label lists.
  virtual bool NeedNewNameLists(TScene* scene);
  // TScene::AddNameList: true when the scene took the list (with its brightness), false
  // when the caller keeps it.
  virtual bool AddNameList(TScene* scene, TNameList* list, double brightness);
  // The font of the situation's layer with the id; null when there is no such layer.
  virtual TFontFace* GetLayerFont(TScene* scene, SInt32 layerID);
  // A body selection whose body is not shown at the present date; false otherwise.
  virtual bool IsBodyHidden(TScene* scene, const TSelection& selection);

  // ---- the situation's lists and commands, for the contextual menu
  virtual bool IsSelected(TScene* scene, const TSelection& selection);
  // TSituation::SetSelectedViaValueList: removes, or adds replacing the others (clear).
  virtual void SetSelectedViaValueList(TScene* scene, TSelection* selection, bool remove, bool clear);
  virtual bool IsDrawingHourAngle(TScene* scene, const TSelection& selection);
  virtual bool IsDrawingAnyHourAngles(TScene* scene);
  virtual void SetDrawHourAngleViaValueList(TScene* scene, TSelection* selection, bool on);
  virtual void ClearAllHourAngles(TScene* scene);
  // Whether the situation has the layer with an option set; its state and display name.
  virtual bool GetLayerState(TScene* scene, SInt32 layerID, bool& on, LStr255& name);
  // TSituation::FindCommandStatus and ObeyCommand (no parameter); false: not handled.
  virtual bool FindCommandStatus(TScene* scene, SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                                 LStr255& name);
  virtual bool ObeyCommand(TScene* scene, SInt32 command);
  // A body's QuickTime VR object movie, asked for and made by the scene.
  virtual void ExportObjectMovie(TScene* scene, SInt32 planetID);
  // Whether the situation's layer 1000 is the sky background.
  virtual bool HasBackgroundLayer(TScene* scene);
  // Whether a horizon is being edited.
  virtual bool IsEditingHorizon();
  // A new selection (the caller owns it) of the constellation holding the J2000 direction;
  // null without one.
  virtual TSelection* CreateConstellationSelection(TScene* scene, const TCartesian& j2000);
  // A new selection (the caller owns it) of the body with the planet id; null without one.
  virtual TSelection* CreateBodySelection(TScene* scene, SInt32 planetID);
  // The dates (Julian days, UT) of the object's rise, transit and set for the observer's
  // horizon; which: 0 rise, 1 transit, 2 set. False when it cannot be computed.
  virtual bool GetRiseTransitSetDate(TScene* scene, TSelection& selection, int which, double& julianDate);
  virtual void SetJulianDateViaValueList(TScene* scene, double julianDate);
  // Plays the sound file in the scene's media player; false without one.
  virtual bool PlaySound(TScene* scene, const LFile& file);
  // Opens the link in the user's browser; false without an internet connection.
  virtual bool OpenURL(const LStr255& link);
  // Whether OpenURL can open anything: the program has an internet connection object.
  virtual bool CanOpenURL();
  // The link of the object's online sky-information page and its argument string, as the
  // program makes them for the scene; false (both left empty) where it makes none.
  virtual bool GetSkyInfoLink(const TSelection& selection, TScene* scene, LStr255& link, LStr255& args);
  // The application's custom-images layer handler exists; its add-image dialog for the
  // object.
  virtual bool HasCustomImagesHandler();
  virtual void DoAddImageDialog(TScene* scene, TSelection* selection);
  // Adds an indicator to the situation's indicator layer (layer 59000) centred on the J2000
  // direction, by the command (1052 to 1059); false without the layer.
  virtual bool AddNewIndicator(TScene* scene, long command, const TCartesian& j2000);

  // The observer's location in the scene's situation; none by default.
  virtual TLocation* GetObserverLocation(TScene* scene);
  // The preference that lock actions pass on as their animate flag (pan to the object).
  virtual bool GetPanToObjectPreference();
  // An image editor is open.
  virtual bool IsImageEditorOpen();
  // The scene's info panel shows the object; false without an info panel.
  // Whether the scene has an info panel to show an object in.
  virtual bool HasInfoPanel(TScene* scene);
  virtual bool ShowInInfoPanel(TScene* scene, TSelection* selection);
  // The scene's graph view: false without one; else whether the object is charted and
  // whether it is the first charted object of a view of kind 5.
  virtual bool GetGraphState(TScene* scene, const TSelection& selection, bool& charted, bool& firstOfKind5);
  virtual void StartCharting(TScene* scene, TSelection* selection);
  virtual void StopCharting(TScene* scene, TSelection* selection);
  // The scene's graph charts only these objects, as elongations from the first; the pane
  // opens, and the document's undo restores what the graph showed before. False without a
  // graph.
  virtual bool ChartElongations(TScene* scene, const std::vector<const TSelection*>& bodies);
  // The scene's observing-lists window: false without one; its entries, each with its
  // name and whether it is an observing list (positions from 1).
  virtual bool HasObservingListsWindow(TScene* scene);
  virtual long CountObservingListEntries(TScene* scene);
  virtual bool GetObservingListEntry(TScene* scene, long position, LStr255& name);
  virtual void CreateNewObservingList(TScene* scene, TSelection* selection);
  virtual bool AddToObservingList(TScene* scene, long position, TSelection* selection);
  // Opens the ephemeris generator set up for the object; false when the program has none.
  virtual bool OpenEphemerisGenerator(TScene* scene, TSelection* selection);
  // The sky view the mouse-over tracker finds the mouse over, and its point there (local);
  // false without a tracker or a view under the mouse.
  virtual bool GetMouseTrackerPoint(TScene*& scene, struct FPoint& point);
  // On a dome's render machine: the point of the body's surface (body axes, its drawn
  // radius long) that the controller's pointer rests on, when the selection is the object
  // the controller forwarded with such a point; false otherwise (and by default).
  virtual bool GetForwardedSurfacePoint(const TSelection& selection, TCartesian& point);

  // The installed host; the defaults while none is.
  static TSelectionSceneHost& Get();
  // Installs the host (the caller keeps it); null puts the defaults back.
  static void Set(TSelectionSceneHost* host);
};
