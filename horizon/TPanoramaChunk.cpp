/*
 * Draws a tile of the band by splitting it until flat triangles follow the curve closely enough.
 * PlotInSceneRecursive culls a quad and hands it to SubdivideIfNecc, which sends four parts back
 * through it; a quad is drawn only when no level is left. The Plot struct carries the state shared
 * by the recursion and by successive tiles: the count, the texture and the open run of triangles.
 * Whoever starts a plot must therefore finish it with EndQuads.
 */
#include "horizon/TPanoramaChunk.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/geometry/TPolar.h"
#include "projection/TProjector.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLTexture.h"

namespace {

// The skirt reaches 35 degrees below the picture's bottom edge.
constexpr double kSkirtDrop = 0.6108652381980153;

// Averages the texture coordinates and the distance only. The caller must still set fPosition and
// then call CalcWindowPoint before the point can be culled or drawn.
TTexturePoint Between(const TTexturePoint& a, const TTexturePoint& b) {
  TTexturePoint m;
  m.fT = 0.5f * (a.fT + b.fT);
  m.fS = 0.5f * (a.fS + b.fS);
  m.fDistance = 0.5 * (a.fDistance + b.fDistance);
  return m;
}

void Vertex(const TTexturePoint& p, float s, float t) {
  glTexCoord2f(s, t);
  glVertex2f(float(p.fWindow.h), float(p.fWindow.v));
}

// A point 35 degrees below a corner of the picture's bottom edge, on the sky (no distance).
TTexturePoint Below(TPanoramaChunk::Plot& plot, const TTexturePoint& corner) {
  TPolar polar(corner.fPosition);
  // Held between straight down and the horizontal: a corner at 5 degrees gives -30, one at -60
  // stops at -90 instead of passing the pole, and one at 40 gives 0.
  polar.theta = std::clamp(polar.theta - kSkirtDrop, -kHalfPi, 0.0);
  polar.radius = 1.0;
  TTexturePoint below;
  below.fPosition = TCartesian(polar);
  below.CalcWindowPoint(plot.projector, plot.system, nullptr);
  // The skirt's triangles are drawn even when their lower corners are out of view, so such a
  // corner still needs a usable window position.
  if (!below.fVisible) plot.projector->BlowPointToWhereItBelongs(below.fWindow);
  return below;
}

}  // namespace

TPanoramaChunk::TPanoramaChunk(TOpenGLTexture* texture, double nearKm, double farKm, bool shared)
    : fTexture(texture), fTextureIsShared(shared) {
  // S runs from left to right and T from top to bottom. The bottom edge must have T of exactly 1,
  // by which the plot recognises where a skirt belongs. The corners' sky positions are not set
  // here.
  fCorners[kTopLeft].fS = 0.0f;
  fCorners[kTopLeft].fT = 0.0f;
  fCorners[kTopRight].fS = 1.0f;
  fCorners[kTopRight].fT = 0.0f;
  fCorners[kBottomLeft].fS = 0.0f;
  fCorners[kBottomLeft].fT = 1.0f;
  fCorners[kBottomRight].fS = 1.0f;
  fCorners[kBottomRight].fT = 1.0f;
  fCorners[kTopLeft].fDistance = fCorners[kTopRight].fDistance = farKm * kAUPerKilometre;
  fCorners[kBottomLeft].fDistance = fCorners[kBottomRight].fDistance = nearKm * kAUPerKilometre;
}

TPanoramaChunk::~TPanoramaChunk() {
  if (!fTextureIsShared) delete fTexture;
  fTexture = nullptr;
}

void TPanoramaChunk::PlotInSceneRecursive(Plot& plot, const TTexturePoint& c0, const TTexturePoint& c1,
                                          const TTexturePoint& c2, const TTexturePoint& c3, double halfAngle,
                                          int levels) {
  // At 4 levels the test is waived, since a tile can cover the view while all its corners lie
  // outside it. Its parts, at 3 levels and fewer, are dropped when no corner is visible.
  if (!c0.fVisible && !c1.fVisible && !c2.fVisible && !c3.fVisible && levels != 4) return;
  const double top = std::min({c0.fWindow.v, c1.fWindow.v, c2.fWindow.v, c3.fWindow.v});
  const double bottom = std::max({c0.fWindow.v, c1.fWindow.v, c2.fWindow.v, c3.fWindow.v});
  const double left = std::min({c0.fWindow.h, c1.fWindow.h, c2.fWindow.h, c3.fWindow.h});
  const double right = std::max({c0.fWindow.h, c1.fWindow.h, c2.fWindow.h, c3.fWindow.h});
  // Because of the >=, a box that merely touches the clip rectangle, or has no width or height, is
  // dropped as well.
  if (std::max(top, double(plot.clip.top)) >= std::min(bottom, double(plot.clip.bottom)) ||
      std::max(left, double(plot.clip.left)) >= std::min(right, double(plot.clip.right)))
    return;
  if (SubdivideIfNecc(plot, c0, c1, c2, c3, halfAngle, levels)) return;

  ++plot.quadsDrawn;
  // The exact comparison holds: halving 1 + 1 gives 1 again, while points above the bottom edge
  // get smaller values such as 0.5 or 0.75. So only the lowest row of quads grows a skirt.
  const bool skirt = plot.skirt && c2.fT == 1.0f;
  if (skirt) ++plot.quadsDrawn;
  if (plot.drawer == nullptr) return;
  if (plot.unread != nullptr) {
    // Nothing is uploaded inside a run of triangles.
    EndQuads(plot);
    // Reached only by a quad that passed the culling, so a tile out of view is never read.
    // Clearing unread makes this happen once per chunk; an ID of 0 silences the chunk's remaining
    // quads.
    plot.texture = plot.unread->GetTextureID();
    plot.unread = nullptr;
    plot.unreadable = plot.texture == 0;
  }
  if (plot.unreadable) return;
  // The tiles of one texture share one run of triangles: the renderer's cost goes with the
  // number of draws, and nothing between the tiles changes the state. A tile is split along
  // its top-left to bottom-right diagonal, as the renderer split a quad drawn by itself, so
  // that the texture lies on the ground as it did.
  if (!plot.quadsOpen || plot.openTexture != plot.texture) {
    // OpenGL allows no change of texture between glBegin and glEnd, so the open run is closed
    // first.
    EndQuads(plot);
    TOpenGLDrawer::StateSetTexturingOn(plot.texture, false);
    glBegin(GL_TRIANGLES);
    plot.quadsOpen = true;
    plot.openTexture = plot.texture;
  }
  for (const TTexturePoint* p : {&c0, &c1, &c3, &c0, &c3, &c2}) Vertex(*p, p->fS, p->fT);
  if (!skirt) return;
  // The ground below the picture: the lower half of the tile, mirrored.
  const TTexturePoint belowRight = Below(plot, c3);
  const TTexturePoint belowLeft = Below(plot, c2);
  Vertex(c2, c2.fS, c2.fT);
  Vertex(c3, c3.fS, c3.fT);
  Vertex(belowRight, c3.fS, 0.5f);
  Vertex(c2, c2.fS, c2.fT);
  Vertex(belowRight, c3.fS, 0.5f);
  Vertex(belowLeft, c2.fS, 0.5f);
}

void TPanoramaChunk::EndQuads(Plot& plot) {
  // Harmless when no run is open, so callers need not check.
  if (!plot.quadsOpen) return;
  glEnd();
  plot.quadsOpen = false;
}

bool TPanoramaChunk::SubdivideIfNecc(Plot& plot, const TTexturePoint& c0, const TTexturePoint& c1,
                                     const TTexturePoint& c2, const TTexturePoint& c3, double halfAngle, int levels) {
  // The last level is drawn, not split: 4 levels mean three splits, at most 64 quads for a tile.
  if (levels - 1 <= 0) return false;
  // The middles of the horizontal edges are found by turning the left end about the axis, which
  // keeps them on the band's curve; a straight midpoint would cut the corner.
  const TMatrix R(plot.axis, halfAngle);
  TTexturePoint topMiddle = Between(c0, c1);
  topMiddle.fPosition = R * c0.fPosition;
  TTexturePoint bottomMiddle = Between(c2, c3);
  bottomMiddle.fPosition = R * c2.fPosition;
  TTexturePoint leftMiddle = Between(c0, c2);
  leftMiddle.fPosition.AssignMidPoint(c0.fPosition, c2.fPosition);
  TTexturePoint rightMiddle = Between(c1, c3);
  rightMiddle.fPosition.AssignMidPoint(c1.fPosition, c3.fPosition);
  TTexturePoint centre = Between(leftMiddle, rightMiddle);
  centre.fPosition = R * leftMiddle.fPosition;
  for (TTexturePoint* p : {&topMiddle, &bottomMiddle, &leftMiddle, &rightMiddle, &centre})
    p->CalcWindowPoint(plot.projector, plot.system, plot.offset);

  // Each part spans half the angle, so its own middle lies half as far on: a 40 degree tile turns
  // by 20, its parts by 10.
  const double quarter = halfAngle / 2.0;
  PlotInSceneRecursive(plot, c0, topMiddle, leftMiddle, centre, quarter, levels - 1);
  PlotInSceneRecursive(plot, topMiddle, c1, centre, rightMiddle, quarter, levels - 1);
  PlotInSceneRecursive(plot, leftMiddle, centre, c2, bottomMiddle, quarter, levels - 1);
  PlotInSceneRecursive(plot, centre, rightMiddle, bottomMiddle, c3, quarter, levels - 1);
  return true;
}
