// The constructed scene towards the rest of the program: which scene is the active one, the
// messages a scene reacts to, the total reset of its view, its resize and geometry centre,
// the keyboard shift of the observer and the panes bound to it.

#include <algorithm>

#include "document/TOptions.h"
#include "document/TSituation.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "location/TLocationMessage.h"
#include "projection/ProjectionMessages.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "scene/TPluginHost.h"
#include "scene/TScene.h"
#include "scene/TSceneSlideShow.h"
#include "scene/TSceneMovieRecorder.h"
#include "scene/TSceneAssociationMixin.h"
#include "scene/TScenePreferences.h"
#include "scene/TSceneSelections.h"
#include "scene/TSceneViewServices.h"
#include "scene/TSceneToolServices.h"
#include "selection/TSelectionMessage.h"
#include "time/TFlowingTime.h"
#include "time/TTime.h"

namespace {

// The tool that is never restored when a scene becomes active again.
constexpr UInt8 kNoRestoredTool = 8;
// Pixels of one keyboard step of the observer's place.
constexpr double kShiftStepPixels = 40.0;

// Messages of the indicator editing (4554 to 4557) and of the views around the scene.
constexpr SInt32 msg_FirstIndicatorEdit = 4554;
constexpr SInt32 msg_LastIndicatorEdit = 4557;

// Scene commands the toolbar buttons obey.
constexpr CommandT cmd_GoHome = 6130;
constexpr CommandT cmd_GoHomeAndTime = 6131;
constexpr CommandT cmd_StandardFieldOfView = 6102;
// Keyboard shifts of the observer's place.
constexpr CommandT cmd_ShiftDown = 6107;
constexpr CommandT cmd_ShiftUp = 6108;
constexpr CommandT cmd_ShiftLeft = 6109;
constexpr CommandT cmd_ShiftRight = 6110;

bool IsEmpty(const SDimension16& size) { return size.width <= 0 && size.height <= 0; }

}  // namespace

// ---------------------------------------------------------------- the active scene

void TScene::ActivateSelf() {
  if (fMayBecomeActive) SwitchActiveScene(this);
  LOffscreenView::ActivateSelf();
}

TScene::FindPanelFollowSceneHook TScene::sFindPanelFollowSceneHook = nullptr;
TScene::InterestingEventsOpener TScene::sInterestingEventsOpener = nullptr;

void TScene::SwitchActiveScene(TScene* scene) {
  if (gXApplication == nullptr || scene == sActiveScene) return;
  if (scene != nullptr && scene->fSceneKind == kNeverActiveKind) return;
  if (sActiveScene != nullptr) {
    if (sActiveScene->fSituation != nullptr) sActiveScene->fSituation->SetHorizonEditMode(false);
    sActiveScene->fRememberedTool = TSceneToolServices::Get().GetCurrentTool();
  }
  sActiveScene = scene;
  if (scene != nullptr && scene->fRememberedTool != kNoRestoredTool) TSceneToolServices::Get().SetCurrentTool(scene->fRememberedTool);
  if (gPlugins != nullptr) gPlugins->NewScene(scene);
  if (sFindPanelFollowSceneHook != nullptr) sFindPanelFollowSceneHook(scene);
  // Panes that follow the front sky window (the floating time window) hear it through the
  // master time, which they all listen to.
  if (TFlowingTime* master = TSituation::GetMasterTime()) master->BroadcastMessage(TMessage(10201, 0));
}

// ---------------------------------------------------------------- messages

void TScene::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const SInt32 number = message->GetMessage();
  if (number >= msg_FirstIndicatorEdit && number <= msg_LastIndicatorEdit) {
    RefreshInvalidate();
    return;
  }
  if (number == msg_SelectionDying) {
    // A lock destroyed by someone else: the scene no longer holds it, and must not delete
    // it again.
    const auto* carried = dynamic_cast<const TSelectionMessage*>(message);
    const TSelection* dying = carried != nullptr ? carried->GetSelection() : nullptr;
    if (dying != nullptr && dying == fLockedSelection) {
      fLockedSelection->RemoveListener(this);
      fLockedSelection = nullptr;
      RefreshInvalidate();
    }
    if (dying != nullptr && dying == fLockedZoomSelection) {
      fLockedZoomSelection->RemoveListener(this);
      fLockedZoomSelection = nullptr;
    }
    return;
  }
  switch (number) {
    case msg_LocationMoved:
      RefreshInvalidate();
      if (gPlugins != nullptr) gPlugins->OpLocationChanged(this);
      break;
    case msg_LocationLatLongChanged:
      RefreshInvalidate();
      if (gPlugins != nullptr) gPlugins->OpLatLongChanged(this);
      break;
    case msg_DateWillBeAnnounced:
      RefreshInvalidate();
      break;
    case msg_DateWasSet:
      if (gPlugins != nullptr) gPlugins->OpTimeChanged(this);
      break;
    case msg_PixelsPerRadianChanged:
      RefreshInvalidate();
      BroadcastMessage(TMessage(msg_PixelsPerRadianChanged, 0));
      break;
    case msg_GazeChanged:
      if (gPlugins != nullptr) gPlugins->OpGazeChanged(this);
      RefreshInvalidate();
      break;
    case msg_FlowStateChanged:
    case msg_TimeStepChanged:
      SetFrameRate(false);
      break;
    case msg_OrientationChanged:
    case msg_SituationRefresh:
    case msg_OptionsChanged:
    case 'Moon':
      RefreshInvalidate();
      break;
    case msg_SituationFullRefresh:
      Draw(nullptr);
      break;
    case msg_SituationSelectionsReplaced:
    case msg_SituationSelectionAdded:
      // The marks and labels of the selections are drawn again, the labels placed anew.
      RefreshInvalidate();
      break;
    case msg_SituationSelectionRemoving:
      RemoveSelectionFromNameLists(TSceneSelections::Get().GetSelectionOfMessage(message));
      break;
    case msg_SideViewAnimationEnded:
      fDrawingSuspended = false;
      break;
    case msg_SideViewAnimationStep:
      // One catch-up frame for the draws asked for since the last one, drawn as a step of
      // an animation.
      if (fDrawRequestedWhileSuspended) {
        fDrawRequestedWhileSuspended = false;
        fDrawingMethod = kAnimationDrawing;
        fDrawingSuspended = false;
        Draw(nullptr);
        fDrawingSuspended = true;
        fDrawingMethod = kNormalDrawing;
      }
      break;
    case msg_SideViewAnimationBegins:
      fDrawingSuspended = true;
      break;
    case 'Home':
      ObeyCommand(cmd_GoHome, nullptr);
      break;
    case 'HomT':
      ObeyCommand(cmd_GoHomeAndTime, nullptr);
      break;
    case 'SFOV':
      ObeyCommand(cmd_StandardFieldOfView, nullptr);
      break;
    case 'SysT':
      if (TFlowingTime* time = GetFlowingTime()) time->SetToSystemTimeViaValueList(fSituation, true, false);
      break;
    case 'refA':
      gScenePreferences.fInfoPanelAutoRefresh = message->GetValue() != 0;
      break;
    case 'QTSt':
      if (message->GetValue() == 1) GetMovieRecorder().Stop(true);
      break;
    case 'QTPa':
      if (message->GetValue() == 1) GetMovieRecorder().SetPaused(true);
      break;
    case 'QTRe':
      if (message->GetValue() == 1) GetMovieRecorder().SetPaused(false);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- the view

void TScene::DoTotalReset() {
  SetLocked(nullptr, kZoomStateKeep, false, false);
  // A field change under way goes with its target, or the view would zoom on to it after
  // the reset.
  SetLockedZoom(nullptr);
  fFlip = gScenePreferences.fDefaultFlip;
  if (!fProjector) return;
  fProjector->SetFlip(fFlip);
  if (fSecondaryProjector) fSecondaryProjector->SetFlip(fFlip);
  fProjector->SetFieldOfView(-1.0, -1.0, true);
  if (fSecondaryProjector) fSecondaryProjector->SetFieldOfView(-1.0, -1.0, true);
  TLocalizer* localizer = fSituation != nullptr ? fSituation->GetLocalizer() : nullptr;
  const CoordinateSystemEnum system =
      localizer != nullptr ? localizer->GetCoordinateSystemOfOrientation() : kLocalCoordinates;
  fProjector->SetGazeTheta(system, gScenePreferences.fHomeGazeAltitude * kRadiansPerDegree, true);
  fProjector->SetGazePhi(system, gScenePreferences.fHomeGazeAzimuth * kRadiansPerDegree, true);
}

void TScene::ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) {
  SDimension16 size;
  GetFrameSize(size);
  const bool wasEmpty = IsEmpty(size);
  double fieldWidth = -1.0;
  double fieldHeight = -1.0;
  if (fProjector) fProjector->GetFieldOfView(fieldWidth, fieldHeight, false);

  LView* superView = GetSuperView();
  if (TProduct::GetProduct(true)->GetIsSceneSquare() && superView != nullptr && GetWindow() != nullptr) {
    // A square-scene edition fills the superview whatever was asked.
    PlaceInSuperImageAt(0, 0, refresh);
    SDimension16 superSize;
    superView->GetFrameSize(superSize);
    LOffscreenView::ResizeFrameBy(SInt16(superSize.width - size.width), SInt16(superSize.height - size.height), false);
  } else {
    LOffscreenView::ResizeFrameBy(widthDelta, heightDelta, refresh);
  }

  GetFrameSize(size);
  if (!IsEmpty(size) && !wasEmpty && fProjector) {
    SetGeometryCentre();
    RefreshInvalidate();
    BroadcastMessage(TMessage(msg_SceneResized, 0));
    fProjector->SetFieldOfView(fieldWidth, fieldHeight, false);
    if (fSecondaryProjector) fSecondaryProjector->SetFieldOfView(fieldWidth, fieldHeight, false);
  }
  if (OpenGLAvailable()) {
    FocusDraw();
    fDrawer.UpdateOpenGLForCurrentPort();
  }
  InitGLWhenPlaced();
  if (fSlidePlayer) fSlidePlayer->BuildDomeStencilDisplayList(this);
}

void TScene::SetGeometryCentre() {
  SDimension16 size;
  GetSceneSize(size);
  const FPoint centre(float(size.height), float(size.width));
  const double theta = fProjector ? fProjector->GetGazeThetaRaw() : 0.0;
  if (fProjector) fProjector->SetGeometryCentre(centre, theta);
  if (fSecondaryProjector) fSecondaryProjector->SetGeometryCentre(centre, theta);
}

void TScene::ShiftLocation(SInt32 command, double amount) {
  Rect frame;
  CalcLocalFrameRect(frame);
  const SInt32 halfWidth = (frame.right - frame.left) / 2;
  const SInt32 halfHeight = (frame.bottom - frame.top) / 2;
  const FPoint start{float(halfHeight), float(halfWidth)};
  FPoint end = start;
  const float step = float(kShiftStepPixels * amount);
  switch (command) {
    case cmd_ShiftDown:
      end.v += step;
      break;
    case cmd_ShiftUp:
      end.v -= step;
      break;
    case cmd_ShiftLeft:
      end.h -= step;
      break;
    case cmd_ShiftRight:
      end.h += step;
      break;
    default:
      return;
  }
  TSceneViewServices::Get().ShiftLocationByDrag(this, start, end);
}

// ---------------------------------------------------------------- associations

void TScene::AddAssociation(TSceneAssociationMixin* association) {
  if (association != nullptr) fAssociations.push_back(association);
}

void TScene::RemoveAssociation(TSceneAssociationMixin* association) {
  auto found = std::find(fAssociations.begin(), fAssociations.end(), association);
  if (found != fAssociations.end()) fAssociations.erase(found);
}
