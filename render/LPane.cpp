#include "render/LPane.h"

#include "render/LView.h"
#include "render/LWindow.h"

LPane::LPane() = default;

LPane::~LPane() { PutInside(nullptr); }

void LPane::PutInside(LView* superView) {
  if (fSuperView != nullptr) fSuperView->RemoveSubPane(this);
  fSuperView = superView;
  if (fSuperView != nullptr) fSuperView->AddSubPane(this);
}

LWindow* LPane::GetWindow() const {
  const LPane* top = this;
  while (top->fSuperView != nullptr) top = top->fSuperView;
  return dynamic_cast<LWindow*>(const_cast<LPane*>(top));
}

void LPane::GetFrameLocation(SPoint32& location) const { location = fFrameLocation; }

void LPane::PlaceInSuperImageAt(SInt32 h, SInt32 v) { fFrameLocation = SPoint32(v, h); }

void LPane::ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean) {
  fFrameSize.width = SInt16(fFrameSize.width + widthDelta);
  fFrameSize.height = SInt16(fFrameSize.height + heightDelta);
}

void LPane::ResizeFrameTo(SInt16 width, SInt16 height, Boolean refresh) {
  ResizeFrameBy(SInt16(width - fFrameSize.width), SInt16(height - fFrameSize.height), refresh);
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

void LPane::PortToGlobalPoint(Point& point) const {
  if (LWindow* window = GetWindow(); window != nullptr) {
    const Point origin = window->GetGlobalOrigin();
    point.v = SInt16(point.v + origin.v);
    point.h = SInt16(point.h + origin.h);
  }
}

bool LPane::IsVisible() const {
  for (const LPane* pane = this; pane != nullptr; pane = pane->fSuperView) {
    if (!pane->fShown) return false;
  }
  return true;
}

void LPane::Show() {
  fShown = true;
  ShowSelf();
}

void LPane::Hide() {
  fShown = false;
  HideSelf();
}

void LPane::ShowSelf() {}

void LPane::HideSelf() {}

bool LPane::FocusDraw(LPane*) { return fSuperView != nullptr && fSuperView->FocusDraw(this); }
