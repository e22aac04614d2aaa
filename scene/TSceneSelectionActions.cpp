/*
 * Answers what the selections' code asks about a view and carries out the changes it requests.
 * Each call names its scene, and the answer comes from that scene, from its situation, or from a
 * program-wide hook or handler; the object keeps nothing about a scene between calls. A null scene
 * or one without a situation mostly gives a neutral answer, such as false, null or a scale of 1,
 * and a requested change is then dropped silently. Install has to run before the selections can
 * reach these answers.
 */
#include "scene/TSceneSelectionActions.h"

#include "document/TOptions.h"
#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "layers/TLayer.h"
#include "layers/images/TImageLH.h"
#include "projection/TNameList.h"
#include "render/UDrawingUtils.h"
#include "scene/TContextPopupHelper.h"
#include "scene/TScene.h"
#include "time/TFlowingTime.h"

namespace {

// Folds "no scene" and "scene without a situation" into one null, so callers need a single test
// before using the situation.
TSituation* SituationOf(TScene* scene) { return scene != nullptr ? scene->GetSituation() : nullptr; }

}  // namespace

// The instance is built on the first call and lives until the program ends, so the address handed
// to the host stays valid. Calling this again sets the same object.
void TSceneSelectionActions::Install() {
  static TSceneSelectionActions host;
  TSelectionSceneHost::Set(&host);
}

TSituation* TSceneSelectionActions::GetSituation(TScene* scene) { return SituationOf(scene); }

TProjector* TSceneSelectionActions::GetProjector(TScene* scene) {
  return scene != nullptr ? scene->GetProjector() : nullptr;
}

void TSceneSelectionActions::GetFExtent(TScene* scene, FRect& out) {
  // Cleared first, so that without a scene the caller gets a default rectangle and not whatever
  // the variable held before.
  out = FRect();
  if (scene != nullptr) scene->GetFExtent(out);
}

double TSceneSelectionActions::GetLabelScale(TScene* scene) {
  // Without a scene the factor is 1.0, which leaves any size multiplied by it unchanged.
  return scene != nullptr ? scene->GetLabelScale(scene) : 1.0;
}

const TSelection* TSceneSelectionActions::GetLockedSelection(TScene* scene) {
  return scene != nullptr ? scene->GetLockedSelection() : nullptr;
}

void TSceneSelectionActions::LockSelectionUndoable(TScene* scene, TSelection* selection, short undoIndex,
                                                   EZoomState zoom, unsigned char animate, unsigned char select,
                                                   unsigned char checkObscured, unsigned char undoable) {
  if (scene != nullptr) scene->LockSelectionUndoable(selection, undoIndex, zoom, animate, select, checkObscured, undoable);
}

void TSceneSelectionActions::SetFieldOfViewViaValueList(TScene* scene, double newWidth, double newHeight,
                                                        double oldWidth, double oldHeight, SInt16 undoList,
                                                        SInt16 undoIndex) {
  if (scene != nullptr) scene->SetFieldOfViewViaValueList(newWidth, newHeight, oldWidth, oldHeight, undoList, undoIndex);
}

// The leading :: is needed here and in IsShiftKeyDown: without it the name would find this method
// itself, which would then call itself without end.
bool TSceneSelectionActions::IsOptionKeyDown() { return ::IsOptionKeyDown(); }

bool TSceneSelectionActions::IsShiftKeyDown() { return ::IsShiftKeyDown(); }

bool TSceneSelectionActions::NeedNewNameLists(TScene* scene) { return scene != nullptr && scene->NeedNewNameLists(); }

// The result tells the caller whether the list was handed to the scene; on false the scene has not
// received it. The scene's need is tested here too, so a caller need not ask NeedNewNameLists
// first.
bool TSceneSelectionActions::AddNameList(TScene* scene, TNameList* list, double brightness) {
  // The scene keeps the list only while it collects its name lists.
  if (scene == nullptr || list == nullptr || !scene->NeedNewNameLists()) return false;
  scene->AddNameList(list, brightness);
  return true;
}

// Null when the scene, its situation or the layer is missing, so callers must be ready for no
// font.
TFontFace* TSceneSelectionActions::GetLayerFont(TScene* scene, SInt32 layerID) {
  TSituation* situation = SituationOf(scene);
  TLayer* layer = situation != nullptr ? situation->FindLayer(layerID) : nullptr;
  return layer != nullptr ? layer->GetFont() : nullptr;
}

bool TSceneSelectionActions::IsSelected(TScene* scene, const TSelection& selection) {
  TSituation* situation = SituationOf(scene);
  return situation != nullptr && situation->IsSelected(&selection);
}

void TSceneSelectionActions::SetSelectedViaValueList(TScene* scene, TSelection* selection, bool remove, bool clear) {
  if (TSituation* situation = SituationOf(scene)) situation->SetSelectedViaValueList(selection, remove, clear);
}

bool TSceneSelectionActions::IsDrawingHourAngle(TScene* scene, const TSelection& selection) {
  TSituation* situation = SituationOf(scene);
  return situation != nullptr && situation->IsDrawingHourAngleEx(&selection, nullptr);
}

bool TSceneSelectionActions::IsDrawingAnyHourAngles(TScene* scene) {
  TSituation* situation = SituationOf(scene);
  return situation != nullptr && situation->IsDrawingAnyHourAngles();
}

void TSceneSelectionActions::SetDrawHourAngleViaValueList(TScene* scene, TSelection* selection, bool on) {
  if (TSituation* situation = SituationOf(scene)) situation->SetDrawHourAngleViaValueList(selection, on);
}

void TSceneSelectionActions::ClearAllHourAngles(TScene* scene) {
  if (TSituation* situation = SituationOf(scene)) situation->SetClearAllHourAngleSelectionsViaValueList();
}

// On false, on is false but name keeps what the caller had in it. True means only that the layer
// has options to read; whether it is shown is in on.
bool TSceneSelectionActions::GetLayerState(TScene* scene, SInt32 layerID, bool& on, LStr255& name) {
  on = false;
  TSituation* situation = SituationOf(scene);
  TLayer* layer = situation != nullptr ? situation->FindLayer(layerID) : nullptr;
  // The cast gives null for missing options as well as for options of another type, so one test
  // covers both.
  auto* options = layer != nullptr ? dynamic_cast<TOptions*>(layer->GetOptions()) : nullptr;
  if (options == nullptr) return false;
  on = options->GetLayerOn();
  options->GetNameForDisplay(name);
  return true;
}

// Without a situation the base class answers instead. True means that the situation was asked, not
// that the command is available: that is in enabled.
bool TSceneSelectionActions::FindCommandStatus(TScene* scene, SInt32 command, bool& enabled, bool& usesMark,
                                               UInt16& mark, LStr255& name) {
  TSituation* situation = SituationOf(scene);
  if (situation == nullptr) return TSelectionSceneHost::FindCommandStatus(scene, command, enabled, usesMark, mark, name);
  // The situation fills Boolean variables, which are not bool, so the results go through locals.
  // All of them start at zero: if the situation sets none, the command comes out disabled,
  // unmarked and with an empty name.
  Boolean isEnabled = false, isMarked = false;
  mark = 0;
  Str255 text = {0};
  situation->FindCommandStatus(command, isEnabled, isMarked, mark, text);
  enabled = isEnabled != 0;
  usesMark = isMarked != 0;
  name = LStr255(static_cast<ConstStringPtr>(text));
  return true;
}

// False covers both a missing situation and a command the situation did not obey.
bool TSceneSelectionActions::ObeyCommand(TScene* scene, SInt32 command) {
  TSituation* situation = SituationOf(scene);
  return situation != nullptr && situation->ObeyCommand(command, nullptr);
}

void TSceneSelectionActions::ExportObjectMovie(TScene* scene, SInt32 planetID) {
  if (scene != nullptr) scene->ExportQuickTimeVROfPlanet(planetID);
}

// Tests only that the layer exists, not whether it is switched on; GetLayerState tells that.
bool TSceneSelectionActions::HasBackgroundLayer(TScene* scene) {
  TSituation* situation = SituationOf(scene);
  return situation != nullptr && situation->FindLayer(kBackgroundLayerID) != nullptr;
}

void TSceneSelectionActions::SetJulianDateViaValueList(TScene* scene, double julianDate) {
  if (TSituation* situation = SituationOf(scene)) TFlowingTime::SetJulianDateViaValueList(situation, julianDate, false);
}

TLocation* TSceneSelectionActions::GetObserverLocation(TScene* scene) {
  TSituation* situation = SituationOf(scene);
  return situation != nullptr ? situation->GetLocation() : nullptr;
}

// The horizon's edit mode is one switch for the whole program.
bool (*TSceneSelectionActions::sIsEditingHorizon)() = nullptr;

// The hook is tested before the call, so with none installed the answer is false and no null
// pointer is called.
bool TSceneSelectionActions::IsEditingHorizon() { return sIsEditingHorizon != nullptr && sIsEditingHorizon(); }

// Looked up afresh on each call, so the answer follows the handler if it comes or goes.
bool TSceneSelectionActions::HasCustomImagesHandler() {
  return TImageLH::FindImageHandler(TImageLH::sCustomImagesLayerID) != nullptr;
}

bool TSceneSelectionActions::IsImageEditorOpen() {
  // Only fills the hook's second argument; its value is not used afterwards.
  long number = 0;
  return TImageLH::sEditorOpenOn != nullptr && TImageLH::sEditorOpenOn(nullptr, number);
}

// Does nothing without the handler. HasCustomImagesHandler makes the same lookup, so it tells
// beforehand whether this call will have an effect.
void TSceneSelectionActions::DoAddImageDialog(TScene* scene, TSelection* selection) {
  if (TImageLH* handler = TImageLH::FindImageHandler(TImageLH::sCustomImagesLayerID))
    handler->DoAddImageDialog(scene, selection);
}

TSelection* TSceneSelectionActions::CreateConstellationSelection(TScene* scene, const TCartesian& j2000) {
  return TContextPopupHelper::ConstellationAt(scene, j2000);
}
