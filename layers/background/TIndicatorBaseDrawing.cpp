// The drawing of the field-of-view indicators: the shared preparation, the per-class
// DrawIndicator of circles, and the static routines for crosses, circles, rectangles and
// the two reticles, each with its label hanging centred under the figure.

#include <cmath>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TSphereRect.h"
#include "foundation/strings/LString.h"
#include "layers/background/TIndicatorBase.h"
#include "platform/QuickDraw.h"
#include "projection/TProjector.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TSceneServices.h"
#include "render/TSkyDrawingServices.h"

namespace {

// A figure smaller than this (pixels, against the circle's radius, the Telrad's outer
// radius, the QuikFinder's 3-degree size) is drawn as a cross of arms this long.
constexpr double kSmallestFigure = 6.0;
constexpr float kCrossArm = 6.0f;
constexpr float kCrossWidth = 2.0f;
// A cross is tested with a square reaching 24 pixels from its centre, four times the arm. One
// centred just outside the scene therefore still passes, and its arms or label can show at the
// edge.
constexpr float kCrossVisibilityRadius = 24.0f;
constexpr float kFigureWidth = 1.0f;
// Telrad rings (radii, degrees) and the arcs of each (degrees of the arc routine): four
// gaps of 10 degrees centred on 0, 90, 180 and 270.
constexpr double kTelradRadii[] = {0.25, 1.0, 2.0};
// Each arc spans 80 degrees. The gap around 0 runs from 355 to 5, so no arc has to cross the 360
// mark and every start is smaller than its end.
constexpr double kTelradArcs[][2] = {{5.0, 85.0}, {95.0, 175.0}, {185.0, 265.0}, {275.0, 355.0}};
constexpr double kTelradOuterRadius = 2.0;
// Rigel QuikFinder circles (radii, degrees) and the size it is tested by.
constexpr double kQuikFinderInner = 0.5;
constexpr double kQuikFinderOuter = 1.5;
// This is twice the outer radius, so the smallest-figure test measures a diameter here and a
// radius for the circle and the Telrad. The outer circle can shrink to a radius of 3 pixels before
// the cross replaces it.
constexpr double kQuikFinderSize = 3.0;

// The test uses the bounding square, passed as both corner pairs, so a circle may pass when just a
// corner of its square touches the scene. FPoint takes v before h.
bool CircleMeetsScene(TScene* scene, FPoint centre, float radius) {
  const FPoint a(centre.v - radius, centre.h - radius);
  const FPoint b(centre.v + radius, centre.h + radius);
  return TSkyDrawingServices::Get().WillPatchIntersectScene(scene, a, b, a, b);
}

// Texturing off, the drawer (when there is one) in state set 8.
void PrepareLines() {
  TOpenGLDrawer::StateSetTexturingOff();
  if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer()) drawer->StateSet(TOpenGLDrawer::kTransparentNoMultisample);
}

// Line widths scaled by the drawer's scale and the user's preference while it lives.
class StScaledLineWidths {
 public:
  // The drawer is fetched once and kept, so the destructor clears the flag on the same object that
  // got it. Clearing sets false and not the earlier value: do not nest two of these, or the inner
  // one ends the scaling for the outer.
  StScaledLineWidths() : fDrawer(gGDI.GetOpenGLDrawer()) {
    if (fDrawer != nullptr) fDrawer->fScaleLineWidths = true;
  }
  ~StScaledLineWidths() {
    if (fDrawer != nullptr) fDrawer->fScaleLineWidths = false;
  }
  StScaledLineWidths(const StScaledLineWidths&) = delete;
  StScaledLineWidths& operator=(const StScaledLineWidths&) = delete;

 private:
  TOpenGLDrawer* fDrawer;
};

// Needed before arcs and text, whose calls take no colour argument; lines and circles are handed
// theirs directly.
void SetForeColour(const TOpenGLColour& colour) {
  RGBColor rgb;
  colour.GetRGBColor(&rgb);
  gGDI.RGBForeColor(&rgb);
}

// The label centred under a figure whose lowest point lies `drop` pixels below the centre
// (baseline at drop + ascent + 1); `baseline` overrides that place for rectangles. Drawn only
// when its box meets the scene.
void DrawLabelUnder(TScene* scene, FPoint centre, float drop, const LStr255& label, const TOpenGLColour& colour,
                    float baselineDrop = -1.0f) {
  if (label.Length() == 0) return;
  FontInfo info;
  gGDI.GetFontInfo(&info);
  const float halfWidth = float(gGDI.StringWidth(label) / 2);
  // The order is top, left, bottom, right. With drop 6 and ascent 9 the box runs from 6 to 16
  // pixels below the centre, and its bottom edge is the default baseline.
  const FRect box(centre.v + drop, centre.h - halfWidth, centre.v + drop + info.ascent + 1, centre.h + halfWidth);
  FRect extent;
  TSceneServices::Get().GetFExtent(scene, extent);
  if ((box & extent).Empty()) return;
  SetForeColour(colour);
  // A negative baselineDrop means that none was given, so zero is still a valid override.
  const float baseline = baselineDrop >= 0.0f ? baselineDrop : drop;
  gGDI.MoveTo(long(centre.h - halfWidth), long(centre.v + baseline + info.ascent + 1));
  gGDI.DrawString(label);
}

}  // namespace

// Null comes back for a null scene and also when the main projector is not a TProjector, so
// callers must test the result.
TProjector* TIndicatorBase::GetProjector(TScene* scene) {
  if (scene == nullptr) return nullptr;
  return dynamic_cast<TProjector*>(TSkyDrawingServices::Get().GetMainProjector(scene));
}

// Without a projector the scale is 0. The circle and both reticles then get size 0 and fall back
// to a cross instead of vanishing.
double TIndicatorBase::GetPixelsPerRadian(TScene* scene) {
  TProjector* projector = GetProjector(scene);
  return projector != nullptr ? projector->GetPixelsPerRadian() : 0.0;
}

FPoint TIndicatorBase::GetExtentCentre(TScene* scene) {
  FRect extent;
  TSceneServices::Get().GetFExtent(scene, extent);
  return FPoint((extent.top + extent.bottom) * 0.5f, (extent.left + extent.right) * 0.5f);
}

TOpenGLColour TIndicatorBase::GetDrawingColour(TScene* scene) const {
  RGBColor rgb;
  GetIndicatorColour(rgb);
  TOpenGLColour colour(&rgb);
  // Printing is tested first, so a printed figure is opaque black whatever the sky colour. The
  // inversion for a white sky applies on screen.
  if (TSkyDrawingServices::Get().GetPrintInfo(scene) != nullptr)
    colour = TOpenGLColour(0.0f, 0.0f, 0.0f, 1.0f);
  else if (TSkyDrawingServices::Get().CurrentlyDrawingOverWhiteSky(scene))
    colour.InvertColour();
  return colour;
}

void TIndicatorBase::DrawIndicator(TScene* scene) {
  FPoint where;
  // The position comes first because without one there is nothing to draw, and the remaining
  // queries are skipped.
  if (!GetWindowLocation(scene, where)) return;
  double width = 0.0;
  double height = 0.0;
  GetFOV(width, height);
  unsigned char label[256];
  GetIndicatorNameInSky(label, nullptr);
  // The width alone serves as the diameter, in radians; the height is fetched because GetFOV
  // returns both.
  DrawCircleIndicator(scene, where, width, LStr255(label), GetDrawingColour(scene), false);
}

// This is also the fallback of the circle and the two reticles when they are too small. The line
// width of 2 is drawn outside any StScaledLineWidths scope, unlike the figures.
void TIndicatorBase::DrawCrosshairs(TScene* scene, FPoint centre, const LStr255& label, const TOpenGLColour& colour) {
  if (!CircleMeetsScene(scene, centre, kCrossVisibilityRadius)) return;
  PrepareLines();
  gGDI.PenNormal();
  gGDI.LineTo(FPoint(centre.v - kCrossArm, centre.h), FPoint(centre.v + kCrossArm, centre.h), colour, kCrossWidth, 0);
  gGDI.LineTo(FPoint(centre.v, centre.h - kCrossArm), FPoint(centre.v, centre.h + kCrossArm), colour, kCrossWidth, 0);
  // The pen goes back to one pixel after the wider strokes, before the label and later drawing.
  gGDI.PenSize(FPoint(1.0f, 1.0f));
  DrawLabelUnder(scene, centre, kCrossArm, label, colour);
}

void TIndicatorBase::DrawCircleIndicator(TScene* scene, FPoint centre, double diameter, const LStr255& label,
                                         const TOpenGLColour& colour, unsigned char dashed) {
  // The diameter is in radians. At 1000 pixels per radian one degree (0.01745) gives a radius of
  // 8.7 pixels and a circle; half a degree gives 4.4 and becomes a cross.
  const double radius = diameter * GetPixelsPerRadian(scene) * 0.5;
  // The negated comparison also turns away a radius that is not a number, which a plain "radius <
  // 0" would let through.
  if (!(radius >= 0.0) || !CircleMeetsScene(scene, centre, float(radius))) return;
  if (radius < kSmallestFigure) {
    DrawCrosshairs(scene, centre, label, colour);
    return;
  }
  PrepareLines();
  {
    StScaledLineWidths scaled;
    gGDI.PenNormal();
    gGDI.DrawCircle(centre, radius, colour, kFigureWidth, false, dashed);
  }
  DrawLabelUnder(scene, centre, float(radius), label, colour);
}

void TIndicatorBase::DrawRectangleIndicator(TScene* scene, FPoint centre, double width, double height,
                                            unsigned char alignedWithEquator, double rollAngle, const LStr255& label,
                                            const TOpenGLColour& colour) {
  TProjector* projector = GetProjector(scene);
  if (projector == nullptr) return;
  const double ppr = projector->GetPixelsPerRadian();
  // Width plus height exceeds half the diagonal, so the tested circle encloses the rectangle at
  // any roll: for sides 3 and 4 it is 7 against 2.5.
  if (!CircleMeetsScene(scene, centre, float((width + height) * ppr))) return;
  const CoordinateSystemEnum system = alignedWithEquator != 0 ? kJNowCoordinates : kLocalCoordinates;
  TCartesian middle;
  // The rectangle is built on the sphere and projected back, so its corners follow the projection.
  // If the centre or one corner cannot be converted, neither outline nor label is drawn.
  if (!projector->Window2CoordSphere(system, centre, middle)) return;
  const TSphereRect rectangle(middle, width, height, rollAngle);
  FPoint p[4];
  for (int i = 0; i < 4; ++i)
    if (!projector->CoordSphere2Window(system, rectangle.GetCorner(i), p[i])) return;
  PrepareLines();
  {
    StScaledLineWidths scaled;
    // Corners 0 and 3 lie opposite each other, as do 1 and 2, so the outline goes 0, 1, 3, 2 and
    // back to 0. Numerical order would draw the diagonals.
    gGDI.LineTo(p[0], p[1], colour, kFigureWidth, 0);
    gGDI.LineTo(p[1], p[3], colour, kFigureWidth, 0);
    gGDI.LineTo(p[3], p[2], colour, kFigureWidth, 0);
    gGDI.LineTo(p[2], p[0], colour, kFigureWidth, 0);
  }
  // Window v grows downwards, so the largest v is the lowest corner. With the centre at 200 and
  // that corner at 260, the label gets a baseline drop of 60.
  float lowest = p[0].v;
  for (const FPoint& corner : p) lowest = std::max(lowest, corner.v);
  DrawLabelUnder(scene, centre, 0.0f, label, colour, lowest - centre.v);
}

void TIndicatorBase::DrawRigelQuickfinder(TScene* scene, FPoint centre, const LStr255& label,
                                          const TOpenGLColour& colour) {
  const double ppr = GetPixelsPerRadian(scene);
  // At 1000 pixels per radian the size is 52.4 pixels, and the circles get radii of 8.7 and 26.2.
  const double size = ppr * kQuikFinderSize * kRadiansPerDegree;
  if (!CircleMeetsScene(scene, centre, float(size))) return;
  if (size < kSmallestFigure) {
    DrawCrosshairs(scene, centre, label, colour);
    return;
  }
  PrepareLines();
  SetForeColour(colour);
  {
    StScaledLineWidths scaled;
    gGDI.DrawArc(centre, 0.0, 360.0, ppr * kQuikFinderInner * kRadiansPerDegree, false);
    gGDI.DrawArc(centre, 0.0, 360.0, ppr * kQuikFinderOuter * kRadiansPerDegree, false);
  }
  DrawLabelUnder(scene, centre, float(ppr * kQuikFinderOuter * kRadiansPerDegree), label, colour);
}

void TIndicatorBase::DrawTelradIndicator(TScene* scene, FPoint centre, const LStr255& label,
                                         const TOpenGLColour& colour) {
  const double ppr = GetPixelsPerRadian(scene);
  // The cross takes over once 2 degrees measure under 6 pixels, which is below about 172 pixels
  // per radian.
  const double outer = ppr * kTelradOuterRadius * kRadiansPerDegree;
  if (!CircleMeetsScene(scene, centre, float(outer))) return;
  if (outer < kSmallestFigure) {
    DrawCrosshairs(scene, centre, label, colour);
    return;
  }
  PrepareLines();
  SetForeColour(colour);
  {
    StScaledLineWidths scaled;
    gGDI.PenNormal();
    for (double radius : kTelradRadii)
      for (const auto& arc : kTelradArcs) gGDI.DrawArc(centre, arc[0], arc[1], ppr * radius * kRadiansPerDegree, false);
  }
  DrawLabelUnder(scene, centre, float(outer), label, colour);
}
