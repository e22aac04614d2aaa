/*
 * Grows a circular linked list from four corners into a rounder ring and draws it by one of two
 * routes. SetUpPoints has to come first: it builds and subdivides the ring and sets the pass count
 * from which GetPointCount gives the number of nodes to walk. With an OpenGL drawer the points go
 * straight to GL as vertices; otherwise they pass through gClipper and gGDI. DrawAreaEllipse runs
 * the whole sequence on a temporary maker.
 */
#include "render/TEllipseMaker.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "foundation/geometry/MathUtilities.h"
#include "render/CRGBColor.h"
#include "render/TClipper.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TPolygon.h"

namespace {

constexpr float kCut = 0.29289323f;  // 1 - 1/sqrt(2)

// The channels are scaled by the opacity, held to 0..1: red 0.8 at opacity 0.5 becomes 0.4, with
// alpha 0.5.
TOpenGLColour FadedColour(CRGBColor& colour, double opacity) {
  TOpenGLColour c(static_cast<RGBColor const*>(colour));
  const float o = float(std::clamp(opacity, 0.0, 1.0));
  c.red *= o;
  c.green *= o;
  c.blue *= o;
  c.alpha = float(opacity);
  return c;
}

void Vertex(FPoint const& p) { glVertex2f(p.h, p.v); }

}  // namespace

TEllipseMaker::~TEllipseMaker() { FreeRing(); }

// The list is circular, so the walk starts at the second node and ends on meeting the first, which
// is deleted last because the loop compares against it.
void TEllipseMaker::FreeRing() {
  if (fFirstNode == nullptr) return;
  TShapePoint* node = fFirstNode->next;
  while (node != nullptr && node != fFirstNode) {
    TShapePoint* next = node->next;
    delete node;
    node = next;
  }
  delete fFirstNode;
  fFirstNode = nullptr;
  fPasses = 0;
}

void TEllipseMaker::SetUpPoints(FPoint p0, FPoint p1, FPoint p2, FPoint p3) {
  FreeRing();
  fFirstNode = new TShapePoint{p0, nullptr};
  auto* n1 = new TShapePoint{p1, nullptr};
  auto* n2 = new TShapePoint{p2, nullptr};
  auto* n3 = new TShapePoint{p3, fFirstNode};
  fFirstNode->next = n1;
  n1->next = n2;
  n2->next = n3;
  fPasses = 0;

  // Octagonal distance between opposite corners (within about ten per cent of the true one).
  const float d = DistanceTo10PerCent4ByteFloat(p0.h, p0.v, p2.h, p2.v);
  if (d <= 8.0f) return;
  // Each pass doubles the points: a distance of 100 gives 3 passes and 4 << 3 = 32 points, while 8
  // or less leaves the bare quadrilateral.
  fPasses = d <= 20.0f ? 1 : d <= 50.0f ? 2 : d <= 120.0f ? 3 : d <= 200.0f ? 4 : 5;

  long count = 4;
  for (SInt32 pass = 0; pass < fPasses; ++pass, count *= 2) {
    TShapePoint* node = fFirstNode;
    FPoint firstPosition = fFirstNode->point;
    for (long k = 0; k < count; ++k) {
      const FPoint moved = SubdivideLineSegment(node);
      // The pass's last edge still runs to the first node's old position.
      if (node == fFirstNode) firstPosition = moved;
      else node->point = moved;
      // Steps over the node just inserted to the next old corner.
      node = node->next->next;
    }
    fFirstNode->point = firstPosition;
  }
}

// For an edge from h 0 to h 100 the new node lands at about 70.7 and the returned position is
// about 29.3. Both are measured from the node's old position, so the caller moves it only
// afterwards.
FPoint TEllipseMaker::SubdivideLineSegment(TShapePoint* node) {
  TShapePoint* next = node->next;
  const FPoint edge = next->point - node->point;
  const FPoint cut(kCut * edge.v, kCut * edge.h);
  auto* inserted = new TShapePoint{node->point + edge - cut, next};
  node->next = inserted;
  return node->point + cut;
}

void TEllipseMaker::FillEllipse(CRGBColor& colour, FPoint centre, double opacity) {
  if (fFirstNode == nullptr) return;
  const long count = GetPointCount();
  if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer(); drawer != nullptr) {
    drawer->StateSet(TOpenGLDrawer::kDefault);
    TOpenGLDrawer::StateSetTexturingOff();
    FadedColour(colour, opacity).glRGBForeColor();
    glBegin(GL_TRIANGLE_FAN);
    Vertex(centre);
    TShapePoint* node = fFirstNode;
    for (long k = 0; k < count; ++k, node = node->next) Vertex(node->point);
    // Repeats the first ring point so that the fan's last triangle closes the ellipse.
    Vertex(fFirstNode->point);
    glEnd();
    return;
  }
  TPolygon polygon;
  gClipper.MoveTo(fFirstNode->point);
  TShapePoint* node = fFirstNode->next;
  for (long k = 0; k < count; ++k, node = node->next) gClipper.RegionLineTo(node->point);
  gClipper.RegionLineTo(fFirstNode->point);
  gGDI.RGBForeColor(colour);
  polygon.ClosePoly();
  polygon.PaintPoly(TOpenGLColour(static_cast<RGBColor const*>(colour)));
}

void TEllipseMaker::DrawEllipseOutline(CRGBColor& colour, double opacity) {
  if (fFirstNode == nullptr) return;
  const long count = GetPointCount();
  if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer(); drawer != nullptr) {
    drawer->StateSet(TOpenGLDrawer::kTransparentNoMultisample);
    TOpenGLDrawer::StateSetTexturingOff();
    FadedColour(colour, opacity).glRGBForeColor();
    glBegin(GL_LINE_STRIP);
    TShapePoint* node = fFirstNode;
    for (long k = 0; k < count; ++k, node = node->next) Vertex(node->point);
    Vertex(fFirstNode->point);
    glEnd();
    return;
  }
  // The colour is set first because this form of LineTo reads the foreground colour. Plain
  // clipping is used, unlike in the fill, since RegionLineTo would draw the hidden parts as lines
  // along the view's border.
  gGDI.RGBForeColor(colour);
  gClipper.MoveTo(fFirstNode->point);
  TShapePoint* node = fFirstNode->next;
  for (long k = 0; k < count; ++k, node = node->next) gClipper.LineTo(node->point);
  gClipper.LineTo(fFirstNode->point);
}

void TEllipseMaker::DrawAreaEllipse(unsigned char outline, CRGBColor& outlineColour, unsigned char fill,
                                    CRGBColor& fillColour, FPoint const& p0, FPoint const& p1, FPoint const& p2,
                                    FPoint const& p3, FPoint const& centre, double opacity) {
  TEllipseMaker maker;  // its destructor frees the ring on every way out
  maker.SetUpPoints(p0, p1, p2, p3);
  // The fill goes first so that the outline lies on top of it.
  if (fill != 0) maker.FillEllipse(fillColour, centre, opacity);
  if (outline != 0) maker.DrawEllipseOutline(outlineColour, opacity);
}
