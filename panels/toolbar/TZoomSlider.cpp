#include "panels/toolbar/TZoomSlider.h"

#include <algorithm>
#include <cmath>

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/LBroadcaster.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TOstrelOS.h"
#include "foundation/system/TProduct.h"
#include "framework/URegistrar.h"
#include "panels/toolbar/DrawPaneNow.h"
#include "panels/toolbar/TFOVDisplay.h"
#include "panels/toolbar/TToolbarPreferences.h"
#include "projection/ProjectionMessages.h"
#include "projection/TProjector.h"
#include "render/LView.h"
#include "scene/TScene.h"

namespace {
constexpr SInt16 kHelpStrings = 3010;
constexpr SInt16 kZoomSliderHelp = 6;
// The undo and redo texts of a zoom: item 6 of string lists 11000 (redo) and 11001 (undo).
constexpr SInt16 kUndoStrings = 11000;
constexpr SInt16 kZoomUndoItem = 6;
}  // namespace

TZoomSlider::TZoomSlider(LStream* stream) : TNeoSlider(stream) {
  AddListener(this);
  TToolbarPreferences::GetBroadcaster()->AddListener(this);
}

TZoomSlider::TZoomSlider(const SPaneInfo& paneInfo, const SSliderInfo& info) : TNeoSlider(paneInfo, info) {
  AddListener(this);
  TToolbarPreferences::GetBroadcaster()->AddListener(this);
}

TZoomSlider::~TZoomSlider() = default;

void TZoomSlider::RegisterClass() { URegistrar::RegisterClass<TZoomSlider>(kClassID); }

void TZoomSlider::FinishCreateSelf() {
  TNeoSlider::FinishCreateSelf();
  LView* super = GetSuperView();
  fFOVDisplay = super != nullptr ? dynamic_cast<TFOVDisplay*>(super->FindPaneByID(TFOVDisplay::kPaneID)) : nullptr;
}

void TZoomSlider::ListenToProjector() {
  TProjector* projector = fScene != nullptr ? fScene->GetProjector() : nullptr;
  LBroadcaster* heard = projector;
  // A replaced projector may be gone already: it left this listener's list as it died.
  if (heard == fProjectorHeard && (heard == nullptr || HasBroadcaster(heard))) return;
  if (fProjectorHeard != nullptr && HasBroadcaster(fProjectorHeard)) fProjectorHeard->RemoveListener(this);
  fProjectorHeard = heard;
  if (heard != nullptr) heard->AddListener(this);
}

void TZoomSlider::SetScene(TScene* scene) {
  if (scene != fScene && fScene != nullptr) fScene->RemoveListener(this);
  const bool changed = scene != fScene;
  TSceneAssociationMixin::SetScene(scene);
  if (changed && fScene != nullptr) fScene->AddListener(this);
  ListenToProjector();
  if (fScene != nullptr) FollowScene();
}

bool TZoomSlider::GetRange(double& widest, double& narrowest) {
  TProjector* projector = fScene != nullptr ? fScene->GetProjector() : nullptr;
  if (projector == nullptr) return false;
  double width = 0.0;
  double height = 0.0;
  projector->GetLargestFOV(width, height, false);
  widest = std::min(width, height);
  narrowest = TProduct::GetProduct(true)->GetMinFOV(true);
  return true;
}

bool TZoomSlider::Value2FOV(double value, double& fovH, double& fovV) {
  double a = 0.0;
  double b = 0.0;
  if (!GetRange(a, b)) return false;
  const double t = fMaximum > 0.0 ? std::clamp(value / fMaximum, 0.0, 1.0) : 0.0;
  // The field across the view's shorter side; NormalToLogRange keeps it between a and b.
  const double f = NormalToLogRange(t, a, b);
  fovH = fovV = f;
  FRect extent;
  fScene->GetFExtent(extent);
  const float width = extent.right - extent.left;
  const float height = extent.bottom - extent.top;
  if (width <= 0.0f || height <= 0.0f) return true;
  if (width > height)
    fovH = f * double(width / height);
  else
    fovV = f * double(height / width);
  return true;
}

void TZoomSlider::FollowScene() {
  // While the knob is dragged the view follows the knob, not the other way round.
  if (fScene == nullptr || fDragging) return;
  TProjector* projector = fScene->GetProjector();
  double a = 0.0;
  double b = 0.0;
  if (projector == nullptr || !GetRange(a, b)) return;
  double h = 0.0;
  double v = 0.0;
  projector->GetFieldOfView(h, v, true);
  const double current = GetRightValue();
  double value = current;
  if (h < b) {
    value = fMaximum + kPastTheEnd;
  } else {
    const double t = fMaximum > 0.0 ? std::clamp(current / fMaximum, 0.0, 1.0) : 0.0;
    const double n = LogRangeToNormal(std::min(h, v), a, b);
    if (std::abs(n - t) > kFollowTolerance) value = n * fMaximum;
  }
  // Both are drawn with the window's next update: this may run inside a frame of the view.
  if (value != current) SetRightValue(value, true);
  if (fFOVDisplay != nullptr) fFOVDisplay->UpdateFOV();
}

void TZoomSlider::ApplyKnob() {
  double fovH = 0.0;
  double fovV = 0.0;
  if (!Value2FOV(GetRightValue(), fovH, fovV)) return;
  // Straight to the view, not undoable: the release records the whole drag.
  fScene->SetFieldOfView(fovH, fovV);
  ++fLiveChanges;
  fScene->DrawForZoomEtc(TScene::kAnimationDrawing);
  // Drawn already: the window's update must not draw it again in full.
  fScene->DontRefresh();
  FocusDraw();
  if (fFOVDisplay != nullptr && fFOVDisplay->UpdateFOV()) {
    DrawPaneNow(fFOVDisplay);
    FocusDraw();
  }
}

void TZoomSlider::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const SInt32 code = message->GetMessage();
  if (fScene == nullptr || code == msg_BroadcasterDied) {
    TNeoSlider::ListenToMessage(message);
    return;
  }
  if (code == fValueMessage && message->GetAssociatedPane() == this) {
    // The drag's steps; the broadcast after the release is the commit's business.
    if (IsTracking() && fTracked) ApplyKnob();
    return;
  }
  if (code == TScene::kProjectionChanged) {
    ListenToProjector();
    FollowScene();
    return;
  }
  if (code == msg_PixelsPerRadianChanged || code == TToolbarPreferences::kAllowMaxZoomOutMessage) {
    FollowScene();
    return;
  }
  TNeoSlider::ListenToMessage(message);
}

void TZoomSlider::HotSpotAction(SInt16 hotSpot, bool currentlyInside, bool previouslyInside) {
  if (!fMoved && fMouse.h == fClickPoint.h) return;
  fMoved = true;
  TNeoSlider::HotSpotAction(hotSpot, currentlyInside, previouslyInside);
}

void TZoomSlider::ClickSelf(const SMouseDownEvent& mouseDown) {
  fTracked = false;
  fLiveChanges = 0;
  fMoved = false;
  if (fScene != nullptr) {
    if (TProjector* projector = fScene->GetProjector()) projector->GetFieldOfView(fStartFOVH, fStartFOVV, true);
    fScene->SetLockedZoom(nullptr);
  }
  TNeoSlider::ClickSelf(mouseDown);
}

bool TZoomSlider::TrackHotSpot(SInt16 hotSpot, Point localWhere, SInt16 modifiers) {
  if (fScene == nullptr || !fScene->SetUpScreenForZoomEtc()) return false;
  fTracked = true;
  fDragging = true;
  FocusDraw();
  const bool result = TNeoSlider::TrackHotSpot(hotSpot, localWhere, modifiers);
  fDragging = false;
  gOS.HideTooltip();
  fScene->CleanUpForZoomEtc();
  return result;
}

void TZoomSlider::DoneTracking(SInt16 hotSpot, bool goodTrack) {
  TNeoSlider::DoneTracking(hotSpot, goodTrack);
  // Only a drag that moved the view is recorded: a knob that was not tracked, or was let go
  // where it was taken, leaves the field of view as it is.
  if (fScene == nullptr || !fTracked || fLiveChanges == 0) return;
  double fovH = 0.0;
  double fovV = 0.0;
  if (!Value2FOV(GetRightValue(), fovH, fovV)) return;
  fScene->SetFieldOfViewViaValueList(fovH, fovV, fStartFOVH, fStartFOVV, kUndoStrings, kZoomUndoItem);
}

bool TZoomSlider::GetHelpString(Point, LStr255& out) {
  out.Assign(kHelpStrings, kZoomSliderHelp);
  TProjector* projector = fScene != nullptr ? fScene->GetProjector() : nullptr;
  if (projector != nullptr && out.Find("@1", 2) != 0) {
    double width = 0.0;
    double height = 0.0;
    projector->GetFieldOfView(width, height, true);
    LStr255 angle;
    UStrings::Angle2String(width, angle, false);
    out.ReplaceArg(1, angle);
  }
  return true;
}

void TZoomSlider::DoHelpTag(Point globalMouse) {
  LStr255 text;
  if (!GetHelpString(globalMouse, text) || text.Length() == 0) return;
  Rect frame;
  CalcLocalFrameRect(frame);
  gOS.ShowTooltip(text, frame);
}
