#include "side_panels/TQTImageView.h"

#include "foundation/geometry/MathUtilities.h"
#include "foundation/system/TMessage.h"
#include "render/TOpenGLTexture.h"
#include "render/TOstrelGDI.h"
#include "render/TUITexture.h"

TQTImageView::TQTImageView() : fTexture(std::make_unique<TOpenGLTexture>()), fPictureFile(std::make_unique<LFile>()) {}

TQTImageView::TQTImageView(LStream* stream)
    : TOpenGLView(stream), fTexture(std::make_unique<TOpenGLTexture>()), fPictureFile(std::make_unique<LFile>()) {}

TQTImageView::~TQTImageView() = default;

void TQTImageView::SetPictureFile(const LFile& file, bool reload) {
  fPictureFile->SetPath(file);
  if (file.IsPathEmpty()) fPictureFile->ClearPath();
  fReload = reload;
}

void TQTImageView::GetPictureFile(LFile& out) const {
  out.SetPath(*fPictureFile);
  if (fPictureFile->IsPathEmpty()) out.ClearPath();
}

bool TQTImageView::IsPictureLoaded() const { return fTexture->IsLoaded() || fDecoded != nullptr; }

FRect TQTImageView::LocalFrame() const {
  Rect frame;
  CalcLocalFrameRect(frame);
  return FRect(frame);
}

void TQTImageView::Zoom(double factor, FPoint texPoint) {
  fZoom *= factor;
  ConstrainDouble_tToRange(fZoom, kMinZoom, kMaxZoom);
  // The centre keeps the zoomed window [c - h, c + h] inside the picture.
  const float h = float(0.5 / fZoom);
  ConstrainFloatToRange(texPoint.v, h, 1.0f - h);
  ConstrainFloatToRange(texPoint.h, h, 1.0f - h);
  fCentre = texPoint;
  BroadcastMessage(TMessage(kPictureChangedMessage, 0));
  DrawNow();
}

void TQTImageView::Zoom(double factor) {
  const FRect f = LocalFrame();
  FPoint middle;
  WindowToTexCoord(FPoint((f.top + f.bottom) / 2.0f, (f.left + f.right) / 2.0f), middle);
  Zoom(factor, middle);
}

void TQTImageView::SetVerticalScroll(double s) {
  ConstrainDouble_tToRange(s, 0.0, 1.0);
  fCentre.v = float((s - 0.5) * (1.0 - 1.0 / fZoom) + 0.5);
  DrawNow();
}

void TQTImageView::SetHorizontalScroll(double s) {
  ConstrainDouble_tToRange(s, 0.0, 1.0);
  fCentre.h = float((s - 0.5) * (1.0 - 1.0 / fZoom) + 0.5);
  DrawNow();
}

void TQTImageView::GetScrollerPosition(FPoint& out) const {
  if (fZoom <= 1.0) {
    out = FPoint(0.5f, 0.5f);
    return;
  }
  const double travel = 1.0 - 1.0 / fZoom;
  out.v = float((fCentre.v - 0.5) / travel + 0.5);
  out.h = float((fCentre.h - 0.5) / travel + 0.5);
}

void TQTImageView::WindowToTexCoord(FPoint window, FPoint& tex) const {
  const FRect f = LocalFrame();
  const double w = f.right - f.left, h = f.bottom - f.top, z = fZoom;
  tex.h = float(((window.h - f.left) / w) / z + (fCentre.h - 0.5 / z));
  tex.v = float(((window.v - f.top) / h) / z + (fCentre.v - 0.5 / z));
}

void TQTImageView::TexCoordToWindow(FPoint tex, FPoint& window) const {
  const FRect f = LocalFrame();
  const double w = f.right - f.left, h = f.bottom - f.top, z = fZoom;
  window.h = float(w * z * (tex.h - (fCentre.h - 0.5 / z)) + f.left);
  window.v = float(h * z * (tex.v - (fCentre.v - 0.5 / z)) + f.top);
}

void TQTImageView::DrawExtras() {}

void TQTImageView::DrawNow() {
  Refresh();
  UpdatePort();
}
