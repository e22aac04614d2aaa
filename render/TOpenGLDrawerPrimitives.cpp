// Immediate-mode primitives of the drawer and polygon filling through the GLU tessellator.
// Points are window pixels (vertical, horizontal) of the active drawer's projection; GL
// receives them as (horizontal, vertical).

#include <epoxy/gl.h>
// After epoxy, which stands in for <GL/gl.h>.
#include <GL/glu.h>

#include <cstdlib>
#include <vector>

#include "foundation/geometry/FRect.h"
#include "foundation/system/TOstrelOS.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLPreferences.h"
#include "render/TPolygon.h"

namespace {

// Vertices the tessellator made where edges cross; released when the polygon is done.
std::vector<TTessNode*> sCombinedNodes;

void Vertex(FPoint const& p) { glVertex2f(p.h, p.v); }

void Colour(TOpenGLColour const& c) { glColor4f(c.red, c.green, c.blue, c.alpha); }

}  // namespace

// Texturing is switched off and the stipple pattern set before fDrawing is tested, so a call made
// while not drawing emits no vertices but still leaves texturing off.
void TOpenGLDrawer::LineTo(FPoint const& from, FPoint const& to, TOpenGLColour const& colour, float width,
                           unsigned short stipple) {
  if (stipple != 0) {
    glLineStipple(1, stipple);
    glEnable(GL_LINE_STIPPLE);
  }
  StateSetTexturingOff();
  if (fDrawing) {
    Colour(colour);
    // Scaling applies only while fScaleLineWidths is set, and StateDefault clears it. With a width
    // of 1.5, an fLineWidthScale of 2 and a preference factor of 1, the line asks for a width of
    // 3.
    if (fScaleLineWidths) {
      width = float(double(width) * (double(fLineWidthScale) * gOpenGLPreferences.fLineWidthFactor));
    }
    StateSetLineWidth(width);
    glBegin(GL_LINES);
    Vertex(from);
    Vertex(to);
    glEnd();
  }
  if (stipple != 0) glDisable(GL_LINE_STIPPLE);
}

// The colours run into each other only under smooth shading. In a state set that leaves GL_FLAT,
// the whole line takes the colour of its last vertex, toColour.
void TOpenGLDrawer::LineTo(FPoint const& from, FPoint const& to, TOpenGLColour const& fromColour,
                           TOpenGLColour const& toColour, float width) {
  StateSetTexturingOff();
  if (!fDrawing) return;
  if (fScaleLineWidths)
    width = float(double(width) * (double(fLineWidthScale) * gOpenGLPreferences.fLineWidthFactor));
  StateSetLineWidth(width);
  glBegin(GL_LINES);
  Colour(fromColour);
  Vertex(from);
  Colour(toColour);
  Vertex(to);
  glEnd();
}

// Texturing and blending are left as they stand, so a texture still enabled would tint the fill.
// Callers choose the state first.
void TOpenGLDrawer::PaintRect(FRect const& rect, TOpenGLColour const& colour) {
  if (!fDrawing) return;
  Colour(colour);
  glBegin(GL_QUADS);
  glVertex2f(rect.left, rect.top);
  glVertex2f(rect.left, rect.bottom);
  glVertex2f(rect.right, rect.bottom);
  glVertex2f(rect.right, rect.top);
  glEnd();
}

// Each texture coordinate must precede its vertex, because glVertex captures the current one. The
// coordinates go through unscaled, so they must suit the bound target: 0 to 1 for a 2D texture,
// texels for a rectangle texture. The colour is whatever was set last.
void TOpenGLDrawer::RenderTriangle(FPoint a, FPoint b, FPoint c, FPoint ta, FPoint tb, FPoint tc) {
  if (!fDrawing) return;
  glBegin(GL_TRIANGLES);
  glTexCoord2f(ta.h, ta.v);
  Vertex(a);
  glTexCoord2f(tb.h, tb.v);
  Vertex(b);
  glTexCoord2f(tc.h, tc.v);
  Vertex(c);
  glEnd();
}

// Polygon points count from 1. The centre comes first and point 1 is sent again at the end to
// close the fan, so 4 points give 6 vertices and 4 triangles. The centre colour fades outwards
// only under smooth shading. Unlike PaintRect, this does not test fDrawing.
void TOpenGLDrawer::TriangleFanDrawPolygon(TPolygon* polygon, TOpenGLColour& centreColour) {
  if (polygon == nullptr || polygon->GetCount() == 0) return;
  const long n = polygon->GetCount();
  glBegin(GL_TRIANGLE_FAN);
  Colour(centreColour);
  Vertex(polygon->GetCenterPoint());
  Colour(polygon->GetColour());
  Vertex(polygon->GetPoint(1));
  for (long k = 2; k <= n; ++k) Vertex(polygon->GetPoint(k));
  Vertex(polygon->GetPoint(1));
  glEnd();
}

void TOpenGLDrawer::QuadDrawPolygons(TPolygon* first, TPolygon* second) {
  if (first == nullptr || second == nullptr) return;
  const long n = second->GetCount();
  // The band pairs the points one to one; the first polygon must have as many.
  if (n == 0 || first->GetCount() < n) return;
  // Points of the two outlines alternate, so each new pair closes one quad of the band.
  glBegin(GL_QUAD_STRIP);
  for (long k = 1; k <= n; ++k) {
    Colour(first->GetColour());
    Vertex(first->GetPoint(k));
    Colour(second->GetColour());
    Vertex(second->GetPoint(k));
  }
  // The first pair again, which joins the end of the band to its start: 4 points a side give 10
  // vertices and 4 quads.
  Colour(first->GetColour());
  Vertex(first->GetPoint(1));
  Colour(second->GetColour());
  Vertex(second->GetPoint(1));
  glEnd();
}

// The tessellator is made once and kept for later calls. If gluNewTess fails the pointer stays
// null, and the next call tries again.
void TOpenGLDrawer::InitializeTesselator() {
  if (sTesselator != nullptr) return;
  sTesselator = gluNewTess();
  if (sTesselator == nullptr) return;
  gluTessCallback(sTesselator, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(&TessCallback_Begin));
  gluTessCallback(sTesselator, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(&TessCallback_Vertex));
  gluTessCallback(sTesselator, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(&TessCallback_End));
  gluTessCallback(sTesselator, GLU_TESS_ERROR, reinterpret_cast<_GLUfuncptr>(&TessCallback_Error));
  gluTessCallback(sTesselator, GLU_TESS_COMBINE, reinterpret_cast<_GLUfuncptr>(&TessCallback_Combine));
}

// Every entry becomes one contour of a single GLU polygon, so the outlines act on each other and
// can cut holes. The triangles reach GL through the callbacks, which draw without testing
// fDrawing.
void TOpenGLDrawer::TesselatePolygons(std::vector<TPolygon*>& polygons) {
  InitializeTesselator();
  if (sTesselator == nullptr) return;
  // Giving the normal spares GLU from working out the plane, and it fixes which way round counts
  // as positive.
  gluTessNormal(sTesselator, 0.0, 0.0, 1.0);
  gluTessBeginPolygon(sTesselator, nullptr);
  Boolean forward = true;
  for (TPolygon* polygon : polygons) {
    // The direction alternates with every entry, drawn or skipped.
    const Boolean direction = forward;
    // For the entries A, null, B the directions are forward, backward, forward, so A and B run the
    // same way.
    forward = !forward;
    if (polygon == nullptr || !polygon->ConstructTesselatorNodes(direction)) continue;
    TTessNode* nodes = polygon->GetTesselatorNodes();
    const long count = polygon->GetNodeCount();
    gluTessBeginContour(sTesselator);
    // GLU reads three doubles starting at x, so the coordinates must stay adjacent in TTessNode.
    // The node's address comes back in the callbacks, so the node arrays must not move or be freed
    // before gluTessEndPolygon.
    for (long k = 0; k < count; ++k) gluTessVertex(sTesselator, &nodes[k].x, &nodes[k]);
    gluTessEndContour(sTesselator);
  }
  gluTessEndPolygon(sTesselator);
  // The vertex callback reads these nodes up to gluTessEndPolygon, so they can be released only
  // after it.
  for (TTessNode* node : sCombinedNodes) std::free(node);
  sCombinedNodes.clear();
}

void TOpenGLDrawer::ClearBufferToColour(TOpenGLColour const& colour) {
  if (!fDrawing) return;
  glClearColor(colour.red, colour.green, colour.blue, colour.alpha);
  glClear(GL_COLOR_BUFFER_BIT);
}

void TOpenGLDrawer::SetRectAlphaToZero(FRect& rect) {
  if (!fDrawing || sDestinationAlphaBits < 8) return;
  // Only alpha is writable during the fill, so the colours already drawn survive. The full mask
  // must come back afterwards, or later drawing would lose its colours.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
  PaintRect(rect, TOpenGLColour(0.0f, 0.0f, 0.0f, 0.0f));
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void TOpenGLDrawer::SetEntireBufferAlphaToZero() {
  if (!fDrawing || sDestinationAlphaBits < 8) return;
  StateSetTexturingOff();
  // glClear obeys the colour mask but ignores blending, so alpha becomes 0 whatever state set is
  // applied.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// ---------------------------------------------------------------------------------------
// Tessellator callbacks

void TessCallback_Begin(unsigned int type) { glBegin(type); }

// Colour is sent per vertex because one triangle can join nodes of different polygons. A node
// without an owner keeps the colour of the vertex before it.
void TessCallback_Vertex(void* data) {
  auto* node = static_cast<TTessNode*>(data);
  if (node->owner != nullptr) Colour(node->owner->GetColour());
  glVertex2d(node->x, node->y);
}

void TessCallback_End() { glEnd(); }

void TessCallback_Error(unsigned int) {
  // A polygon the tessellator cannot handle is drawn as far as it got.
}

// GLU calls this where edges cross or points coincide. The new node takes its colour owner from
// the contributor with the greatest weight: weights of 0.2, 0.5 and 0.3 choose the second.
void TessCallback_Combine(double* coordinates, void** vertexData, float* weights, TTessNode** result) {
  auto* node = static_cast<TTessNode*>(gOS.malloc(sizeof(TTessNode)));
  if (node == nullptr) {
    *result = nullptr;
    return;
  }
  TPolygon* owner = nullptr;
  float heaviest = 0.0f;
  bool found = false;
  for (int i = 0; i < 4; ++i) {
    const auto* contributor = static_cast<const TTessNode*>(vertexData[i]);
    if (contributor == nullptr) continue;
    // The first contributor present is taken even at weight 0. On a tie the earlier one stays.
    if (!found || weights[i] > heaviest) {
      heaviest = weights[i];
      owner = contributor->owner;
      found = true;
    }
  }
  *node = TTessNode{coordinates[0], coordinates[1], coordinates[2], owner, -1};
  sCombinedNodes.push_back(node);
  *result = node;
}
