// Going to an event: the time, the lock on its target with its field of view and, from its
// best-view place, the observer's place, made one undoable change of the scene's situation.
#include <cmath>
#include <memory>

#include "document/TOptions.h"
#include "document/TSituation.h"
#include "events/TEventNotVisibleCompletion.h"
#include "events/TInterestingEvent.h"
#include "foundation/files/UAskUser.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLayer.h"
#include "location/TLocationServices.h"
#include "location/TPlanetLocation.h"
#include "projection/SceneValueListKeys.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "scene/TSceneQuestion.h"
#include "selection/TSelection.h"
#include "time/TUnit.h"

namespace {

// Undo texts (string lists 11000 and 11001): the date, the lock, the place.
constexpr SInt16 kViewUndoStrings = 11000;
constexpr SInt16 kDateUndoItem = 19;
constexpr SInt16 kLockUndoItem = 50;
constexpr SInt16 kLocationUndoItem = 68;
// The sheet's texts (string list 10224).
constexpr SInt16 kEventStrings = 10224;
constexpr SInt16 kNotVisibleTitle = 25;
constexpr SInt16 kHideOrBestViewText = 26, kHideText = 27, kBestViewText = 28, kNotVisibleText = 29;
constexpr SInt16 kBestViewButton = 30, kStayButton = 31, kHideButton = 32;
// The best-view observer stands 3 m above the ground.
constexpr double kBestViewElevation = 3.0;
constexpr EZoomState kLockWithoutZoom = 0;
constexpr EZoomState kLockWithZoom = 2;
constexpr long kChangeVersion = 2;

TPlanetLocation* MakeBestViewLocation(const TInterestingEvent& event) {
  auto* location = new TPlanetLocation(event.fBestViewPlanet);
  location->SetLongitude(event.fBestViewLongitude, true, true, true);
  location->SetLatitude(event.fBestViewLatitude, true, true);
  location->SetElevation(kBestViewElevation, false);
  return location;
}

// The present lock and field, and the gaze of a free view, for the undo of a change that
// locks and zooms.
TValueList* OldValues(TScene* scene, TValueList* change) {
  using namespace scenekeys;
  TValueList* old = new TValueList(change);
  old->SetDouble(kSceneKeys, kFieldWidthKey, 0.0, kDoubleStyle, kDoubleDigits, 0);
  old->SetDouble(kSceneKeys, kFieldHeightKey, 0.0, kDoubleStyle, kDoubleDigits, 0);
  old->SetBoolean(kSceneKeys, kFieldAnimateKey, false, 0);
  old->SetBoolean(kSceneKeys, kGoalZoomKey, false, 0);
  if (scene->GetLockedSelection() == nullptr) {
    old->SetDouble(kSceneKeys, kGazeAltitudeKey, 0.0, kDoubleStyle, kDoubleDigits, 0);
    old->SetDouble(kSceneKeys, kGazeAzimuthKey, 0.0, kDoubleStyle, kDoubleDigits, 0);
  }
  scene->GetSituation()->WritePresentValues(old);
  return old;
}

}  // namespace

void TInterestingEvent::WriteCentreChange(TScene* scene, TValueList& change, bool hideHorizon) const {
  using namespace scenekeys;
  TSituation* situation = scene->GetSituation();
  if (fTarget) {
    // The target's layer is switched on with the rest when it is off.
    if (TLayer* layer = situation->FindLayer(fTarget->GetLayerID())) {
      if (auto* options = dynamic_cast<TOptions*>(layer->GetOptions()); options != nullptr && !options->GetLayerOn()) {
        LStr255 key;
        change.SetBoolean(options->CreateLabel(kOptionKeyStrings, kValuesPresentKey, key), true, kSwitchMark);
        change.SetBoolean(options->CreateLabel(kOptionKeyStrings, kLayerOnKey, key), true, kSwitchMark);
      }
    }
    std::unique_ptr<TSelection> lock(fTarget->Clone());
    lock->SetAnimate(false);
    lock->SetNoRotation(false);
    lock->SetZoomState(fFieldOfView > 0.0 ? kLockWithoutZoom : kLockWithZoom);
    lock->WriteToValueList(&change, 0);
    if (hideHorizon) scene->HideHorizonInValueList(&change);
  }
  if (fFieldOfView > 0.0) {
    change.SetDouble(kSceneKeys, kFieldWidthKey, fFieldOfView, kDoubleStyle, kDoubleDigits, 0);
    change.SetDouble(kSceneKeys, kFieldHeightKey, fFieldOfView, kDoubleStyle, kDoubleDigits, 0);
    change.SetBoolean(kSceneKeys, kFieldAnimateKey, true, 0);
  }
}

void TInterestingEvent::ApplyGoTo(TScene* scene, double jd, bool fromBestView, bool hideHorizon) {
  if (scene == nullptr || scene->GetSituation() == nullptr) return;
  TSituation* situation = scene->GetSituation();
  TValueList* change = new TValueList(static_cast<unsigned char>(1), kChangeVersion);
  change->SetDouble(LStr255(kTimeValueListNames, kJulianDateName), jd, 1, 18, false);
  const bool moves = fromBestView && HasBestView();
  if (moves) {
    TPlanetLocation* location = MakeBestViewLocation(*this);
    situation->AddLocationToRecentList(location);
    location->WriteToValueList(change);
    change->SetBoolean(kLocationKeyStrings, kKeyNewLocation, false, 0);
    location->Release();
  }
  WriteCentreChange(scene, *change, hideHorizon);
  situation->ResetDocumentTimer();
  if (moves) {
    // A change of place is undone from a snapshot of the whole document.
    situation->ExecuteValueListWithUndo(change, LStr255(kViewUndoStrings, kLocationUndoItem),
                                        LStr255(SInt16(kViewUndoStrings + 1), kLocationUndoItem), false, true);
  } else {
    TValueList* old = OldValues(scene, change);
    situation->ExecuteValueListWithUndo(change, kViewUndoStrings, kDateUndoItem, false, false, old);
  }
  delete change;  // the situation takes it and clears the pointer
}

void TInterestingEvent::GoToEvent(TScene* scene, bool useBestView) {
  if (scene == nullptr || scene->GetSituation() == nullptr) return;
  TSituation* situation = scene->GetSituation();
  if (useBestView && HasBestView()) {
    ApplyGoTo(scene, fIdealTime, true, false);
  } else {
    bool found = false;
    // A time the event does not have is never tried: the sky would go to the edition's
    // first date.
    for (double t : {fIdealTime, fStartTime, fEndTime}) {
      if (t == kNoEventTime || !IsLocalViewOk(situation, t, false)) continue;
      ApplyGoTo(scene, t, false, false);
      found = true;
      break;
    }
    if (!found) {
      const TProduct* product = TProduct::GetProduct(false);
      const bool canHide = product != nullptr && product->HasHorizonToggling();
      const bool best = HasBestView();
      SInt16 text = kNotVisibleText, button1 = UAskUser::kStandardButton, button2 = UAskUser::kNoButton,
             button3 = UAskUser::kNoButton;
      if (canHide) {
        text = best ? kHideOrBestViewText : kHideText;
        button1 = kHideButton;
        button2 = UAskUser::kStandardButton;
        if (best) button3 = kBestViewButton;
      } else if (best) {
        text = kBestViewText;
        button1 = kStayButton;
        button3 = kBestViewButton;
      }
      SceneQuestion::AskUserSheet(scene, kEventStrings, LStr255(kEventStrings, kNotVisibleTitle),
                                  LStr255(kEventStrings, text), button1, button2, button3,
                                  new TEventNotVisibleCompletion(scene, this));
    }
  }
  situation->BroadcastMessage(TMessage(msg_WentToEvent));
}

void TInterestingEvent::GoToBestView(TScene* scene) {
  if (scene == nullptr || scene->GetSituation() == nullptr || !HasBestView()) return;
  scene->GetSituation()->SetLocationViaValueList(MakeBestViewLocation(*this), true, false, nullptr, false, true,
                                                  kViewUndoStrings, kLocationUndoItem);
}

void TInterestingEvent::CentreEventTarget(TScene* scene, bool hideHorizon) {
  if (scene == nullptr || scene->GetSituation() == nullptr) return;
  if (!fTarget && fFieldOfView <= 0.0) return;
  TValueList* change = new TValueList(static_cast<unsigned char>(1), kChangeVersion);
  WriteCentreChange(scene, *change, hideHorizon);
  TValueList* old = OldValues(scene, change);
  scene->GetSituation()->ExecuteValueListWithUndo(change, kViewUndoStrings, kLockUndoItem, false, false, old);
  delete change;
}
