// Drawing a skyline profile: an adaptive polyline along the profile's heights across the
// view, filled down to the ground edge of the view (or drawn as a line), and its nodes'
// edit marks.

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <list>
#include <numbers>

#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "horizon/T3DHorizonDrawer.h"
#include "horizon/TBodyHorizon.h"
#include "horizon/THorizonProfile.h"
#include "horizon/TNodeSelection.h"
#include "projection/TProjector.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TSceneServices.h"
#include "scene/TScene.h"

namespace {

// Neighbouring corners this far apart (pixels) get a point between them.
constexpr long kCornerSplit = 13;
// Pairs nearer than this are not split.
constexpr long kNearPair = 12;
// Pairs this far apart are always split.
constexpr long kFarPair = 101;
// Largest distance (pixels) of the curve from a straight segment.
constexpr double kLargestBulge = 4.5;
// A pass that inserts nothing ends the refinement early; otherwise this limit and the next bound
// the work, as a pass looks at no more than 200 neighbouring pairs, counted from the list's start.
constexpr int kSmoothingPasses = 13;
constexpr int kPairsAPass = 200;
// Radians, like the azimuths in the draw list.
constexpr double kTemporaryStep = 0.2;
constexpr RGBColor kEditColour{65535, 65535, 0};
constexpr RGBColor kEditSelectedColour{65535, 0, 0};

// The azimuth is the list's sort key, so it may be negative where the view crosses north. Two
// fixed neighbours (view ends, or points of a stepped profile) are not split by the smoothing
// passes.
struct DrawPoint {
  double azimuth;  // radians
  FPoint window;
  bool fixed;
};
using DrawList = std::list<DrawPoint>;

double Reduced(double angle) {
  double a = std::fmod(angle, k2Pi);
  if (a < 0.0) a += k2Pi;
  return a;
}

long PixelDistance(const FPoint& a, const FPoint& b) {
  return DistanceTo10PerCent(long(a.h), long(a.v), long(b.h), long(b.v));
}

class TDrawListMaker {
 public:
  TDrawListMaker(THorizonProfile& profile, T3DHorizonDrawer* drawer) : fProfile(profile), fDrawer(drawer) {}

  // The stored azimuth stays unreduced to keep the list's order; only the profile's lookup gets it
  // folded into one turn and in degrees.
  DrawPoint Make(double azimuth, bool fixed) {
    DrawPoint point{azimuth, FPoint(), fixed};
    fProfile.AzimuthToWindow(Reduced(azimuth) * kDegreesPerRadian, fDrawer, point.window);
    return point;
  }

  // Keeps the list in descending azimuth.
  void Insert(DrawList& list, const DrawPoint& point) {
    // A point with the same azimuth as q goes in front of q, so the view's end stays last in the
    // list.
    for (auto p = list.begin(); p != list.end(); ++p) {
      const auto q = std::next(p);
      if (q != list.end() && p->azimuth > point.azimuth && point.azimuth >= q->azimuth) {
        list.insert(q, point);
        return;
      }
    }
    list.push_back(point);
  }

  DrawList MakeDrawPointList(double start, double end) {
    double a1 = Reduced(start);
    double a2 = Reduced(end);
    // Makes the range run downwards through north. With ends at 0.5 and 5.78 radians the second
    // becomes -0.5, and a profile point at 350 degrees (6.11) is moved by a turn to -0.17 below,
    // which puts it inside.
    if (a1 < a2) a2 -= k2Pi;
    DrawList list;
    list.push_back(Make(a1, true));
    list.push_back(Make(a2, true));
    for (const TProfilePoint& point : fProfile.GetPoints()) {
      double a = Reduced(point.azimuth / kDegreesPerRadian);
      if (!(a >= a2 && a < a1)) a -= k2Pi;
      if (a >= a2 && a < a1) Insert(list, Make(a, !fProfile.IsSmooth()));
    }
    for (auto p = list.begin(); p != list.end();) {
      const auto q = std::next(p);
      if (q == list.end()) break;
      // The smoothing passes skip pairs of fixed points, so a long stretch between two corners
      // needs this loose middle point before they can refine it. Moving on to the old q keeps the
      // new point from being split again here.
      if (p->fixed && q->fixed && PixelDistance(p->window, q->window) >= kCornerSplit) {
        list.insert(q, Make((p->azimuth + q->azimuth) / 2.0, false));
        p = q;
      } else {
        p = q;
      }
    }
    for (int pass = 0; pass < kSmoothingPasses && MakeSmootherPass(list); ++pass) {
    }
    return list;
  }

  // Walks the list once and adds midpoints where the polyline is too coarse or bends too much;
  // returns whether it added any. Inserting into a std::list leaves p, q and rIt valid.
  bool MakeSmootherPass(DrawList& list) {
    bool inserted = false;
    int pairs = 0;
    for (auto p = list.begin(); p != list.end() && pairs < kPairsAPass; ++pairs) {
      const auto q = std::next(p);
      if (q == list.end()) break;
      const long d = PixelDistance(p->window, q->window);
      if (!(p->fixed && q->fixed) && d > kNearPair) {
        auto rIt = std::next(q);
        const bool temporary = rIt == list.end();
        const DrawPoint r =
            temporary ? Make(q->azimuth - std::min(p->azimuth - q->azimuth, kTemporaryStep), false) : *rIt;
        bool split = true;
        if (d < kFarPair) {
          const double e1h = p->window.h - q->window.h, e1v = p->window.v - q->window.v;
          const double e2h = q->window.h - r.window.h, e2v = q->window.v - r.window.v;
          // A negative dot product means a turn of more than 90 degrees. Cross over the shorter
          // side is how far the longer side's end lies off the shorter one's line: sides (40, 0)
          // and (20, 3) give 120 / 20.2 = 5.9, which splits, while (40, 0) and (20, 2) give 4.0,
          // which does not.
          const double dot = e1h * e2h + e1v * e2v;
          const double cross = std::fabs(e1h * e2v - e1v * e2h);
          const double shorter = std::min(std::hypot(e1h, e1v), std::hypot(e2h, e2v));
          split = dot < 0.0 || (shorter > 0.0 && cross / shorter > kLargestBulge);
        }
        if (split) {
          if (temporary || PixelDistance(q->window, r.window) <= d || (q->fixed && r.fixed))
            list.insert(q, Make((p->azimuth + q->azimuth) / 2.0, false));
          else
            list.insert(rIt, Make((q->azimuth + r.azimuth) / 2.0, false));
          inserted = true;
        }
      }
      // A point put in front of q waits for the next pass; one put behind q is met in the next
      // step of this pass.
      p = q;
    }
    return inserted;
  }

 private:
  THorizonProfile& fProfile;
  T3DHorizonDrawer* fDrawer;
};

}  // namespace

bool THorizonProfile::AzimuthToWindow(double azimuth, T3DHorizonDrawer* drawer, FPoint& out) {
  return drawer->Node2Window(azimuth, AzimuthToElevation(azimuth), GetDistance(drawer), out);
}

// Since best shrinks with each hit and is left alone without one, a caller can pass the same
// variable through several profiles. On equal distances the later point wins. The index handed on
// is 1-based, which leaves 0 free for no hit.
TNodeSelection* THorizonProfile::GetClosestNode(T3DHorizonDrawer* drawer, TScene*, FPoint where, double& best) {
  long candidate = 0;
  for (std::size_t i = 0; i < fPoints.size(); ++i) {
    FPoint window;
    if (!drawer->Node2Window(fPoints[i].azimuth, fPoints[i].height, GetDistance(drawer), window)) continue;
    const double distance = DistanceTo10PerCentFloat(window.h, window.v, where.h, where.v);
    if (distance <= best) {
      best = distance;
      candidate = long(i) + 1;
    }
  }
  return candidate != 0 ? new TNodeSelection(drawer, this, candidate) : nullptr;
}

void THorizonProfile::DrawProfile(T3DHorizonDrawer* drawer, TTextureCache*, const RGBColor& colour, bool translucent) {
  // Reset before the early returns, so a profile that is not drawn reports no vertices.
  sLastVertices = 0;
  TScene* scene = drawer->GetScene();
  TProjector* projector = scene != nullptr ? scene->GetProjector() : nullptr;
  if (projector == nullptr || fPoints.empty()) return;
  const double distance = GetDistance(drawer);
  // A profile 1000 m away disappears once the observer is higher than 500 m.
  if (drawer->GetObserverElevation() > distance / 2.0) return;
  if (!TBodyHorizon::ShouldDrawHorizon(scene, drawer->GetSinHorizonAltitude())) return;
  drawer->fLastProfileColour = colour;
  // Shifting a 16-bit component by 9 leaves half its 8-bit value (65535 gives 127), packed with
  // red highest.
  drawer->fHalfColourPixelValue =
      (UInt32(colour.red >> 9) << 16) | (UInt32(colour.green >> 9) << 8) | UInt32(colour.blue >> 9);

  FRect extent;
  scene->GetFExtent(extent);
  // With the view flipped vertically the ground lies towards the top edge.
  const float groundEdge = projector->GetFlipVertical() ? extent.top : extent.bottom;
  // The azimuth of the view's middle as drawn (local frame).
  TCartesian middle;
  projector->Window2CoordSphereGuaranteed(
      kLocalCoordinates, FPoint((extent.top + extent.bottom) / 2.0f, (extent.left + extent.right) / 2.0f), middle);
  const double g = std::atan2(middle.y, middle.x);
  const double w = (extent.right - extent.left) * projector->GetRadiansPerPixel();
  // Limits the outline to half a turn: a view 1 radian wide reaches 0.5 to each side of the
  // middle, one 4 radians wide only 1.57.
  const double half = w <= std::numbers::pi ? w / 2.0 : std::numbers::pi / 2.0;
  TDrawListMaker maker(*this, drawer);
  const DrawList list = maker.MakeDrawPointList(g + half, g - half);
  if (list.empty()) return;

  TOpenGLDrawer* gl = gGDI.GetOpenGLDrawer();
  const TOpenGLColour glColour(&colour);
  if (TBodyHorizon::GetHorizonKind(scene) == 0 || scene->IsPrinting()) {
    // The outline widens with the view's line scale, as every line of a printed chart does.
    const float width = float(4.0 * TSceneServices::Get().GetLineScale(scene));
    if (gl != nullptr) gl->StateSet(TOpenGLDrawer::kDefault);
    // The list holds at least the two view ends, so std::next is valid on entry.
    for (auto p = list.begin(), q = std::next(p); q != list.end(); ++p, ++q) {
      gGDI.LineTo(p->window, q->window, glColour, width, 0);
      sLastVertices += 2;
    }
    gGDI.PenNormal();
    return;
  }
  if (gl == nullptr) return;
  gl->StateSet(translucent ? TOpenGLDrawer::kTransparent : TOpenGLDrawer::kOpaque);
  glColor4f(glColour.red, glColour.green, glColour.blue, translucent ? 0.7f : 1.0f);
  TOpenGLDrawer::StateSetTexturingOff();
  glBegin(GL_QUADS);
  // The first quad starts and ends at the same point and covers nothing, yet its four vertices are
  // counted.
  const DrawPoint* previous = &list.front();
  for (const DrawPoint& point : list) {
    glVertex2f(previous->window.h, previous->window.v);
    glVertex2f(point.window.h, point.window.v);
    glVertex2f(point.window.h, groundEdge);
    glVertex2f(previous->window.h, groundEdge);
    sLastVertices += 4;
    previous = &point;
  }
  glEnd();
}

void THorizonProfile::DrawEditMarks(T3DHorizonDrawer* drawer, TSelection* selected) {
  TOpenGLDrawer* gl = gGDI.GetOpenGLDrawer();
  if (gl == nullptr) return;
  // Null for no selection or one of another kind; the marks then all get the plain colour.
  const auto* node = dynamic_cast<const TNodeSelection*>(selected);
  gl->StateSet(TOpenGLDrawer::kOpaque);
  TOpenGLDrawer::StateSetTexturingOff();
  for (std::size_t i = 0; i < fPoints.size(); ++i) {
    FPoint window;
    if (!drawer->Node2Window(fPoints[i].azimuth, fPoints[i].height, GetDistance(drawer), window)) continue;
    const bool chosen = node != nullptr && node->GetProfile() == this && node->GetIndex() == long(i) + 1;
    const TOpenGLColour colour(chosen ? &kEditSelectedColour : &kEditColour);
    // FRect takes top, left, bottom, right, so v comes before h; the mark is 4 pixels square.
    gl->PaintRect(FRect(window.v - 2.0f, window.h - 2.0f, window.v + 2.0f, window.h + 2.0f), colour);
  }
}
