#include "scene/TScenePushButton.h"

#include "document/TSituation.h"
#include "foundation/geometry/QDPoint.h"
#include "foundation/geometry/QDRect.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"

namespace {

// The view's extent and the origin of its port, in global coordinates, as the direct
// drawing of a held button needs them.
void GlobalExtentOf(TScene* scene, QDRect& rect, QDPoint& origin) {
  QDRect extent;
  scene->GetQDExtent(extent);
  Point topLeft{extent.top, extent.left};
  Point bottomRight{extent.bottom, extent.right};
  scene->LocalToPortPoint(topLeft);
  scene->LocalToPortPoint(bottomRight);
  scene->PortToGlobalPoint(topLeft);
  scene->PortToGlobalPoint(bottomRight);
  rect = QDRect(topLeft.v, topLeft.h, bottomRight.v, bottomRight.h);
  Point portOrigin{0, 0};
  scene->LocalToPortPoint(portOrigin);
  scene->PortToGlobalPoint(portOrigin);
  origin = QDPoint(portOrigin.v, portOrigin.h);
}

}  // namespace

TScenePushButton::TScenePushButton(LStream* stream) : TChoiceButton(stream) {
  // The button repeats its own steps; the base's repetition of the value message would
  // only add broadcasts.
  fAutoRepeat = false;
  fKind = kPushKind;
}

TScenePushButton::TScenePushButton(const SPaneInfo& paneInfo, MessageT valueMessage, const LStr255& overlayName)
    : TChoiceButton(paneInfo, valueMessage, 0, kPushKind, false, overlayName, LStr255(), false, false, false) {}

TScenePushButton::~TScenePushButton() = default;

void TScenePushButton::EnableSelf() { Refresh(); }

void TScenePushButton::DisableSelf() { Refresh(); }

void TScenePushButton::PreTrack() {}
void TScenePushButton::PostTrack() {}
void TScenePushButton::UpdateOtherInfo() {}

bool TScenePushButton::TrackHotSpot(SInt16 hotSpot, Point, SInt16) {
  fNextActionTick = TrackingTicks() + UInt32(fInitialDelay);
  if (fScene == nullptr) return false;
  TScene* scene = fScene;
  PreTrack();
  if (!scene->FocusDraw()) return false;

  scene->GetExtent(fSceneExtent);
  fActionCount = 0;
  QDRect rect;
  QDPoint origin;
  GlobalExtentOf(scene, rect, origin);
  gGDI.SetToPane(scene);
  if (!scene->PrepareForDrawing(rect, origin)) return false;

  FocusDraw();
  const bool result = TrackHotSpotByTicks(hotSpot);

  if (TSituation* situation = scene->GetSituation()) situation->SetModified(true);
  gGDI.SetToPane(this);
  scene->DoneDrawing(rect, origin);

  if (fActionCount == 0) {
    // Released before the first repeat: the click's one step, drawn in full by the frames.
    ChangeSceneParameters();
    scene->RefreshInvalidate();
  } else if (fActionCount >= 2) {
    // The last of the fast frames is drawn again in full.
    scene->RefreshInvalidate();
  }
  PostTrack();
  FocusDraw();
  return result;
}

void TScenePushButton::HotSpotAction(SInt16 hotSpot, bool currentlyInside, bool previouslyInside) {
  if (fScene == nullptr) return;
  ZBaseButton::HotSpotAction(hotSpot, currentlyInside, previouslyInside);
  if (!currentlyInside || !IsEnabled() || TrackingTicks() < fNextActionTick) return;
  fNextActionTick = TrackingTicks() + kRepeatTicks;
  ChangeSceneParameters();
  // The first step in full, the following ones fast; straight into the window, and not
  // again by the window's update.
  fScene->DrawForZoomEtc(fActionCount == 0 ? TScene::kNormalDrawing : TScene::kAnimationDrawing);
  fScene->DontRefresh();
  UpdateOtherInfo();
  ++fActionCount;
  FocusDraw();
  BroadcastValueMessage();
}
