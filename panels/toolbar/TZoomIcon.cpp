/*
 * Zooms the sky view while a toolbar button is held and records the whole press as one change.
 * PreTrack notes the starting field, ChangeSceneParameters makes a zoom step, UpdateOtherInfo
 * refreshes the field display, and PostTrack hands the start and end fields to the scene. PreTrack
 * must therefore run before PostTrack.
 */
#include "panels/toolbar/TZoomIcon.h"

#include "foundation/system/TMessage.h"
#include "framework/URegistrar.h"
#include "panels/toolbar/DrawPaneNow.h"
#include "panels/toolbar/TFOVDisplay.h"
#include "projection/TProjector.h"
#include "render/LView.h"
#include "scene/TScene.h"

namespace {
// The undo and redo texts of a zoom: item 6 of string lists 11000 (redo) and 11001 (undo).
constexpr SInt16 kUndoStrings = 11000;
constexpr SInt16 kZoomUndoItem = 6;
}  // namespace

// Any user constant other than 1 makes a zoom-out icon.
TZoomIcon::TZoomIcon(LStream* stream) : TScenePushButton(stream) { fZoomIn = GetUserCon() == 1; }

TZoomIcon::TZoomIcon(const SPaneInfo& paneInfo, MessageT valueMessage, const LStr255& overlayName)
    : TScenePushButton(paneInfo, valueMessage, overlayName) {
  fZoomIn = GetUserCon() == 1;
}

TZoomIcon::~TZoomIcon() = default;

void TZoomIcon::RegisterClass() { URegistrar::RegisterClass<TZoomIcon>(kClassID); }

void TZoomIcon::FinishCreateSelf() {
  TScenePushButton::FinishCreateSelf();
  LView* super = GetSuperView();
  // Stays null when there is no superview or no such display in it; ShowFieldNow then does
  // nothing.
  fFOVDisplay = super != nullptr ? dynamic_cast<TFOVDisplay*>(super->FindPaneByID(TFOVDisplay::kPaneID)) : nullptr;
}

void TZoomIcon::PreTrack() {
  if (fScene == nullptr) return;
  // Read before the first step, since PostTrack passes these values on as the field to return to.
  if (TProjector* projector = fScene->GetProjector()) projector->GetFieldOfView(fStartHFOV, fStartVFOV, true);
  // No zoom animation may compete with the button.
  fScene->SetLockedZoom(nullptr);
  fScene->GetGazeZoomGoal().HoldField();
}

void TZoomIcon::ChangeSceneParameters() {
  if (fScene != nullptr) fScene->SkyZoom(fZoomIn, 1.0, true);
}

void TZoomIcon::ShowFieldNow() {
  // Drawn at once only when UpdateFOV reports a change, which spares needless redraws while the
  // button is held.
  if (fFOVDisplay != nullptr && fFOVDisplay->UpdateFOV()) DrawPaneNow(fFOVDisplay);
}

void TZoomIcon::UpdateOtherInfo() { ShowFieldNow(); }

void TZoomIcon::PostTrack() {
  if (fScene == nullptr) return;
  TProjector* projector = fScene->GetProjector();
  if (projector == nullptr) return;
  double width = 0.0;
  double height = 0.0;
  projector->GetFieldOfView(width, height, true);
  fScene->SetFieldOfViewViaValueList(width, height, fStartHFOV, fStartVFOV, kUndoStrings, kZoomUndoItem);
  ShowFieldNow();
}

// Each icon heeds only its own pair of messages: 10500 disables a zoom-out icon and leaves a
// zoom-in icon alone.
void TZoomIcon::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  switch (message->GetMessage()) {
    case kDisableZoomOut:
      if (!fZoomIn) Disable();
      break;
    case kEnableZoomOut:
      if (!fZoomIn) Enable();
      break;
    case kDisableZoomIn:
      if (fZoomIn) Disable();
      break;
    case kEnableZoomIn:
      if (fZoomIn) Enable();
      break;
    default:
      break;
  }
}
