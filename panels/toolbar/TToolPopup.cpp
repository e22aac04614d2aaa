/*
 * Shows the tool in effect and lets a click change it. Construction registers the pane with
 * TTools, whose tool message leads to a refresh when the tool differs from the one last drawn.
 * DrawSelf does not take the tool from the message: it asks TTools again, with the pointer and
 * modifier keys of that moment, and remembers the answer for the next comparison.
 */
#include "panels/toolbar/TToolPopup.h"

#include "foundation/geometry/FRect.h"
#include "framework/StPaneGLOrigin.h"
#include "framework/URegistrar.h"
#include "panels/toolbar/UTLCDBackground.h"
#include "panels/toolbar/TToolMessage.h"
#include "panels/toolbar/TToolPopupPopupHelper.h"
#include "panels/toolbar/TTools.h"
#include "platform/EventLoop.h"
#include "scene/TScene.h"

namespace {

constexpr SInt16 kIconHeight = 18;

// The latest event as the pointer and the keys stand now.
EventRecord EventNow() {
  EventRecord event;
  event.where = GetGlobalMouse();
  event.modifiers = GetCurrentKeyModifiers();
  return event;
}

}  // namespace

TToolPopup::TToolPopup(LStream* stream) : LPane(stream) { TTools::GetInstance()->AddListener(this); }

TToolPopup::TToolPopup(const SPaneInfo& info) : LPane(info) { TTools::GetInstance()->AddListener(this); }

TToolPopup::~TToolPopup() = default;

void TToolPopup::RegisterClass() { URegistrar::RegisterClass<TToolPopup>(kClassID); }

// The grabber has two cells: 0 while the chosen tool is the automatic one, otherwise 1. A tool
// without a case of its own also gets cell 1.
SInt32 TToolPopup::IconIndex(UInt8 tool, UInt8 chosenTool) {
  switch (tool) {
    case TTools::kArrow: return 4;
    case TTools::kConstellationSelector: return 2;
    case TTools::kGrabber: return chosenTool == TTools::kAutomatic ? 0 : 1;
    case TTools::kLocationScroller: return 3;
    case TTools::kZoom: return 6;
    case TTools::kSeparation: return 5;
    case TTools::kVRTracker: return 7;
    default: return 1;
  }
}

void TToolPopup::DrawSelf() {
  TTools* tools = TTools::GetInstance();
  const UInt8 tool = tools->GetCurrentTool(EventNow(), fScene);
  Rect frame;
  if (CalcLocalFrameRect(frame)) {
    StPaneGLOrigin origin(this);
    UTLCDBackground::Draw3Pieces(FRect(frame), true);
    const float height = float(frame.bottom - frame.top);
    // In a 23-high pane the icon starts (23 - 18) / 2 = 2.5 below the frame's top, as the division
    // is in floating point; a pane of 18 or less puts it at the top.
    const float top = height > kIconHeight ? frame.top + (height - kIconHeight) / 2.0f : float(frame.top);
    UTLCDBackground::DrawToolIcon(IconIndex(tool, tools->GetCurrentToolUnmodified()), float(frame.left + kIconLeft),
                                  top);
  }
  fLastDrawnTool = tool;
}

void TToolPopup::ListenToMessage(const TMessage* message) {
  const auto* toolMessage = dynamic_cast<const TToolMessage*>(message);
  // A null message also gives a null cast, so it is dropped here along with messages of other
  // classes.
  if (toolMessage == nullptr || toolMessage->GetMessage() != TToolMessage::kToolChanged) return;
  if (toolMessage->GetTool() != fLastDrawnTool) Refresh();
}

void TToolPopup::ClickSelf(const SMouseDownEvent&) {
  TToolPopupPopupHelper helper;
  Rect frame;
  CalcLocalFrameRect(frame);
  // The menu's point lies 4 below the pane's bottom edge, at its left.
  helper.ShowAndTrack(this, Point{SInt16(frame.bottom + 4), frame.left});
}

void TToolPopup::ActivateSelf() {
  LPane::ActivateSelf();
  Refresh();
}

void TToolPopup::DeactivateSelf() {
  LPane::DeactivateSelf();
  Refresh();
}

void TToolPopup::EnableSelf() {
  LPane::EnableSelf();
  Refresh();
}

void TToolPopup::DisableSelf() {
  LPane::DisableSelf();
  Refresh();
}
