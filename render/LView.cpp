#include "render/LView.h"

#include <algorithm>

#include "platform/QuickDraw.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"

LView* LView::sInFocusView = nullptr;

LView::LView() = default;

LView::~LView() {
  OutOfFocus(this);
  // The panes inside outlive nothing of this view.
  for (LPane* pane : std::vector<LPane*>(fSubPanes)) pane->PutInside(nullptr);
}

void LView::AddSubPane(LPane* pane) {
  if (std::find(fSubPanes.begin(), fSubPanes.end(), pane) == fSubPanes.end()) fSubPanes.push_back(pane);
}

void LView::RemoveSubPane(LPane* pane) { fSubPanes.erase(std::remove(fSubPanes.begin(), fSubPanes.end(), pane), fSubPanes.end()); }

TOpenGLDrawer* LView::GetViewOpenGLDrawer() {
  return fSuperView != nullptr ? fSuperView->GetViewOpenGLDrawer() : nullptr;
}

SPoint32 LView::GetImageLocation() const { return GetPortLocation(); }

bool LView::CalcLocalFrameRect(Rect& frame) const {
  // The image starts at the frame.
  frame = Rect{0, 0, fFrameSize.height, fFrameSize.width};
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

void LView::ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) {
  LPane::ResizeFrameBy(widthDelta, heightDelta, refresh);
  // What was revealed has changed.
  OutOfFocus(this);
}

void LView::ShowSelf() {
  for (LPane* pane : fSubPanes) pane->ShowSelf();
}

void LView::HideSelf() {
  for (LPane* pane : fSubPanes) pane->HideSelf();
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
  return revealed.left < revealed.right;
}

void LView::OutOfFocus(LView* view) {
  if (view == nullptr || sInFocusView == view) sInFocusView = nullptr;
}
