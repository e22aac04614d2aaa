#include "side_panels/TVerticalTabButton.h"

#include <cstring>

#include "framework/LHelpTagAttachment.h"
#include "render/LView.h"
#include "render/LWindow.h"
#include "render/TOpenGLDrawer.h"
#include "side_panels/TPanelServices.h"
#include "side_panels/TTabSlideMessage.h"
#include "side_panels/TVerticalTabsView.h"

namespace {
// Pixels: a button whose frame starts above this is the first of its column.
constexpr SInt32 kLeftMostTop = 16;
}  // namespace

TVerticalTabButton::TVerticalTabButton(const SPaneInfo& paneInfo, MessageT valueMessage, SInt32 value,
                                       ConstStr255Param title, UInt16 panelSize, bool resizeable,
                                       UInt16 minPanelSize, UInt16 maxPanelSize, TVerticalTabsView* owner,
                                       bool hiliteTitle, SInt16 textTraitsID, SInt16 /*iconID*/,
                                       bool wantsLargeTab, SInt16 helpListID, SInt16 helpIndex)
    : LControl(paneInfo, valueMessage, value, 0, 1),
      fTitle(title),
      fTextTraitsID(textTraitsID),
      fHiliteTitle(hiliteTitle),
      fHelpListID(helpListID),
      fHelpIndex(helpIndex),
      fWantsLargeTab(wantsLargeTab),
      fResizeable(resizeable),
      fPanelSize(panelSize),
      fMinPanelSize(minPanelSize),
      fMaxPanelSize(maxPanelSize),
      fOwner(owner) {
  if (helpListID != kNoHelp && helpIndex != kNoHelp) LHelpTagAttachment::SetHelpText(this, helpListID, helpIndex);
}

TVerticalTabButton::~TVerticalTabButton() = default;

UInt16 TVerticalTabButton::GetMinPanelSize() const {
  return TPanelServices::Get().UniformPanelWidth() ? TPanelServices::kUniformMinPanelSize : fMinPanelSize;
}

bool TVerticalTabButton::IsLeftMostButton() const {
  SPoint32 at;
  GetFrameLocation(at);
  return at.v < kLeftMostTop;
}

StringPtr TVerticalTabButton::GetDescriptor(Str255 outDescriptor) const {
  std::memcpy(outDescriptor, fTitle.ConstTextPtr() - 1, std::size_t(fTitle.Length()) + 1);
  return outDescriptor;
}

void TVerticalTabButton::SetDescriptor(ConstStr255Param descriptor) {
  fTitle = LStr255(descriptor);
  Refresh();
}

void TVerticalTabButton::DrawNow() {
  if (!IsVisible() || !IsEnabled()) return;
  // A window still being built is drawn whole when it is first shown; drawing a button into
  // it now is work the first update repeats.
  LWindow* window = GetWindow();
  if (window == nullptr || !window->IsWindowShown()) {
    Refresh();
    return;
  }
  // Nor when an update of the window is pending over the button (a window just shown, its
  // panels still being added): that update draws it.
  if (Rect frame; window->HasUpdatePending() && CalcPortFrameRect(frame)) {
    const Rect pending = window->GetUpdateRect();
    if (pending.top <= frame.top && pending.left <= frame.left && pending.bottom >= frame.bottom &&
        pending.right >= frame.right) {
      Refresh();
      return;
    }
  }
  // Only the view that the button draws into: the sky beside the strip keeps its own pace.
  LView* view = GetSuperView();
  while (view != nullptr && !view->OwnsOpenGLDrawer()) view = view->GetSuperView();
  if (view == nullptr) return;
  TOpenGLDrawer* drawer = view->GetViewOpenGLDrawer();
  if (drawer == nullptr || !drawer->OpenGLAvailable()) {
    Refresh();
    return;
  }
  drawer->StartDrawing();
  if (!drawer->IsDrawing()) return;
  view->Draw(nullptr);
  drawer->SwapBuffers();
  drawer->StopDrawing();
  LView::OutOfFocus(nullptr);
}

void TVerticalTabButton::SetValue(SInt32 value) {
  LControl::SetValue(value);
  DrawNow();
}

void TVerticalTabButton::EnableSelf() {
  LPane::EnableSelf();
  DrawNow();
}

void TVerticalTabButton::DisableSelf() {
  LPane::DisableSelf();
  if (IsVisible()) Refresh();
}

void TVerticalTabButton::ActivateSelf() {
  LPane::ActivateSelf();
  if (IsActive()) Refresh();
}

void TVerticalTabButton::DeactivateSelf() {
  LPane::DeactivateSelf();
  if (!IsActive()) Refresh();
}

void TVerticalTabButton::SetPushedState(bool pushed) {
  if (fPushed == pushed) return;
  fPushed = pushed;
  DrawNow();
}

void TVerticalTabButton::HotSpotAction(SInt16, bool currentlyInside, bool previouslyInside) {
  if (currentlyInside != previouslyInside) SetPushedState(currentlyInside && !IsSelected());
}

// The outcome of a click is DoneTracking's.
void TVerticalTabButton::HotSpotResult(SInt16) {}

void TVerticalTabButton::ClickSelf(const SMouseDownEvent&) {
  // Tick by tick, so that the pressed look stays to the end of the click: it tells a click
  // that selects from one that was dragged away.
  DoneTracking(1, TrackHotSpotByTicks(1));
}

void TVerticalTabButton::DoneTracking(SInt16, bool goodTrack) {
  BroadcastMessage(TMessage(msg_TabClickEnded, 0));
  if (goodTrack && IsSelected()) BroadcastMessage(TMessage(msg_TabCollapseRequest, 0));
  const bool wasPushed = fPushed;
  fPushed = false;
  if (wasPushed && !IsSelected()) SetValue(1);
  else if (wasPushed) DrawNow();
}

SInt16 TVerticalTabButton::GetThemeTabStyle() const {
  const bool front = IsSelected() && (fOwner == nullptr || !fOwner->IsCollapsed());
  if (fPushed) return front ? 3 : 1;
  if (!IsEnabled()) return front ? 6 : 5;
  if (IsActive()) return front ? 3 : 0;
  return front ? 4 : 2;
}

void TVerticalTabButton::GetTitleLook(SInt16& textColour, UInt32& drawState) const {
  const bool active = IsActive();
  if (IsSelected()) {
    textColour = active ? 39 : 42;
    drawState = 2;
  } else if (IsEnabled()) {
    textColour = active ? 39 : 43;
    drawState = active ? 1 : 0;
  } else {
    textColour = 43;
    drawState = active ? 7 : 8;
  }
}
