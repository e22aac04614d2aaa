#include "render/LPane.h"

#include <algorithm>
#include <cstring>

#include "foundation/files/LStream.h"
#include "platform/WindowSystem.h"
#include "render/LView.h"
#include "render/LWindow.h"

SInt16 LPane::sClickCount = 0;
LPane* LPane::sLastPaneClicked = nullptr;
LPane* LPane::sLastPaneMoused = nullptr;

namespace {

bool Intersects(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

LPane::LPane() = default;

LPane::LPane(const SPaneInfo& info) { InitPane(info); }

LPane::LPane(LStream* stream) {
  SPaneInfo info;
  if (stream != nullptr) stream->ReadPaneInfo(info);
  InitPane(info);
}

void LPane::InitPane(const SPaneInfo& info) {
  fPaneID = info.paneID;
  fUserCon = info.userCon;
  fFrameSize.width = info.width;
  fFrameSize.height = info.height;
  fFrameLocation = SPoint32(info.top, info.left);
  fFrameBinding = SBooleanRect{info.bindLeft, info.bindTop, info.bindRight, info.bindBottom};
  fShown = info.visible != 0;
  fEnabled = info.enabled != 0;
}

LPane::~LPane() {
  if (sLastPaneClicked == this) sLastPaneClicked = nullptr;
  if (sLastPaneMoused == this) sLastPaneMoused = nullptr;
  PutInside(nullptr);
}

void LPane::PutInside(LView* superView, bool) {
  if (superView == fSuperView) return;
  if (fSuperView != nullptr) fSuperView->RemoveSubPane(this);
  fSuperView = superView;
  if (fSuperView != nullptr) fSuperView->AddSubPane(this);
}

LWindow* LPane::GetWindow() const {
  const LPane* top = this;
  while (top->fSuperView != nullptr) top = top->fSuperView;
  return dynamic_cast<LWindow*>(const_cast<LPane*>(top));
}

LPane* LPane::GetTopSuperView() {
  LPane* top = this;
  while (top->fSuperView != nullptr) top = top->fSuperView;
  return top;
}

LPane* LPane::FindPaneByID(PaneIDT id) { return id == fPaneID ? this : nullptr; }

StringPtr LPane::GetDescriptor(Str255 outDescriptor) const {
  outDescriptor[0] = 0;
  return outDescriptor;
}

void LPane::SetDescriptor(ConstStr255Param) {}

SInt32 LPane::GetValue() const { return 0; }

void LPane::SetValue(SInt32) {}

void LPane::FinishCreate() {
  if (ExecuteAttachments(msg_FinishCreate, nullptr)) FinishCreateSelf();
}

void LPane::FinishCreateSelf() {}

// ---------------------------------------------------------------------------------------
// Frame

void LPane::GetFrameLocation(SPoint32& location) const { location = fFrameLocation; }

void LPane::PlaceInSuperImageAt(SInt32 h, SInt32 v, Boolean refresh) {
  MoveBy(h - fFrameLocation.h, v - fFrameLocation.v, refresh);
}

void LPane::PlaceInSuperFrameAt(SInt32 h, SInt32 v, Boolean refresh) {
  SInt32 imageH = 0, imageV = 0;
  if (fSuperView != nullptr) {
    // The superview's frame lies at minus its image offset in its image.
    const SPoint32 frameInImage = fSuperView->GetFrameInImage();
    imageH = frameInImage.h;
    imageV = frameInImage.v;
  }
  PlaceInSuperImageAt(h + imageH, v + imageV, refresh);
}

void LPane::MoveBy(SInt32 horizontalDelta, SInt32 verticalDelta, Boolean refresh) {
  if (horizontalDelta == 0 && verticalDelta == 0) return;
  if (refresh) Refresh();
  fFrameLocation.h += horizontalDelta;
  fFrameLocation.v += verticalDelta;
  if (refresh) Refresh();
}

void LPane::ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) {
  if (refresh) Refresh();
  fFrameSize.width = SInt16(std::max(0, fFrameSize.width + widthDelta));
  fFrameSize.height = SInt16(std::max(0, fFrameSize.height + heightDelta));
  if (refresh) Refresh();
}

void LPane::ResizeFrameTo(SInt16 width, SInt16 height, Boolean refresh) {
  ResizeFrameBy(SInt16(width - fFrameSize.width), SInt16(height - fFrameSize.height), refresh);
}

void LPane::AdaptToSuperFrameSize(SInt32 widthDelta, SInt32 heightDelta, Boolean refresh) {
  SInt32 moveH = 0, moveV = 0, growH = 0, growV = 0;
  if (fFrameBinding.right) {
    if (fFrameBinding.left) growH = widthDelta;
    else moveH = widthDelta;
  }
  if (fFrameBinding.bottom) {
    if (fFrameBinding.top) growV = heightDelta;
    else moveV = heightDelta;
  }
  if (growH != 0 || growV != 0) ResizeFrameBy(SInt16(growH), SInt16(growV), refresh);
  if (moveH != 0 || moveV != 0) MoveBy(moveH, moveV, refresh);
}

SPoint32 LPane::GetPortLocation() const {
  SPoint32 location = fFrameLocation;
  if (fSuperView != nullptr) {
    const SPoint32 image = fSuperView->GetImageLocation();
    location.v += image.v;
    location.h += image.h;
  }
  return location;
}

bool LPane::CalcPortFrameRect(Rect& frame) const {
  const SPoint32 at = GetPortLocation();
  frame = Rect{SInt16(at.v), SInt16(at.h), SInt16(at.v + fFrameSize.height), SInt16(at.h + fFrameSize.width)};
  return fFrameSize.width > 0 && fFrameSize.height > 0;
}

bool LPane::CalcLocalFrameRect(Rect& frame) const {
  frame = Rect{SInt16(fFrameLocation.v), SInt16(fFrameLocation.h), SInt16(fFrameLocation.v + fFrameSize.height),
               SInt16(fFrameLocation.h + fFrameSize.width)};
  return fFrameSize.width > 0 && fFrameSize.height > 0;
}

bool LPane::PointIsInFrame(SInt32 horizontalPort, SInt32 verticalPort) const {
  const SPoint32 at = GetPortLocation();
  return horizontalPort >= at.h && horizontalPort < at.h + fFrameSize.width && verticalPort >= at.v &&
         verticalPort < at.v + fFrameSize.height;
}

// ---------------------------------------------------------------------------------------
// Coordinates

void LPane::PortToGlobalPoint(Point& point) const {
  if (LWindow* window = GetWindow(); window != nullptr) {
    const Point origin = window->GetGlobalOrigin();
    point.v = SInt16(point.v + origin.v);
    point.h = SInt16(point.h + origin.h);
  }
}

void LPane::GlobalToPortPoint(Point& point) const {
  if (LWindow* window = GetWindow(); window != nullptr) {
    const Point origin = window->GetGlobalOrigin();
    point.v = SInt16(point.v - origin.v);
    point.h = SInt16(point.h - origin.h);
  }
}

void LPane::PortToLocalPoint(Point& point) const {
  if (fSuperView != nullptr) fSuperView->PortToLocalPoint(point);
}

void LPane::LocalToPortPoint(Point& point) const {
  if (fSuperView != nullptr) fSuperView->LocalToPortPoint(point);
}

void LPane::GetGlobalMouse(Point& point) { point = ::GetGlobalMouse(); }

// ---------------------------------------------------------------------------------------
// States

bool LPane::IsVisible() const {
  for (const LPane* pane = this; pane != nullptr; pane = pane->fSuperView) {
    if (!pane->fShown) return false;
  }
  return true;
}

bool LPane::IsEnabled() const {
  for (const LPane* pane = this; pane != nullptr; pane = pane->fSuperView) {
    if (!pane->fEnabled) return false;
  }
  return true;
}

bool LPane::IsActive() const {
  for (const LPane* pane = this; pane != nullptr; pane = pane->fSuperView) {
    if (!pane->fActive) return false;
  }
  return true;
}

void LPane::Show() {
  // Showing a pane that is shown already runs ShowSelf again (a view sets its drawer up then).
  const bool wasShown = fShown;
  fShown = true;
  if (IsVisible()) {
    ShowSelf();
    if (!wasShown) Refresh();
  }
}

void LPane::Hide() {
  if (!fShown) return;
  const bool wasVisible = IsVisible();
  if (wasVisible) Refresh();
  fShown = false;
  if (wasVisible) HideSelf();
}

void LPane::Enable() {
  if (fEnabled) return;
  fEnabled = true;
  if (IsEnabled()) EnableSelf();
}

void LPane::Disable() {
  if (!fEnabled) return;
  const bool was = IsEnabled();
  fEnabled = false;
  if (was) DisableSelf();
}

void LPane::Activate() {
  if (fActive) return;
  fActive = true;
  if (IsActive()) ActivateSelf();
}

void LPane::Deactivate() {
  if (!fActive) return;
  const bool was = IsActive();
  fActive = false;
  if (was) DeactivateSelf();
}

void LPane::ShowSelf() {}
void LPane::HideSelf() {}
void LPane::EnableSelf() { Refresh(); }
void LPane::DisableSelf() { Refresh(); }
void LPane::ActivateSelf() { Refresh(); }
void LPane::DeactivateSelf() { Refresh(); }

void LPane::SuperShow() {
  if (fShown) ShowSelf();
}

void LPane::SuperHide() {
  if (fShown) HideSelf();
}

void LPane::SuperEnable() {
  if (fEnabled) EnableSelf();
}

void LPane::SuperDisable() {
  if (fEnabled) DisableSelf();
}

void LPane::SuperActivate() {
  if (fActive) ActivateSelf();
}

void LPane::SuperDeactivate() {
  if (fActive) DeactivateSelf();
}

// ---------------------------------------------------------------------------------------
// Mouse

void LPane::Click(SMouseDownEvent& mouseDown) {
  if (!IsEnabled()) return;
  mouseDown.whereLocal = mouseDown.wherePort;
  PortToLocalPoint(mouseDown.whereLocal);
  sLastPaneClicked = this;
  if (!ExecuteAttachments(msg_Click, &mouseDown)) return;
  switch (mouseDown.button) {
    case 2: RightClickSelf(mouseDown); break;
    case 3: MiddleClickSelf(mouseDown); break;
    default: ClickSelf(mouseDown); break;
  }
}

void LPane::ClickSelf(const SMouseDownEvent&) {}

void LPane::RightClickSelf(const SMouseDownEvent&) {}

void LPane::MiddleClickSelf(const SMouseDownEvent&) {}

void LPane::AdjustMouse(Point portMouse, const EventRecord& event, RgnHandle mouseRegion) {
  if (ExecuteAttachments(msg_AdjustCursor, const_cast<EventRecord*>(&event))) AdjustMouseSelf(portMouse, event, mouseRegion);
}

void LPane::AdjustMouseSelf(Point, const EventRecord&, RgnHandle) { SetThemeCursor(kThemeArrowCursor); }

void LPane::ScrollWheelMoved(Point portMouse, UInt32 modifiers, UInt16 axis, SInt32 delta) {
  if (IsEnabled() && ScrollWheelMovedSelf(portMouse, modifiers, axis, delta)) return;
  if (fSuperView != nullptr) fSuperView->ScrollWheelMoved(portMouse, modifiers, axis, delta);
}

bool LPane::ScrollWheelMovedSelf(Point, UInt32, UInt16, SInt32) { return false; }

void LPane::DoHelpTag(Point) {}

// ---------------------------------------------------------------------------------------
// Drawing

bool LPane::FocusDraw(LPane*) { return fSuperView != nullptr && fSuperView->FocusDraw(this); }

void LPane::GetForeAndBackColors(RGBColor* outFore, RGBColor* outBack) const {
  if (fSuperView != nullptr) fSuperView->GetForeAndBackColors(outFore, outBack);
}

void LPane::ApplyForeAndBackColors() const {
  if (fSuperView != nullptr) fSuperView->ApplyForeAndBackColors();
}

void LPane::Draw(RgnHandle region) {
  Rect frame;
  if (!IsVisible() || !CalcPortFrameRect(frame)) return;
  if (region != nullptr && *region != nullptr && !Intersects(frame, (*region)->rgnBBox)) return;
  if (!FocusDraw()) return;
  DrawSelf();
  Rect local;
  CalcLocalFrameRect(local);
  ExecuteAttachments(msg_DrawOrPrint, &local);
}

void LPane::DrawSelf() {}

void LPane::Refresh() {
  Rect frame;
  if (!IsVisible() || !CalcPortFrameRect(frame)) return;
  RefreshRect(frame);
}

void LPane::RefreshRect(const Rect& portRect) {
  if (!IsVisible()) return;
  if (LWindow* window = GetWindow(); window != nullptr) window->InvalPortRect(portRect);
}

void LPane::DontRefresh() {
  Rect frame;
  if (!CalcPortFrameRect(frame)) return;
  if (LWindow* window = GetWindow(); window != nullptr) window->ValidPortRect(frame);
}

void LPane::UpdatePort() {
  if (LWindow* window = GetWindow(); window != nullptr) window->UpdatePort();
}
