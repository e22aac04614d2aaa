#include "scene/TZoomCmd.h"

#include <algorithm>
#include <cmath>

#include "document/TScrollAction.h"
#include "document/TSituation.h"
#include "document/TZoomAction.h"
#include "foundation/geometry/TCartesian.h"
#include "projection/TProjector.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "render/LPane.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"

namespace {
constexpr SInt16 kViewUndoStrings = 11000;
constexpr float kClickBox = 5.0f;   // pixels: a box this small or smaller is a click
constexpr double kClickZoom = 4.0;  // the factor of a click
constexpr long kSizeTextPixels = 9;
constexpr unsigned char kApproximatelyEqual = 0xC5;  // Mac Roman
const RGBColor kBoxColour{0x9999, 0x9999, 0x9999};   // the mid grey of the window frames
}  // namespace

TZoomCmd::TZoomCmd(TScene* scene, QDPoint start, unsigned char zoomOut)
    : TTracker(start, scene), fScene(scene), fZoomOut(zoomOut), fCurrentPoint(float(start.v), float(start.h)) {
  if (fScene == nullptr) return;
  if (TProjector* projector = fScene->GetProjector()) {
    projector->GetFieldOfView(fBeforeWidth, fBeforeHeight, false);
    projector->GetGazePolarAltAz(fBeforeGaze);
  }
  if (const TSelection* locked = fScene->GetLockedSelection()) fBeforeLocked = locked->Clone();
  fScene->SetLocked(nullptr, kZoomStateKeep, false, false);
  fScene->SetLockedZoom(nullptr);
}

TZoomCmd::~TZoomCmd() {
  delete fBeforeLocked;
  if (sCurrentTracker == this) sCurrentTracker = nullptr;
}

void TZoomCmd::TrackConstrain(QDPoint const& start, QDPoint& current) {
  TTracker::TrackConstrain(start, current);
  if (fPane == nullptr) return;
  SDimension16 size{};
  fPane->GetFrameSize(size);
  if (size.width <= 0 || size.height <= 0) return;
  const double w = size.width;
  const double h = size.height;
  const int dv = current.v - start.v;
  const int dh = current.h - start.h;
  if (dh < dv) {
    current.h = SInt16(std::trunc(start.h + dv * (w / h)));
  } else {
    current.v = SInt16(std::trunc(start.v + dh * (h / w)));
  }
}

void TZoomCmd::ContinueTracking(QDPoint const& start, QDPoint& current, unsigned char moved) {
  fStart = FPoint(float(start.v), float(start.h));
  fCurrentPoint = FPoint(float(current.v), float(current.h));
  if (!moved) return;
  fBox = FRect(std::min(fStart.v, fCurrentPoint.v), std::min(fStart.h, fCurrentPoint.h),
               std::max(fStart.v, fCurrentPoint.v), std::max(fStart.h, fCurrentPoint.h));
  if (fScene == nullptr) return;
  sCurrentTracker = this;
  if (fScene->SetUpScreenForZoomEtc()) {
    fScene->DrawForZoomEtc(TScene::kAnimationDrawing);
    fScene->CleanUpForZoomEtc();
  }
  sCurrentTracker = nullptr;
}

void TZoomCmd::DrawTrackingFeedback(TScene* scene) {
  if (scene == nullptr || scene != fScene || fScene->GetProjector() == nullptr) return;
  const FRect box(std::min(fStart.v, fCurrentPoint.v), std::min(fStart.h, fCurrentPoint.h),
                  std::max(fStart.v, fCurrentPoint.v), std::max(fStart.h, fCurrentPoint.h));
  const float width = box.right - box.left;
  const float height = box.bottom - box.top;
  const double radiansPerPixel = fScene->GetProjector()->GetRadiansPerPixel();
  SetTextFontAndSize(kSizeTextPixels);
  fScene->FocusDraw();
  // The sizes read "approximately" the angle: the scale holds at the centre of the view.
  auto sizeText = [&](float pixels) {
    LStr255 angle;
    UStrings::Angle2String(pixels * radiansPerPixel, angle, true);
    LStr255 text;
    text.Append(static_cast<unsigned char>(kApproximatelyEqual));
    text += angle;
    return text;
  };
  if (width > kClickBox) {
    SetForeColour(fScene);
    gGDI.DrawJustifiedString(FPoint(float(long(box.top - 5.0f)), float(long(box.left + width / 2.0f))),
                             sizeText(width), 0);
  }
  if (height > kClickBox) {
    SetForeColour(fScene);
    gGDI.DrawJustifiedString(FPoint(float(long(box.top + height / 2.0f)), float(long(box.right + 5.0f))),
                             sizeText(height), 0);
  }
  gGDI.RGBForeColor(&kBoxColour);
  // Framed on the box's own pixels, as the window system frames a rectangle: the lines run
  // through the middles of its outermost rows and columns.
  gGDI.FrameRect(FRect(box.top + 0.5f, box.left + 0.5f, box.bottom - 0.5f, box.right - 0.5f));
  gGDI.TextSize(0);
}

void TZoomCmd::StopTracking() {
  if (fScene == nullptr) return;
  TProjector* projector = fScene->GetProjector();
  if (projector == nullptr) return;
  if (TSituation* situation = fScene->GetSituation()) {
    situation->PostCVAction(new TZoomAction(fScene, fBeforeWidth, fBeforeHeight, fBeforeGaze, fBeforeLocked,
                                            kViewUndoStrings, kZoomTextItem, true));
    fBeforeLocked = nullptr;
  }

  const float width = fBox.right - fBox.left;
  const float height = fBox.bottom - fBox.top;
  if (fZoomOut != 0 || width <= kClickBox || height <= kClickBox) {
    // About the press point: the sky under it stays there.
    Point port{SInt16(std::lround(fStart.v)), SInt16(std::lround(fStart.h))};
    fScene->LocalToPortPoint(port);
    fScene->ZoomForWindowPoint(port, fZoomOut == 0, kClickZoom);
  } else {
    // The box's centre comes to the centre of the view and its sides to the view's sides:
    // the field is the angle between the middles of the box's sides, which holds in every
    // projection (pixels away from the centre of a flat or fisheye view are not the same
    // angle as at the centre).
    const double radiansPerPixel = projector->GetRadiansPerPixel();
    const FPoint centre(fBox.top + height / 2.0f, fBox.left + width / 2.0f);
    TCartesian direction;
    TCartesian leftSide;
    TCartesian rightSide;
    const bool onSky = centre.v >= 0.0f && centre.h >= 0.0f && projector->Window2Orientation(centre, direction);
    double fieldWidth = width * radiansPerPixel;
    if (onSky && projector->Window2Orientation(FPoint(centre.v, fBox.left), leftSide) &&
        projector->Window2Orientation(FPoint(centre.v, fBox.right), rightSide)) {
      fieldWidth = TCartesian::AngleBetweenPoints2(leftSide, rightSide);
    }
    projector->SetFieldOfView(fieldWidth, fieldWidth * height / width, true);
    if (onSky) {
      FRect extent;
      fScene->GetFExtent(extent);
      const QDPoint middle(SInt16(std::lround((extent.top + extent.bottom) / 2.0f)),
                           SInt16(std::lround((extent.left + extent.right) / 2.0f)));
      fScene->SetNewThetaAndPhiForViewWork(middle, direction);
    }
  }
  fScene->RefreshInvalidate();
}
