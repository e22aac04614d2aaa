// The filled and outlined shapes of the drawing layer: circles, arcs, rings, ovals, rounded
// rectangles, quadrilaterals and triangles. Outlines go through the line clipper gClipper,
// so that they are clipped to the view and, while a TPolygon records, become its points.

#include <epoxy/gl.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/MathUtilities.h"
#include "render/TClipper.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TPolygon.h"

namespace {

constexpr long kFewestCircleSegments = 16;
constexpr long kMostCircleSegments = 120;
constexpr long kMostArcSegments = 200;
constexpr int kRingSegments = 64;
constexpr float kLargestRing = 100000.0f;  // pixels

// FPoint holds its vertical part first, while OpenGL takes x before y, so h is passed before v.
void Vertex(FPoint const& p) { glVertex2f(p.h, p.v); }

// Points of a circle of the radius about the centre: n + 1 of them, the first straight
// below the centre, each turned by 2 pi / n from the one before in single precision.
std::vector<FPoint> CirclePoints(FPoint centre, double radius, long n) {
  // Sine and cosine are worked out once, and each point is the previous one rotated by the fixed
  // step. Rounding builds up along the way, so the last point lands near the first but need not
  // equal it.
  const double step = 2.0 * std::numbers::pi / double(n);
  const double c = std::cos(step), s = std::sin(step);
  std::vector<FPoint> points;
  points.reserve(std::size_t(n) + 1);
  float v = float(radius), h = 0.0f;
  for (long k = 0; k <= n; ++k) {
    points.push_back(centre + FPoint(v, h));
    const float nextV = float(v * c - h * s);
    const float nextH = float(h * c + v * s);
    v = nextV;
    h = nextH;
  }
  return points;
}

// Converting to SInt16 drops the fraction, which would turn a width of 0.5 into a pen of 0 that
// draws nothing. Widths between 0 and 1 therefore become 1, while 2.7 becomes 2 and 0 stays 0.
SInt16 PenDimension(double width) { return width > 0.0 && width < 1.0 ? 1 : SInt16(width); }

}  // namespace

// The segment count grows with the square root of the radius: radius 100 gives 40 segments, radius
// 9 gives 12, which is raised to 16. With region false the circle is drawn as separate lines; with
// region true it is traced as one closed path through RegionLineTo, which PaintOval relies on to
// fill its polygon.
void TOstrelGDI::DrawCircle(FPoint centre, double radius, TOpenGLColour const& colour, float width, Boolean region,
                            Boolean dashed) {
  long n = long(std::trunc(4.0 * std::sqrt(radius)));
  // Half the segments of a dashed circle are skipped, so doubling the count keeps the dashes as
  // long as the segments of a solid one. The count is even, also at both limits, so dashes and
  // gaps still alternate where the circle closes.
  if (dashed) n = long(std::trunc(2.0 * double(n)));
  n = ConstrainInt32ToRange(n, kFewestCircleSegments, kMostCircleSegments);
  const std::vector<FPoint> points = CirclePoints(centre, radius, n);

  if (!region) {
    for (long k = 0; k < n; ++k) {
      // A dashed circle draws every other segment, the odd ones.
      if (dashed && k % 2 == 0) continue;
      gClipper.LineTo(points[std::size_t(k)], points[std::size_t(k) + 1], colour, width, 0);
    }
    return;
  }
  colour.RGBForeColor();
  if (fCurrentDrawer != nullptr) fCurrentDrawer->StateSetLineWidth(width);
  ::PenSize(PenDimension(width), PenDimension(width));
  gClipper.MoveTo(points[0]);
  for (long k = 1; k <= n; ++k) gClipper.RegionLineTo(points[std::size_t(k)]);
  // Returns to the exact first point, since the last computed one may differ from it by rounding.
  gClipper.RegionLineTo(points[0]);
}

// Angles run from the direction of increasing h towards increasing v. No colour or width is set
// here, so the lines take whatever is current. With region true the points go through RegionLineTo
// instead of LineTo.
void TOstrelGDI::DrawArc(FPoint centre, double startDegrees, double endDegrees, double radius, Boolean region) {
  const double a0 = modpi2(startDegrees * kRadiansPerDegree);
  // Just short of the end, so that an end of 360 degrees stays below a full turn.
  const double a1 = modpi2((endDegrees - 1e-7) * kRadiansPerDegree);
  // This equals the angle times the square root of the radius, plus 2: an angle of 1.57 radians at
  // radius 100 gives 17.7, so 17 segments. A radius of 0 gives a value that is not finite, and the
  // count becomes 0.
  const double segments = (a1 - a0) / (std::sqrt(radius) / radius) + 1.0 + 1.0;
  long n = std::isfinite(segments) ? long(std::trunc(segments)) : 0;
  if (n > kMostArcSegments) n = kMostArcSegments;

  auto point = [&](double sine, double cosine) {
    return FPoint(float(centre.v + radius * sine), float(centre.h + radius * cosine));
  };
  double sine = std::sin(a0), cosine = std::cos(a0);
  gClipper.MoveTo(point(sine, cosine));
  // The position has already been moved to the start of the arc, but no line follows. Leaving here
  // also avoids dividing by zero in the step.
  if (n <= 0) return;
  const double step = (a1 - a0) / double(n);
  const double stepSine = std::sin(step), stepCosine = std::cos(step);
  for (long k = 0; k < n; ++k) {
    // The angle-sum formulas advance sine and cosine by one step without further trigonometric
    // calls. Both new values need the old pair, hence the temporaries.
    const double nextSine = sine * stepCosine + cosine * stepSine;
    const double nextCosine = cosine * stepCosine - sine * stepSine;
    sine = nextSine;
    cosine = nextCosine;
    if (region) gClipper.RegionLineTo(point(sine, cosine));
    else gClipper.LineTo(point(sine, cosine));
  }
}

// Both circles have the same number of points at the same angles, so inside[k] and outside[k] face
// each other and each neighbouring pair bounds one piece of the ring.
void TOstrelGDI::DrawDonut(FPoint centre, float inner, float outer, TOpenGLColour const& colour) {
  ConstrainFloatToRange(outer, inner + 1.0f, kLargestRing);
  const std::vector<FPoint> inside = CirclePoints(centre, inner, kRingSegments);
  const std::vector<FPoint> outside = CirclePoints(centre, outer, kRingSegments);
  if (fCurrentDrawer != nullptr) {
    fCurrentDrawer->StateSet(TOpenGLDrawer::kOpaque);
    TOpenGLDrawer::StateSetTexturingOff();
    colour.glRGBForeColor();
    glBegin(GL_QUAD_STRIP);
    // The strip needs 65 pairs for 64 pieces; the last pair repeats the first, up to rounding, and
    // closes the ring.
    for (int k = 0; k <= kRingSegments; ++k) {
      Vertex(inside[std::size_t(k)]);
      Vertex(outside[std::size_t(k)]);
    }
    glEnd();
    return;
  }
  for (int k = 0; k < kRingSegments; ++k) {
    TPolygon piece;
    // The corners go round the piece, out along one side and back along the other. The alternating
    // order of the quad strip above would make the outline cross itself.
    piece.AddPointNormal(inside[std::size_t(k)]);
    piece.AddPointNormal(outside[std::size_t(k)]);
    piece.AddPointNormal(outside[std::size_t(k) + 1]);
    piece.AddPointNormal(inside[std::size_t(k) + 1]);
    piece.ClosePoly();
    piece.PaintPoly(colour);
  }
}

void TOstrelGDI::PaintOval(FRect const& r) {
  if (fCurrentDrawer == nullptr) {
    const Rect q = r.ToRect();
    ::PaintOval(&q);
    return;
  }
  // Length 1 is the horizontal extent and length 0 the vertical one. An oval 30 wide and 20 high
  // has halves of 15 and 10, so its circle gets radius 12.5.
  const float halfWidth = r.GetLength(1) / 2.0f;
  const float halfHeight = r.GetLength(0) / 2.0f;
  TOpenGLColour colour;
  colour.LoadForeGroundQDColour();
  // An oval that is not a circle is painted as the circle of the mean radius.
  TPolygon polygon;
  // The polygon must exist before this call, because it records the region lines of DrawCircle as
  // its points. It is closed before it is painted.
  DrawCircle(FPoint(r.top + halfHeight, r.left + halfWidth), (halfHeight + halfWidth) / 2.0, colour, 1.0f, true,
             false);
  polygon.ClosePoly();
  fCurrentDrawer->StateSet(TOpenGLDrawer::kOpaque);
  polygon.PaintPoly(colour);
}

void TOstrelGDI::PaintRoundRect(FRect const& r, FPoint oval) {
  const SInt16 width = SInt16(oval.h), height = SInt16(oval.v);
  Rect q = r.ToRect();
  // Fills by framing again and again, one row further in at top and bottom, while left and right
  // stay put. A rectangle from 0 to 10 takes five passes, the last from 4 to 6. The body runs once
  // even for an empty rectangle.
  do {
    ::FrameRoundRect(&q, width, height);
    ++q.top;
    --q.bottom;
  } while (q.top < q.bottom);
}

void TOstrelGDI::DrawQuad(FPoint a, FPoint b, FPoint c, FPoint d, TOpenGLDrawer::OpenGLState state,
                          TOpenGLColour const& colour) {
  if (fCurrentDrawer != nullptr) {
    // Texturing, state and colour must all be set before glBegin, as OpenGL does not accept
    // general state changes between glBegin and glEnd.
    TOpenGLDrawer::StateSetTexturingOff();
    fCurrentDrawer->StateSet(state);
    colour.glRGBForeColor();
    glBegin(GL_QUADS);
    Vertex(a);
    Vertex(b);
    Vertex(c);
    Vertex(d);
    glEnd();
    return;
  }
  TPolygon polygon;
  // The first corner is added again at the end so that the outline returns to its start. The
  // corners must be given in order round the shape.
  for (FPoint p : {a, b, c, d, a}) polygon.AddPointNormal(p);
  polygon.ClosePoly();
  polygon.PaintPoly(colour);
}

void TOstrelGDI::DrawTriangle(FPoint a, FPoint b, FPoint c, TOpenGLDrawer::OpenGLState state,
                              TOpenGLColour const& colour, Boolean frame, float width) {
  if (fCurrentDrawer != nullptr) {
    TOpenGLDrawer::StateSetTexturingOff();
    fCurrentDrawer->StateSet(state);
    colour.glRGBForeColor();
    if (!frame) {
      glBegin(GL_TRIANGLES);
      Vertex(a);
      Vertex(b);
      Vertex(c);
      glEnd();
      return;
    }
    fCurrentDrawer->StateSetLineWidth(width);
    glBegin(GL_LINE_STRIP);
    Vertex(a);
    Vertex(b);
    Vertex(c);
    Vertex(a);
    glEnd();
    // The line width is drawer state that outlives this call, so it goes back to 1 for whatever is
    // drawn next.
    fCurrentDrawer->StateSetLineWidth(1.0f);
    return;
  }
  TPolygon polygon;
  for (FPoint p : {a, b, c, a}) polygon.AddPointNormal(p);
  polygon.ClosePoly();
  if (frame) polygon.FramePoly(colour, 1.0f);
  else polygon.PaintPoly(colour);
}
