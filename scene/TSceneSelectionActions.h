#pragma once
// The sky view's answers to what the selections' actions, contextual menus and labels ask
// of it: the scene's situation, projector, extent and lock, its undoable lock and field
// changes, its name lists, and the situation's selections, hour-angle lines, layers and
// commands. Installed with the selections' host (TSceneSelectionHost::Install).

#include "foundation/geometry/FRect.h"
#include "selection/TSelectionSceneHost.h"

class TSceneSelectionActions : public TSelectionSceneHost {
 public:
  // Makes the program-wide instance the selections' scene host.
  static void Install();

  // The constellation holding the direction, as the contextual menu names it.
  TSelection* CreateConstellationSelection(TScene* scene, const TCartesian& j2000) override;
  TSituation* GetSituation(TScene* scene) override;
  TProjector* GetProjector(TScene* scene) override;
  void GetFExtent(TScene* scene, FRect& out) override;
  double GetLabelScale(TScene* scene) override;
  const TSelection* GetLockedSelection(TScene* scene) override;

  void LockSelectionUndoable(TScene* scene, TSelection* selection, short undoIndex, EZoomState zoom,
                             unsigned char animate, unsigned char select, unsigned char checkObscured,
                             unsigned char undoable) override;
  void MarkSpaceshipOrientationReset(TScene* scene) override;
  void SetFieldOfViewViaValueList(TScene* scene, double newWidth, double newHeight, double oldWidth,
                                  double oldHeight, SInt16 undoList, SInt16 undoIndex) override;
  void SetLocationViaValueList(TScene* scene, TLocation* location, TSelection* lockOn, SInt16 undoList,
                               SInt16 undoIndex) override;
  bool IsOptionKeyDown() override;
  bool IsShiftKeyDown() override;

  bool NeedNewNameLists(TScene* scene) override;
  bool AddNameList(TScene* scene, TNameList* list, double brightness) override;
  TFontFace* GetLayerFont(TScene* scene, SInt32 layerID) override;

  bool IsSelected(TScene* scene, const TSelection& selection) override;
  void SetSelectedViaValueList(TScene* scene, TSelection* selection, bool remove, bool clear) override;
  bool IsDrawingHourAngle(TScene* scene, const TSelection& selection) override;
  bool IsDrawingAnyHourAngles(TScene* scene) override;
  void SetDrawHourAngleViaValueList(TScene* scene, TSelection* selection, bool on) override;
  void ClearAllHourAngles(TScene* scene) override;
  bool GetLayerState(TScene* scene, SInt32 layerID, bool& on, LStr255& name) override;
  bool FindCommandStatus(TScene* scene, SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                         LStr255& name) override;
  bool ObeyCommand(TScene* scene, SInt32 command) override;
  void ExportObjectMovie(TScene* scene, SInt32 planetID) override;
  bool HasBackgroundLayer(TScene* scene) override;
  bool GetRiseTransitSetDate(TScene* scene, TSelection& selection, int which, double& julianDate) override;
  void SetJulianDateViaValueList(TScene* scene, double julianDate) override;
  TLocation* GetObserverLocation(TScene* scene) override;
  bool GetMouseTrackerPoint(TScene*& scene, FPoint& point) override;
  // A new indicator centred on the J2000 direction (TSceneSelectionActionsIndicators.cpp).
  bool AddNewIndicator(TScene* scene, long command, const TCartesian& j2000) override;
  // The user-images handler, when the program has one, and its editor for a new image.
  bool HasCustomImagesHandler() override;
  void DoAddImageDialog(TScene* scene, TSelection* selection) override;
  // The image layers' editor is open (on any image).
  bool IsImageEditorOpen() override;
  bool IsEditingHorizon() override;
  // The scene's info panel shows the object and comes to the front
  // (TSceneSelectionActionsInfoPanel.cpp).
  bool ShowInInfoPanel(TScene* scene, TSelection* selection) override;
  bool HasInfoPanel(TScene* scene) override;
  // The scene's graph pane charts the object, or no longer does
  // (TSceneSelectionActionsGraph.cpp).
  bool GetGraphState(TScene* scene, const TSelection& selection, bool& charted, bool& firstOfKind5) override;
  void StartCharting(TScene* scene, TSelection* selection) override;
  void StopCharting(TScene* scene, TSelection* selection) override;
  bool ChartElongations(TScene* scene, const std::vector<const TSelection*>& bodies) override;
  // The horizon's edit mode, installed by the horizon (null: there is none).
  static bool (*sIsEditingHorizon)();

  // The mouse-over tracker's view under the mouse (an open view is looked up by it, so a
  // closed one is never used) and its local point there; installed by the tracker while it
  // lives, null without one.
  using MouseTrackerProc = bool (*)(const TScene*& scene, FPoint& point);
  static MouseTrackerProc sMouseTracker;
};
