#include "render/LView.h"

#include <algorithm>
#include <string>

#include "foundation/files/LStream.h"
#include "platform/LookupMisses.h"
#include "platform/QuickDraw.h"
#include "render/LWindow.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"

LView* LView::sInFocusView = nullptr;

LView::LView() = default;

LView::LView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : LPane(paneInfo) { InitView(viewInfo); }

LView::LView(LStream* stream) : LPane(stream) {
  SViewInfo info;
  if (stream != nullptr) stream->ReadViewInfo(info);
  InitView(info);
}

void LView::InitView(const SViewInfo& info) {
  fImageSize = SDimension32{info.imageWidth, info.imageHeight};
  fImageOffset = SPoint32(-info.scrollPosV, -info.scrollPosH);
  fScrollUnit = SPoint32(std::max(1, info.scrollUnitV), std::max(1, info.scrollUnitH));
}

LView::~LView() {
  OutOfFocus(this);
  // Each pane takes itself out of the list as it goes.
  while (!fSubPanes.empty()) delete fSubPanes.back();
}

void LView::AddSubPane(LPane* pane) {
  if (std::find(fSubPanes.begin(), fSubPanes.end(), pane) == fSubPanes.end()) fSubPanes.push_back(pane);
}

void LView::RemoveSubPane(LPane* pane) {
  fSubPanes.erase(std::remove(fSubPanes.begin(), fSubPanes.end(), pane), fSubPanes.end());
}

TOpenGLDrawer* LView::GetViewOpenGLDrawer() {
  return fSuperView != nullptr ? fSuperView->GetViewOpenGLDrawer() : nullptr;
}

bool LView::OwnsOpenGLDrawer() {
  TOpenGLDrawer* own = GetViewOpenGLDrawer();
  return own != nullptr && (fSuperView == nullptr || fSuperView->GetViewOpenGLDrawer() != own);
}

SPoint32 LView::GetImageLocation() const {
  SPoint32 location = GetPortLocation();
  location.v += fImageOffset.v;
  location.h += fImageOffset.h;
  return location;
}

bool LView::CalcLocalFrameRect(Rect& frame) const {
  frame = Rect{SInt16(-fImageOffset.v), SInt16(-fImageOffset.h), SInt16(fFrameSize.height - fImageOffset.v),
               SInt16(fFrameSize.width - fImageOffset.h)};
  return fFrameSize.width > 0 && fFrameSize.height > 0;
}

Rect LView::CalcRevealedRect() const {
  Rect revealed;
  CalcPortFrameRect(revealed);
  for (const LView* view = fSuperView; view != nullptr; view = view->fSuperView) {
    Rect frame;
    view->CalcPortFrameRect(frame);
    revealed.top = std::max(revealed.top, frame.top);
    revealed.left = std::max(revealed.left, frame.left);
    revealed.bottom = std::min(revealed.bottom, frame.bottom);
    revealed.right = std::min(revealed.right, frame.right);
  }
  if (revealed.right <= revealed.left || revealed.bottom <= revealed.top) revealed = Rect{};
  return revealed;
}

void LView::PortToLocalPoint(Point& point) const {
  const SPoint32 image = GetImageLocation();
  point.v = SInt16(point.v - image.v);
  point.h = SInt16(point.h - image.h);
}

void LView::LocalToPortPoint(Point& point) const {
  const SPoint32 image = GetImageLocation();
  point.v = SInt16(point.v + image.v);
  point.h = SInt16(point.h + image.h);
}

void LView::ResizeImageTo(SInt32 width, SInt32 height, Boolean refresh) {
  fImageSize = SDimension32{width, height};
  if (refresh) Refresh();
}

void LView::ScrollImageTo(SInt32 left, SInt32 top, Boolean refresh) {
  if (-fImageOffset.h == left && -fImageOffset.v == top) return;
  fImageOffset = SPoint32(-top, -left);
  OutOfFocus(nullptr);  // every view inside moved
  if (refresh) Refresh();
}

void LView::ScrollImageBy(SInt32 leftDelta, SInt32 topDelta, Boolean refresh) {
  ScrollImageTo(-fImageOffset.h + leftDelta, -fImageOffset.v + topDelta, refresh);
}

void LView::ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) {
  const SDimension16 before = fFrameSize;
  LPane::ResizeFrameBy(widthDelta, heightDelta, refresh);
  const SInt32 dw = fFrameSize.width - before.width, dh = fFrameSize.height - before.height;
  if (dw != 0 || dh != 0) {
    for (LPane* pane : std::vector<LPane*>(fSubPanes)) pane->AdaptToSuperFrameSize(dw, dh, refresh);
  }
  // What was revealed has changed.
  OutOfFocus(nullptr);
}

void LView::MoveBy(SInt32 horizontalDelta, SInt32 verticalDelta, Boolean refresh) {
  LPane::MoveBy(horizontalDelta, verticalDelta, refresh);
  OutOfFocus(nullptr);
}

// ---------------------------------------------------------------------------------------
// Panes

LPane* LView::FindPaneByID(PaneIDT id) {
  if (id == fPaneID) return this;
  for (LPane* pane : fSubPanes) {
    if (LPane* found = pane->FindPaneByID(id); found != nullptr) return found;
  }
  // A window asked for a pane it does not hold: noted as a lookup that missed (the search of
  // its views for it is not).
  if (dynamic_cast<LWindow*>(this) != nullptr) {
    std::string pane;
    for (int shift = 24; shift >= 0; shift -= 8) pane += char((UInt32(id) >> shift) & 0xFF);
    const bool printable = std::all_of(pane.begin(), pane.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
    pane = printable ? "'" + pane + "'" : std::to_string(id);
    lookupmisses::Note(lookupmisses::Kind::kPane, pane + " of " + lookupmisses::WindowName(this));
  }
  return nullptr;
}

LPane* LView::FindSubPaneHitBy(SInt32 horizontalPort, SInt32 verticalPort) const {
  for (auto it = fSubPanes.rbegin(); it != fSubPanes.rend(); ++it) {
    if ((*it)->IsShownSelf() && (*it)->PointIsInFrame(horizontalPort, verticalPort)) return *it;
  }
  return nullptr;
}

LPane* LView::FindDeepSubPaneContaining(SInt32 horizontalPort, SInt32 verticalPort) const {
  LPane* hit = FindSubPaneHitBy(horizontalPort, verticalPort);
  if (auto* view = dynamic_cast<LView*>(hit); view != nullptr) {
    if (LPane* deeper = view->FindDeepSubPaneContaining(horizontalPort, verticalPort)) return deeper;
  }
  return hit;
}

LPane* LView::FindDeepestEnabledPaneAt(SInt32 horizontalPort, SInt32 verticalPort) {
  LPane* hit = FindSubPaneHitBy(horizontalPort, verticalPort);
  if (hit == nullptr || !hit->IsEnabled()) return this;
  if (auto* view = dynamic_cast<LView*>(hit); view != nullptr) return view->FindDeepestEnabledPaneAt(horizontalPort, verticalPort);
  return hit;
}

void LView::Click(SMouseDownEvent& mouseDown) {
  LPane* hit = FindSubPaneHitBy(mouseDown.wherePort.h, mouseDown.wherePort.v);
  if (hit != nullptr && hit->IsEnabled()) hit->Click(mouseDown);
  else LPane::Click(mouseDown);
}

void LView::FinishCreate() {
  for (LPane* pane : std::vector<LPane*>(fSubPanes)) pane->FinishCreate();
  LPane::FinishCreate();
}

void LView::Draw(RgnHandle region) {
  if (!IsVisible()) return;
  LPane::Draw(region);
  for (LPane* pane : std::vector<LPane*>(fSubPanes)) {
    auto* view = dynamic_cast<LView*>(pane);
    if (view != nullptr && view->OwnsOpenGLDrawer() && view->GetViewOpenGLDrawer() != GetViewOpenGLDrawer()) continue;
    pane->Draw(region);
  }
}

void LView::ShowSelf() {
  for (LPane* pane : fSubPanes) pane->SuperShow();
}

void LView::HideSelf() {
  for (LPane* pane : fSubPanes) pane->SuperHide();
}

void LView::EnableSelf() {
  LPane::EnableSelf();
  for (LPane* pane : fSubPanes) pane->SuperEnable();
}

void LView::DisableSelf() {
  LPane::DisableSelf();
  for (LPane* pane : fSubPanes) pane->SuperDisable();
}

void LView::ActivateSelf() {
  LPane::ActivateSelf();
  for (LPane* pane : fSubPanes) pane->SuperActivate();
}

void LView::DeactivateSelf() {
  LPane::DeactivateSelf();
  for (LPane* pane : fSubPanes) pane->SuperDeactivate();
}

bool LView::EstablishPort() { return fSuperView != nullptr && fSuperView->EstablishPort(); }

bool LView::FocusDraw(LPane*) {
  gGDI.SetOpenGLDrawer(nullptr);
  const Rect revealed = CalcRevealedRect();
  if (sInFocusView == this) {
    gGDI.SetToPane(this);
  } else if (EstablishPort()) {
    // Local coordinates: the port's top-left lies at minus the image location.
    const SPoint32 image = GetImageLocation();
    SetOrigin(SInt16(-image.h), SInt16(-image.v));
    Point topLeft{revealed.top, revealed.left}, bottomRight{revealed.bottom, revealed.right};
    PortToLocalPoint(topLeft);
    PortToLocalPoint(bottomRight);
    const Rect clip{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
    ClipRect(&clip);
    sInFocusView = this;
  }
  TOpenGLDrawer::CheckForError();
  TOpenGLDrawer* drawer = GetViewOpenGLDrawer();
  if (drawer != nullptr && drawer->OpenGLAvailable() && drawer->IsDrawing()) gGDI.SetOpenGLDrawer(drawer);
  TOpenGLDrawer::CheckForError();
  // The window's text and face colours (a theme's, while it overrides them) become the
  // layer's, so that what a pane draws in the port's colours takes them.
  ApplyForeAndBackColors();
  return revealed.left < revealed.right;
}

void LView::OutOfFocus(LView* view) {
  if (view == nullptr || sInFocusView == view) sInFocusView = nullptr;
}
