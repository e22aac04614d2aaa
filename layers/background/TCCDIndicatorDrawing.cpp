// A camera's frame on the sky: the chip, the guide chip with the ring it sweeps as the
// camera turns, and the rotation hotspot by which the user turns the camera.

#include <cmath>

#include "equipment/TCCD.h"
#include "equipment/TTelescope.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TSphereRect.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "layers/background/TCCDIndicator.h"
#include "platform/EventLoop.h"
#include "platform/WindowSystem.h"
#include "projection/TProjector.h"
#include "render/TOpenGLColour.h"
#include "render/TOstrelGDI.h"

namespace {

constexpr double kHotspotRadius = 6.0;       // pixels
// Whole-number half side for the hit test, equal to the drawn circle's radius; change the two
// together.
constexpr SInt16 kHotspotHalfSquare = 6;     // the hit square is 12 by 12 pixels
constexpr double kHotspotSmallestChip = 36;  // pixels across, below which it is not drawn
constexpr SInt16 kRotationLabelItem = 23;

// The middle of the first edge of a square of side `side` turned by `angle` around the
// window point, in the system, as a window point; false when it cannot be mapped.
bool EdgeMiddle(TProjector* projector, CoordinateSystemEnum system, FPoint centre, double side, double angle,
                FPoint& out, TCartesian* direction = nullptr) {
  // Converts the window point to the sphere, lays the square out there and converts the edge point
  // back, so the distance is angular and follows the projection. The edge middle lies half of
  // `side` from the centre.
  TCartesian middle;
  if (!projector->Window2CoordSphere(system, centre, middle)) return false;
  const TSphereRect square(middle, side, side, angle);
  TCartesian edge;
  square.GetInterpolatedPoint(0.5, 0.0, edge);
  // Handed out before the conversion back, so the caller has the direction even if the point
  // cannot be mapped to the window.
  if (direction != nullptr) *direction = edge;
  return projector->CoordSphere2Window(system, edge, out);
}

}  // namespace

// Draws the main chip, then the guide chip with its ring, then the hotspot, so that the hotspot
// lies on top. Nothing is drawn without a window location, a camera and a telescope.
void TCCDIndicator::DrawIndicator(TScene* scene) {
  FPoint where;
  if (!GetWindowLocation(scene, where) || fCCD == nullptr || fTelescope == nullptr) return;
  const TOpenGLColour colour = GetDrawingColour(scene);
  unsigned char label[256];
  GetIndicatorNameInSky(label, nullptr);
  double width = 0.0;
  double height = 0.0;
  fTelescope->GetFieldOfViewForCCD(fCCD, width, height, false);
  DrawRectangleIndicator(scene, where, width, height, fTelescope->AlignsFramesWithEquator(), fCCD->GetRotationAngle(),
                         LStr255(label), colour);
  if (fCCD->HasGuideChip()) {
    const double offset = DrawGuideChipIndicator(scene);
    // The ring is left out while the guide chip sits within 6 pixels of the centre.
    if (offset * GetPixelsPerRadian(scene) > kHotspotRadius) {
      double guideWidth = 0.0;
      double guideHeight = 0.0;
      fTelescope->GetFieldOfViewForCCD(fCCD, guideWidth, guideHeight, true);
      const LStr255 none;
      // The ring the guide chip sweeps; nothing inside when the chip reaches the centre.
      const double inner = 2.0 * (offset - guideHeight / 2.0);
      // Both circles are given as diameters. With an offset of 0.02 and a guide height of 0.004
      // radians, the inner one is 2 * (0.02 - 0.002) = 0.036 and the outer one 0.044.
      if (inner > 0.0) DrawCircleIndicator(scene, where, inner, none, colour, true);
      DrawCircleIndicator(scene, where, 2.0 * (offset + guideHeight / 2.0), none, colour, true);
    }
  }
  if (ShouldDrawRotationHotspot(scene)) DrawRotationHotspot(scene);
}

// Returns 0 and leaves `point` untouched when there is no guide chip or no usable focal length.
// Otherwise `point` starts at the main chip's place and moves to the guide chip's if the
// projection allows.
double TCCDIndicator::GetGuideChipPosition(TScene* scene, FPoint& point, double& angle) {
  angle = 0.0;
  if (fCCD == nullptr || fTelescope == nullptr || !fCCD->HasGuideChip()) return 0.0;
  const double focalLength = fTelescope->GetEffectiveFocalLength(fCCD->GetFocalLengthFactor());
  // Written as a negation so that a NaN is turned away along with zero and negative lengths,
  // before the division.
  if (!(focalLength > 0.0)) return 0.0;
  // Length over focal length gives the angle in radians, for small angles: 20 over 1000 is 0.02.
  // Both must be in the same unit.
  const double offset = fCCD->GetGuideChipOffset() / focalLength;
  TProjector* projector = GetProjector(scene);
  FPoint where;
  GetWindowLocation(scene, where);
  point = where;
  if (projector == nullptr) return offset;
  TCartesian centre;
  TCartesian guide;
  if (!projector->Window2CoordSphere(FrameSystem(), where, centre)) return offset;
  // The side is twice the offset because EdgeMiddle goes half a side out: for 0.02 radians the
  // square is 0.04 wide and its edge middle lies 0.02 from the centre.
  EdgeMiddle(projector, FrameSystem(), where, 2.0 * offset, fCCD->GetRotationAngle(), point, &guide);
  // Measured at the guide chip rather than at the main chip, since the direction of the grid can
  // differ between the two points on the sphere.
  angle = TCartesian::PositionAngle(guide, centre);
  return offset;
}

double TCCDIndicator::DrawGuideChipIndicator(TScene* scene) {
  if (fCCD == nullptr || fTelescope == nullptr || !fCCD->HasGuideChip()) return 0.0;
  FPoint point;
  double angle = 0.0;
  const double offset = GetGuideChipPosition(scene, point, angle);
  double width = 0.0;
  double height = 0.0;
  fTelescope->GetFieldOfViewForCCD(fCCD, width, height, true);
  RGBColor rgb;
  GetIndicatorColour(rgb);
  // Uses the angle found at the guide chip, not the camera's own rotation angle; the empty name
  // leaves the label to the main frame.
  DrawRectangleIndicator(scene, point, width, height, fTelescope->AlignsFramesWithEquator(), angle, LStr255(),
                         TOpenGLColour(&rgb));
  return offset;
}

// Starts from the indicator's window location and falls back to it when camera, telescope or
// projector is missing. With a guide chip the hotspot sits on that chip's edge, otherwise on the
// main chip's.
void TCCDIndicator::GetRotationHotspotLocation(TScene* scene, FPoint& out) {
  GetWindowLocation(scene, out);
  if (fCCD == nullptr || fTelescope == nullptr) return;
  double width = 0.0;
  double height = 0.0;
  // Preset because GetGuideChipPosition may return without setting the point.
  FPoint centre = out;
  if (fCCD->HasGuideChip()) {
    fTelescope->GetFieldOfViewForCCD(fCCD, width, height, true);
    double angle = 0.0;
    GetGuideChipPosition(scene, centre, angle);
  } else {
    fTelescope->GetFieldOfViewForCCD(fCCD, width, height, false);
  }
  TProjector* projector = GetProjector(scene);
  if (projector == nullptr) return;
  out = centre;
  // The height is the square's side, so the point lies half a chip height out. `out` already holds
  // the centre in case the mapping fails.
  EdgeMiddle(projector, FrameSystem(), centre, height, fCCD->GetRotationAngle(), out);
}

bool TCCDIndicator::ShouldDrawRotationHotspot(TScene* scene) {
  double width = 0.0;
  double height = 0.0;
  GetFOV(width, height);
  // The limit itself counts: a chip 0.01 radians wide at 3600 pixels per radian is 36 pixels
  // across and gets its hotspot.
  return width * GetPixelsPerRadian(scene) >= kHotspotSmallestChip;
}

// Takes its place from GetRotationHotspotLocation, as the hit test does, so the circle and the
// spot that reacts to the mouse stay together.
void TCCDIndicator::DrawRotationHotspot(TScene* scene) {
  FPoint where;
  GetRotationHotspotLocation(scene, where);
  LStr255 label(kIndicatorTextStrings, kRotationLabelItem);
  LStr255 degrees;
  UStrings::Float2DegreesString(fCCD != nullptr ? fCCD->GetRotationAngle() : 0.0, degrees, 1);
  label.ReplaceArg(1, degrees);
  RGBColor rgb;
  GetIndicatorColour(rgb);
  const TOpenGLColour colour(&rgb);
  gGDI.DrawCircle(where, kHotspotRadius, colour, 1.0f, false, false);
  DrawCrosshairs(scene, where, label, colour);
}

bool TCCDIndicator::PointIsWithinRotatorHotspot(TScene* scene, Point point) {
  FPoint where;
  GetRotationHotspotLocation(scene, where);
  // The low edges belong to the square and the high ones do not: around 100, the whole pixels 94
  // to 105 hit.
  return where.v - kHotspotHalfSquare <= point.v && point.v < where.v + kHotspotHalfSquare &&
         where.h - kHotspotHalfSquare <= point.h && point.h < where.h + kHotspotHalfSquare;
}

bool TCCDIndicator::AdjustMouseSelf(TScene* scene, const EventRecord& event) {
  // The hit test works in the scene's window points, so the conversion must come before it.
  const Point local = sGlobalToScene != nullptr ? sGlobalToScene(scene, event.where) : event.where;
  if (!PointIsWithinRotatorHotspot(scene, local)) return false;
  SetThemeCursor(kThemeResizeLeftRightCursor);
  // True tells the caller that the cursor has been set; outside the hotspot the cursor is left
  // alone and the answer is false.
  return true;
}
