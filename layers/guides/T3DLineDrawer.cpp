/*
 * Draws a line between two points in space as seen by a viewer, with a tick and a text at its
 * second end. A line whose projection is long or partly out of view is halved in space until the
 * pieces are short enough to draw straight, which lets it follow the bend of the projection.
 * Points keep their projection, so a midpoint shared by two halves is projected once. DrawSegment
 * draws the pieces and DrawLabel the tick, whose text goes either straight to the screen or into
 * the scene's name lists.
 */
#include "layers/guides/T3DLineDrawer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "layers/TChunkedLayer.h"
#include "projection/TLabelServices.h"
#include "projection/TNameList.h"
#include "projection/TProjector.h"
#include "render/TClipper.h"
#include "render/TFontFace.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TSceneServices.h"
#include "selection/TSelectionSceneHost.h"

namespace {
// The enlargement of the view within which lines are followed, pixels.
constexpr float kFrameMargin = 100.0f;
// Half the length of a tick, pixels.
constexpr float kTickHalf = 5.0f;
// A list of its own for each queued text: room, drawing order and rank among the labels.
constexpr long kLabelsPerList = 20;
constexpr long kLabelDrawingOrder = 12345678;
constexpr long kLabelPriority = -200;
}  // namespace

void T3DLineDrawerPoint::SetForSceneAndViewer(TProjector* projector, TCartesian const& viewer,
                                              CoordinateSystemEnum system) {
  // The first projection is kept, so a point must not be used again for another viewer, scene or
  // coordinate system.
  if (fIsSet) return;
  const TCartesian d(fPosition.x - viewer.x, fPosition.y - viewer.y, fPosition.z - viewer.z);
  fDistance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  fIsVisible = 0;
  // A point at the viewer has no direction; it stays invisible, and a division by zero is avoided.
  if (projector != nullptr && fDistance > 0.0)
    fIsVisible = projector->CoordSphere2Window(
                     system, TCartesian(d.x / fDistance, d.y / fDistance, d.z / fDistance), fWindowPoint)
                     ? 1
                     : 0;
  fIsSet = 1;
}

T3DLineDrawer::T3DLineDrawer(TScene* scene, CoordinateSystemEnum system, TCartesian const& viewer,
                             TOpenGLColour const& colour, unsigned char fadeWithDistance, double fadeStart,
                             double fadeEnd, long fontAscent, TFontFace* font, unsigned char useNameLists)
    : fScene(scene),
      fViewer(viewer),
      fColour(colour),
      fCoordinateSystem(system),
      fFontAscent(fontAscent),
      fFont(font),
      fUseNameLists(useNameLists),
      fFadeWithDistance(fadeWithDistance),
      fFadeStart(fadeStart),
      fFadeEnd(fadeEnd) {
  if (scene != nullptr) TSceneServices::Get().GetFExtent(scene, fFrame);
  fFrame = FRect(fFrame.top - kFrameMargin, fFrame.left - kFrameMargin, fFrame.bottom + kFrameMargin,
                 fFrame.right + kFrameMargin);
}

double T3DLineDrawer::FadeFactor(double distance) const {
  // 1 is the full colour and 0 none; the clamp holds the factor there beyond either end of the
  // fade range.
  return 1.0 - std::clamp(Normalize(fFadeStart, fFadeEnd, distance), 0.0, 1.0);
}

bool T3DLineDrawer::LineMightReachWindow(T3DLineDrawerPoint& a, T3DLineDrawerPoint& b) {
  TProjector* projector = TChunkedLayer::GetSceneProjector(fScene);
  a.SetForSceneAndViewer(projector, fViewer, fCoordinateSystem);
  b.SetForSceneAndViewer(projector, fViewer, fCoordinateSystem);
  // Without both window positions nothing can be ruled out.
  if (!a.fIsVisible || !b.fIsVisible) return true;
  const short ra = fFrame.GetTicTacRegion(a.fWindowPoint);
  const short rb = fFrame.GetTicTacRegion(b.fWindowPoint);
  // Two ends in the same region outside the frame lie beyond the same side, so the line is given
  // up; region 0 is the frame itself. Ends in different regions may still miss it, but the answer
  // then errs towards drawing.
  if (ra == rb) return ra == 0;
  return true;
}

void T3DLineDrawer::Draw3DLine(TCartesian const& a, LStr255* aLabel, TCartesian const& b, LStr255* bLabel) {
  T3DLineDrawerPoint pa(a, aLabel);
  T3DLineDrawerPoint pb(b, bLabel);
  Draw3DLine(pa, pb);
}

void T3DLineDrawer::Draw3DLine(T3DLineDrawerPoint& a, T3DLineDrawerPoint& b) {
  // Puts an end to the halving. Each return after the increment has to undo it, or later lines
  // would start too deep.
  if (fDepth > kMaximumDepth) return;
  ++fDepth;
  fDeepest = std::max(fDeepest, fDepth);
  TProjector* projector = TChunkedLayer::GetSceneProjector(fScene);
  a.SetForSceneAndViewer(projector, fViewer, fCoordinateSystem);
  b.SetForSceneAndViewer(projector, fViewer, fCoordinateSystem);
  // Horizontal plus vertical extent, not the true length: 30 across and 40 down count as 70
  // pixels.
  const long length = long(std::fabs(b.fWindowPoint.h - a.fWindowPoint.h) + std::fabs(b.fWindowPoint.v - a.fWindowPoint.v));
  if (!a.fIsVisible && !b.fIsVisible) {
    --fDepth;
    return;
  }
  if (a.fIsVisible && b.fIsVisible && length < kStraightLength) {
    DrawSegment(a, b);
  } else if (length >= kSmallestHalved) {
    if (LineMightReachWindow(a, b)) {
      // The midpoint is taken in space, not on the screen, and carries no label. The first half
      // thus ends without a tick, and b's label is left to the last piece of the second half,
      // which is why this branch returns before the label code.
      T3DLineDrawerPoint m(TCartesian((a.fPosition.x + b.fPosition.x) / 2.0, (a.fPosition.y + b.fPosition.y) / 2.0,
                                      (a.fPosition.z + b.fPosition.z) / 2.0));
      Draw3DLine(a, m);
      Draw3DLine(m, b);
    }
    --fDepth;
    return;
  } else {
    DrawSegment(a, b);
  }
  if (b.fLabel != nullptr) {
    TOpenGLColour colour = fColour;
    if (fFadeWithDistance) {
      // The tick matches the line it ends: DrawSegment fades each end on its own with OpenGL, and
      // the whole piece by its nearer end without.
      const double f = gGDI.GetOpenGLDrawer() != nullptr ? FadeFactor(b.fDistance)
                                                          : FadeFactor(std::min(a.fDistance, b.fDistance));
      colour.MultByFactor(float(f));
    }
    DrawLabel(a, b, colour);
  }
  --fDepth;
}

void T3DLineDrawer::DrawSegment(T3DLineDrawerPoint& a, T3DLineDrawerPoint& b) {
  ++fSegmentsDrawn;
  if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer()) {
    drawer->StateSet(TOpenGLDrawer::kTransparentNoMultisample);
    TOpenGLDrawer::StateSetTexturingOff();
    // Each end in its own fade: the halves meet in the middle.
    TOpenGLColour ca = fColour, cb = fColour;
    ca.MultByFactor(float(FadeFactor(a.fDistance)));
    cb.MultByFactor(float(FadeFactor(b.fDistance)));
    const FPoint mid((a.fWindowPoint.v + b.fWindowPoint.v) / 2.0f, (a.fWindowPoint.h + b.fWindowPoint.h) / 2.0f);
    gClipper.LineTo(a.fWindowPoint, mid, ca, drawer->GetLineWidth(), 0);
    gClipper.LineTo(mid, b.fWindowPoint, cb, drawer->GetLineWidth(), 0);
    return;
  }
  TOpenGLColour colour = fColour;
  if (fFadeWithDistance) colour.MultByFactor(float(FadeFactor(std::min(a.fDistance, b.fDistance))));
  gClipper.LineTo(a.fWindowPoint, b.fWindowPoint, colour, 1.0f, 0);
}

void T3DLineDrawer::DrawLabel(T3DLineDrawerPoint& from, T3DLineDrawerPoint& at, TOpenGLColour const& colour) {
  const FPoint p = at.fWindowPoint;
  if (p.h < fFrame.left || p.h >= fFrame.right || p.v < fFrame.top || p.v >= fFrame.bottom) return;
  // Ticks and their texts belong to the frames in which the scene gathers its labels, so
  // that they come and go together with the labels placed beside them.
  if (!TLabelServices::Get().NeedNewNameLists(fScene)) return;
  const float dh = p.h - from.fWindowPoint.h, dv = p.v - from.fWindowPoint.v;
  const float length = std::sqrt(dh * dh + dv * dv);
  // Ends that fall on the same window point give no direction for a perpendicular.
  if (length <= 0.0f) return;
  // The perpendicular of the line, five pixels either side of the end.
  const FPoint one(p.v + kTickHalf * dh / length, p.h - kTickHalf * dv / length);
  // A line with dh = 30 and dv = 0 puts the two ends at v + 5 and v - 5 with the same h, a
  // vertical tick 10 pixels long.
  const FPoint other(p.v - kTickHalf * dh / length, p.h + kTickHalf * dv / length);
  gClipper.LineTo(one, other, colour, 1.0f, 0);
  if (at.fLabel == nullptr || at.fLabel->Length() == 0) return;
  // The text starts at the tick's right-hand end; for a vertical tick, one is taken.
  const FPoint anchor = one.h >= other.h ? one : other;
  if (fUseNameLists) {
    QueueLabel(anchor, *at.fLabel, colour);
    return;
  }
  // Lowers the baseline to bring the text beside the anchor: by half the ascent when the tick is
  // about level, by the whole when the anchor lies below the line's end.
  float below = 0.0f;
  if (std::fabs(anchor.v - p.v) <= 1.0f)
    below = float(fFontAscent / 2);
  else if (anchor.v > p.v)
    below = float(fFontAscent);
  RGBColor rgb;
  colour.GetRGBColor(&rgb);
  gGDI.RGBForeColor(&rgb);
  if (fFont != nullptr) fFont->UseFont(1.0);
  gGDI.MoveTo(FPoint(anchor.v + below, anchor.h + 2.0f));
  gGDI.DrawString(*at.fLabel);
}

void T3DLineDrawer::QueueLabel(FPoint const& anchor, LStr255 const& text, TOpenGLColour const& colour) {
  RGBColor rgb;
  colour.GetRGBColor(&rgb);
  // The lists turn their colours over a white sky themselves; the colour given here has
  // been turned already, so it is turned back.
  if (TLabelServices::Get().IsDrawingOverWhiteSky(fScene))
    rgb = RGBColor{UInt16(0xFFFF - rgb.red), UInt16(0xFFFF - rgb.green), UInt16(0xFFFF - rgb.blue)};
  TLabelFont font;
  if (fFont != nullptr) {
    fFont->GetFontName(font.fFontName);
    font.fFontNumber = fFont->GetFontNumber();
    font.fFontSize = fFont->GetFontSize();
    font.fFontStyle = fFont->GetFontStyle();
  }
  // Held by the unique_ptr until the scene accepts it; if AddNameList refuses, the list is freed
  // on return.
  auto list = std::make_unique<TNameList>(kLabelsPerList, &font, rgb, true, kLabelDrawingOrder, 0);
  list->Add(anchor, &text[0], kLabelPriority, false, 0.0f, 0, 0, true, -1.0, 1.0);
  // The scene places these among the other labels, so that they do not overlap them.
  if (TSelectionSceneHost::Get().AddNameList(fScene, list.get(), colour.alpha)) list.release();
}
