/*
 * Runs the dialog that turns the view to typed coordinates. Open creates the window; while it is
 * being built, FinishCreateSelf connects the tabs to the panels and fills the current panel from
 * the present gaze. On OK, ListenToMessage has FieldsToGaze make a spot from the fields and lock
 * the active scene on it, with LockUndoable deciding who records the undo step. The last tab is
 * kept in a static for the next dialog, and the pan setting is the find panel's own, so both share
 * it.
 */
#include "find/TGotoDialog.h"

#include <memory>

#include "document/TDocumentSceneServices.h"
#include "document/TSituation.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LControl.h"
#include "framework/LUndoer.h"
#include "framework/UReanimator.h"
#include "location/TLocation.h"
#include "platform/LException.h"
#include "projection/TProjector.h"
#include "render/LCommander.h"
#include "projection/SceneValueListKeys.h"
#include "scene/TScene.h"
#include "selection/TSpotSelection.h"
#include "find/TFindPanel.h"
#include "find/TGotoMultipane.h"
#include "find/TGotoPanelBase.h"

SInt32 TGotoDialog::sLastUsedTab = 2;

namespace {

constexpr PaneIDT kMultiPanelPane = 'Mult';
constexpr SInt16 kViewUndoStrings = 11000;  // redo texts; the undo texts are list 11001
constexpr SInt16 kPanCheckBoxHotSpot = 10;
// An object whose best field has ten times the view's area is zoomed to (as the scene does).
constexpr double kAutoZoomAreaRatio = 10.0;
constexpr double kNoAltitude = 0.0;
constexpr int kDoubleStyle = 1, kDoubleDigits = 18;

// Tells in advance whether locking on the spot would zoom. The best field starts as the present
// one, so a spot that leaves it alone gives a ratio of 1 and no zoom. With a view of 60 by 40
// (area 2400), a best field of 200 by 150 gives 12.5 and zooms, while 150 by 100 gives 6.25 and
// does not. A missing projector or an empty view counts as no zoom.
bool WouldZoom(TScene* scene, const TSelection& spot) {
  TProjector* projector = scene->GetProjector();
  if (projector == nullptr) return false;
  double width = 0.0, height = 0.0;
  projector->GetFieldOfView(width, height, true);
  double bestWidth = width, bestHeight = height;
  spot.GetBestFieldOfView(scene, bestWidth, bestHeight);
  const double area = width * height;
  return area > 0.0 && bestWidth * bestHeight / area > kAutoZoomAreaRatio;
}

// Locks the view on the spot as one undoable change. The scene's user lock records an undo
// step only when it zooms; a turn without zoom is recorded here the way the scene records
// one: the change, and the present lock and gaze as the state that undo restores.
void LockUndoable(TScene* scene, TSelection& spot, bool animate) {
  TSituation* situation = scene->GetSituation();
  if (situation == nullptr || WouldZoom(scene, spot) || situation->IsSelectionObscured(&spot)) {
    // The scene asks about a point below the horizon, or zooms, and records the step.
    scene->LockSelectionUndoable(&spot, TGotoDialog::kUndoItem, kZoomStateKeep, animate ? 1 : 0, 0, 1, 1);
    return;
  }
  if (LWindow* window = scene->GetRecordedWindow()) window->Select();
  spot.SetAnimate(animate);
  spot.SetNoRotation(false);
  spot.SetZoomState(kZoomStateKeep);
  TValueList* change = new TValueList(1, 2);
  spot.WriteToValueList(change, 0);
  auto* old = new TValueList(change);
  // A free view is turned back to where it looked; a locked one follows its old lock.
  if (scene->GetLockedSelection() == nullptr) {
    // Zero is only a starting value, used for the azimuth as well. The gaze keys have to be in the
    // list before WritePresentValues is called on it, so that the undo state covers the gaze.
    old->SetDouble(scenekeys::kSceneKeys, scenekeys::kGazeAltitudeKey, kNoAltitude, kDoubleStyle, kDoubleDigits, 0);
    old->SetDouble(scenekeys::kSceneKeys, scenekeys::kGazeAzimuthKey, kNoAltitude, kDoubleStyle, kDoubleDigits, 0);
  }
  // The present values are gathered before the change is executed; afterwards they would describe
  // the new view, and undo would have nothing to go back to.
  situation->WritePresentValues(old);
  situation->ExecuteValueListWithUndo(change, kViewUndoStrings, TGotoDialog::kUndoItem, false, false, old);
}

// Adapts Open to the hook's signature. The situation passed in is ignored because the dialog works
// on whichever scene is active.
void OpenFromSituation(TSituation*) { TGotoDialog::Open(LCommander::sTopCommander); }

}  // namespace

TGotoDialog::TGotoDialog(LStream* stream) : LDialogBox(stream) {
  // Typing in the fields can be undone.
  AddAttachment(new LUndoer);
}

TGotoDialog::~TGotoDialog() = default;

// Gives null when the pane is missing or of another class, so callers check the result.
TGotoMultipane* TGotoDialog::GetMultipane() {
  return dynamic_cast<TGotoMultipane*>(FindPaneByID(kMultiPanelPane));
}

void TGotoDialog::FinishCreateSelf() {
  if (auto* pan = dynamic_cast<LControl*>(FindPaneByID(kPanToObjectPane))) pan->SetValue(TFindPanel::sPanToObject ? 1 : 0);
  TGotoMultipane* multipane = GetMultipane();
  if (multipane != nullptr) multipane->SetPanelCommander(this);
  if (auto* tabs = dynamic_cast<LControl*>(FindPaneByID(kTabsPane))) {
    // Both listeners are attached before the value is set, so that choosing the remembered tab
    // also reaches the multipane and switches its panel.
    tabs->AddListener(this);
    if (multipane != nullptr) tabs->AddListener(multipane);
    tabs->SetValue(sLastUsedTab);
    // A remembered tab the control does not have leaves its first one.
    if (multipane != nullptr && multipane->GetCurrentIndex() == 0) multipane->SwitchToPanel(1);
  } else if (multipane != nullptr) {
    multipane->SwitchToPanel(1);
  }
  LDialogBox::FinishCreateSelf();
  UReanimator::LinkListenerToControls(this, this, kLayoutID);
  // Comes after the tab is chosen, since it fills only the panel that is current by then.
  GazeToFields();
}

// Returns null when the layout can't be created or yields a window of another class; such a window
// is deleted here, as nobody else receives it.
TGotoDialog* TGotoDialog::Open(LCommander* superCommander) {
  LWindow* window = nullptr;
  try {
    window = UReanimator::CreateWindow(kLayoutID, superCommander);
  } catch (const LException&) {
    return nullptr;
  }
  auto* dialog = dynamic_cast<TGotoDialog*>(window);
  if (dialog == nullptr) {
    delete window;
    return nullptr;
  }
  if (TScene* scene = TScene::GetActiveScene())
    if (LWindow* skyWindow = TDocumentSceneServices::Get().GetSceneWindow(scene)) dialog->SetSheetParent(skyWindow);
  dialog->Show();
  // Typing starts in the longitude field of the panel shown, whose pane ID depends on the panel.
  if (TGotoPanelBase* panel = dialog->GetMultipane() ? dialog->GetMultipane()->GetCurrentGotoPanel() : nullptr)
    if (auto* field = dynamic_cast<LCommander*>(panel->FindPaneByID(panel->GetLongitudeFieldID())))
      LCommander::SwitchTarget(field);
  return dialog;
}

void TGotoDialog::InstallCommandHook() { TSituation::sGoToDialogHook = &OpenFromSituation; }

// The gaze is asked for in the panel's own coordinate system, so the fields show it directly.
// Without a scene, panel or projector they keep their contents.
void TGotoDialog::GazeToFields() {
  TScene* scene = TScene::GetActiveScene();
  TGotoMultipane* multipane = GetMultipane();
  TGotoPanelBase* panel = multipane != nullptr ? multipane->GetCurrentGotoPanel() : nullptr;
  if (scene == nullptr || panel == nullptr || scene->GetProjector() == nullptr) return;
  TCartesian gaze;
  scene->GetProjector()->GetGazeVector(panel->GetCoordinateSystem(), gaze);
  panel->SetPosition(gaze, panel->GetCoordinateSystem());
}

SInt32 TGotoDialog::FieldsToGaze() {
  TScene* scene = TScene::GetActiveScene();
  TGotoMultipane* multipane = GetMultipane();
  TGotoPanelBase* panel = multipane != nullptr ? multipane->GetCurrentGotoPanel() : nullptr;
  if (scene == nullptr || panel == nullptr) return msg_OK;
  TCartesian target;
  CoordinateSystemEnum system = kJ2000Coordinates;
  // Fields that give no position fall back to the present gaze, so the view is locked where it
  // already looks. The system is set again because GetPosition may have changed it.
  if (!panel->GetPosition(target, system)) {
    system = kJ2000Coordinates;
    if (scene->GetProjector() != nullptr) scene->GetProjector()->GetGazeVector(system, target);
  }
  TSpotSelection spot(TPolar(target), system, -1.0, -1.0);
  // The dialog is only hidden while the view is locked; ListenToMessage closes it once this method
  // has returned.
  Hide();
  scene->RefreshInvalidate();
  LockUndoable(scene, spot, TFindPanel::sPanToObject);
  return msg_OK;
}

void TGotoDialog::RememberTab() {
  if (auto* tabs = dynamic_cast<LControl*>(FindPaneByID(kTabsPane))) sLastUsedTab = tabs->GetValue();
}

void TGotoDialog::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  switch (message->GetMessage()) {
    case msg_OK:
      // The tab is read before DoClose, while the tab control still exists.
      RememberTab();
      if (FieldsToGaze() != msg_Cancel) DoClose();
      return;
    case msg_Cancel:
      RememberTab();
      DoClose();
      return;
    case kPanToObjectPane:
      // Takes effect at once, so Cancel does not bring back the earlier setting.
      TFindPanel::sPanToObject = message->GetValue() == 1;
      return;
    case kTabsPane:
      sLastUsedTab = SInt32(message->GetValue());
      return;
    default:
      LDialogBox::ListenToMessage(message);
  }
}

bool TGotoDialog::HandleKeyPress(const EventRecord& event) {
  // The low byte of an event's message holds the character code.
  const UInt8 character = UInt8(event.message & 0xFF);
  if ((event.modifiers & cmdKey) != 0 && (character == 'p' || character == 'P')) {
    // Command-P clicks the check box instead of setting the flag, so the box and sPanToObject
    // change together, as with the mouse. The key is used up even when the box is missing.
    if (auto* pan = dynamic_cast<LControl*>(FindPaneByID(kPanToObjectPane))) pan->SimulateHotSpotClick(kPanCheckBoxHotSpot);
    return true;
  }
  return LDialogBox::HandleKeyPress(event);
}
