/*
 * Draws textured quads and rectangles with immediate-mode GL so that they follow the curvature of
 * the sky. For a quad on the sphere, DrawTextureGridded measures how far its projection bends,
 * ChooseLevel turns that into a start level, and DrawSubdvidedTexture recurses from there, handing
 * finished pieces to DrawTexture. DrawKeystonedRectangle goes its own way: window points are taken
 * back to the sphere, stepped along it and mapped forward again for each vertex. Both paths reach
 * their projector through TSkyDrawingServices.
 */
#include "render/TSkyQuad.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/geometry/TSphereRect.h"
#include "foundation/geometry/TSphereWindowMapper.h"
#include "foundation/system/TProduct.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLTexture.h"
#include "render/TOstrelGDI.h"
#include "render/TSkyDrawingServices.h"

namespace {

// The rotation that steps a point along the great circle from `from` towards `to` by one
// part in `parts` of the angle between them.
TMatrix EdgeStep(TCartesian const& from, TCartesian const& to, double parts) {
  TCartesian axis;
  axis.AssignCrossProduct(from, to);
  const double angle = TCartesian::AngleBetweenPoints(from, to, false);
  // The minus sign goes with the operand order of the cross product: swapping the operands
  // reverses the axis, and the sign would have to flip too.
  return TMatrix(axis, -angle / parts);
}

FPoint Mean(FPoint const& a, FPoint const& b) { return FPoint((a.v + b.v) * 0.5f, (a.h + b.h) * 0.5f); }

// Grid cells along one side: trunc(p x (p / density) / 13 + 1), kept within 1..kMaxCells so
// that a zero, negative or absurd density cannot ask for an unbounded grid. The density
// arrives in single precision: a relative 1e-6 keeps a whole number of cells from being
// truncated to one less.
constexpr long kMaxCells = 1024;
// At 130 pixels per radian and a density of 100 this gives 130 x 1.3 / 13 + 1 = 14 cells. A
// density of 0 gives infinity and so the upper limit, unless pixelsPerRadian is 0 too, which gives
// NaN and one cell.
long Cells(double pixelsPerRadian, double density) {
  const double cells = (pixelsPerRadian * (pixelsPerRadian / density) / 13.0 + 1.0) * (1.0 + 1e-6);
  // Written as a negated comparison so that NaN also ends here. Both limits are tested before the
  // cast, because converting a double outside the range of long is undefined.
  if (!(cells >= 1.0)) return 1;
  if (cells > double(kMaxCells)) return kMaxCells;
  return long(cells);
}

}  // namespace

void TSkyQuad::DrawTexture(TOpenGLTexture* texture, TOpenGLDrawer::OpenGLState state, double opacity, FPoint p1,
                           FPoint p2, FPoint p3, FPoint p4, TScreenEnvironment*, TOpenGLTexQuadCoords const& coords,
                           TOpenGLColour* tint, double alpha) {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer == nullptr) return;
  drawer->StateSet(state);
  TOpenGLDrawer::StateSetTexturingOn(texture != nullptr ? texture->GetTextureID() : 0, 0);
  TOpenGLColour colour = tint != nullptr ? *tint : kColourOpenGL_White;
  colour.MultByFactor(float(opacity * alpha));
  // Set after the multiplication, so opacity acts on the colour but not on the final alpha:
  // opacity 0.5 with alpha 0.8 scales the colour by 0.4 and leaves alpha at 0.8.
  colour.alpha = float(alpha);
  colour.glRGBForeColor();
  glBegin(GL_QUADS);
  glTexCoord2f(coords.topLeft.h, coords.topLeft.v);
  glVertex2f(p1.h, p1.v);
  glTexCoord2f(coords.bottomLeft.h, coords.bottomLeft.v);
  glVertex2f(p2.h, p2.v);
  glTexCoord2f(coords.bottomRight.h, coords.bottomRight.v);
  glVertex2f(p3.h, p3.v);
  glTexCoord2f(coords.topRight.h, coords.topRight.v);
  glVertex2f(p4.h, p4.v);
  glEnd();
}

long TSkyQuad::ChooseLevel(double stray, double length, bool sphericalScreen, bool drawerBound, SInt32 projection) {
  long level;
  if (stray > 20.0) {
    level = 0;
  } else if (stray > 10.0) {
    level = 1;
  } else if (stray > 1.0) {
    level = 2;
  } else {
    level = 3;
  }
  if (sphericalScreen) {
    // This first step has no floor, so a stray of 25 goes from 0 to -1, one cut more than on a
    // flat screen. The second step stops at 0: a stray of 6 goes 2, 1, 0, while 12 goes 1, 0 and
    // stays there.
    if (stray > 0.1) --level;
    if (stray > 5.0 && level > 0) --level;
  }
  // Affects level 3 alone, so a long quad gets at least one cut even when it projects almost
  // straight.
  if (length > 200.0 && level > 2) level = 2;
  if (!drawerBound && level <= 1) level = 2;
  // Comes last, so it also lowers the level 2 that a missing drawer has just forced. The deepest
  // start is -3 (spherical screen, stray over 20, cube face): six cuts and up to 4096 quads.
  if (projection == kCubeFaceProjection) level -= 2;
  return level;
}

void TSkyQuad::DrawTextureGridded(TOpenGLTexture* texture, TOpenGLDrawer::OpenGLState state, double opacity,
                                  TCartesian const& c1, TCartesian const& c2, TCartesian const& c3,
                                  TCartesian const& c4, CoordinateSystemEnum system, TScreenEnvironment* environment,
                                  TOpenGLTexQuadCoords const& coords, TOpenGLColour* tint, TScene* scene,
                                  double alpha) {
  TSkyDrawingServices& services = TSkyDrawingServices::Get();
  TSphereWindowMapper* projector = services.GetMainProjector(scene);
  if (projector == nullptr) return;
  double length = 0.0;
  const double stray = TCartesian::EvaluateLinearity(projector, system, c1, c3, length) +
                       TCartesian::EvaluateLinearity(projector, system, c2, c3, length);
  TProduct* product = TProduct::GetProduct(1);
  const bool spherical = product != nullptr && product->HasSphericalScreen();
  const long level =
      ChooseLevel(stray, length, spherical, gGDI.GetOpenGLDrawer() != nullptr, services.GetProjection(scene));
  DrawSubdvidedTexture(level, texture, state, opacity, c1, c2, c3, c4, system, environment, coords, tint, scene,
                       alpha);
}

void TSkyQuad::DrawSubdvidedTexture(long level, TOpenGLTexture* texture, TOpenGLDrawer::OpenGLState state,
                                    double opacity, TCartesian const& c1, TCartesian const& c2, TCartesian const& c3,
                                    TCartesian const& c4, CoordinateSystemEnum system,
                                    TScreenEnvironment* environment, TOpenGLTexQuadCoords const& coords,
                                    TOpenGLColour* tint, TScene* scene, double alpha) {
  TSkyDrawingServices& services = TSkyDrawingServices::Get();
  TSphereWindowMapper* projector = services.GetMainProjector(scene);
  if (projector == nullptr) return;
  FPoint w1, w2, w3, w4;
  // The corners are mapped anew at each level, so a piece is judged by its own position and a
  // whole branch ends once it is out of view.
  const bool v1 = projector->MapCoordSphere2Window(system, c1, w1);
  const bool v2 = projector->MapCoordSphere2Window(system, c2, w2);
  const bool v3 = projector->MapCoordSphere2Window(system, c3, w3);
  const bool v4 = projector->MapCoordSphere2Window(system, c4, w4);
  if (!(v1 || v2 || v3 || v4)) return;
  if (!services.WillPatchIntersectScene(scene, w1, w2, w3, w4)) return;
  if (level >= kFinestLevel) {
    DrawTexture(texture, state, opacity, w1, w2, w3, w4, environment, coords, tint, alpha);
    return;
  }

  TCartesian centre, left, top, right, bottom;
  // The cut is made on the sphere, not in the window; projecting the new points at the next level
  // is what bends the quad. Neighbouring quarters receive the same midpoints, so their corners
  // coincide.
  centre.AssignMidPoint(c1, c3);
  left.AssignMidPoint(c1, c2);
  top.AssignMidPoint(c1, c4);
  right.AssignMidPoint(c4, c3);
  bottom.AssignMidPoint(c2, c3);
  // Texture points are halved linearly: with the default coordinates tCentre is (0.5, 0.5), and
  // the bottom-right quarter covers 0.5 to 1 in both directions.
  const FPoint tCentre = Mean(coords.topLeft, coords.bottomRight);
  const FPoint tTop = Mean(coords.topLeft, coords.topRight);
  const FPoint tLeft = Mean(coords.topLeft, coords.bottomLeft);
  const FPoint tRight = Mean(coords.topRight, coords.bottomRight);
  const FPoint tBottom = Mean(coords.bottomLeft, coords.bottomRight);
  // Texture points of each quarter: top-left, top-right, bottom-left, bottom-right.
  const TOpenGLTexQuadCoords topLeftQuarter{coords.topLeft, tTop, tLeft, tCentre};
  // The struct lists its points row by row, while the calls below pass corners around the quad,
  // from top-left down to bottom-left and on. Each quarter must keep both orders, or its image
  // would be turned or mirrored.
  const TOpenGLTexQuadCoords topRightQuarter{tTop, coords.topRight, tCentre, tRight};
  const TOpenGLTexQuadCoords bottomRightQuarter{tCentre, tRight, tBottom, coords.bottomRight};
  const TOpenGLTexQuadCoords bottomLeftQuarter{tLeft, tCentre, coords.bottomLeft, tBottom};
  const long next = level + 1;
  DrawSubdvidedTexture(next, texture, state, opacity, c1, left, centre, top, system, environment, topLeftQuarter,
                       tint, scene, alpha);
  DrawSubdvidedTexture(next, texture, state, opacity, top, centre, right, c4, system, environment, topRightQuarter,
                       tint, scene, alpha);
  DrawSubdvidedTexture(next, texture, state, opacity, centre, bottom, c3, right, system, environment,
                       bottomRightQuarter, tint, scene, alpha);
  DrawSubdvidedTexture(next, texture, state, opacity, left, c2, bottom, centre, system, environment,
                       bottomLeftQuarter, tint, scene, alpha);
}

void TSkyQuad::KeystoneGrid(double pixelsPerRadian, FPoint const& density, long& rows, long& columns) {
  columns = Cells(pixelsPerRadian, density.h);
  rows = Cells(pixelsPerRadian, density.v);
}

void TSkyQuad::DrawKeystonedRectangle(TScene* scene, TOpenGLTexture* texture, FRect& textureRect,
                                      TOpenGLDrawer::OpenGLState state, double opacity, double alpha, FPoint& density,
                                      FPoint& centre, FPoint& corner1, FPoint& corner2, FPoint& corner3,
                                      FPoint& corner4) {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer == nullptr) return;
  TOpenGLDrawer::StateSetTexturingOn(texture != nullptr ? texture->GetTextureID() : 0, 0);
  drawer->StateSet(state);
  TOpenGLColour colour = kColourOpenGL_White;
  colour.MultByFactor(float(opacity * alpha));
  colour.alpha = float(alpha);
  colour.glRGBForeColor();

  TSkyDrawingServices& services = TSkyDrawingServices::Get();
  TCartesian sphereCentre, sphere1, sphere2, sphere3, sphere4;
  services.SecondWindow2GazeSphereGuaranteed(scene, centre, sphereCentre);
  services.SecondWindow2GazeSphereGuaranteed(scene, corner1, sphere1);
  services.SecondWindow2GazeSphereGuaranteed(scene, corner2, sphere2);
  services.SecondWindow2GazeSphereGuaranteed(scene, corner3, sphere3);
  services.SecondWindow2GazeSphereGuaranteed(scene, corner4, sphere4);
  const TSphereRect rect(sphereCentre, sphere1, sphere2, sphere3, sphere4);

  long rows = 1, columns = 1;
  KeystoneGrid(services.GetSecondPixelsPerRadian(scene), density, rows, columns);
  const double width = textureRect.right - textureRect.left;
  const double height = textureRect.bottom - textureRect.top;

  TCartesian upperStart, upperEnd;
  rect.GetInterpolatedPoint(0.0, 0.0, upperStart);
  rect.GetInterpolatedPoint(1.0, 0.0, upperEnd);
  // One rotation serves all columns of an edge: its points are advanced by repeated multiplication
  // instead of being interpolated one by one.
  TMatrix upperStep = EdgeStep(upperStart, upperEnd, double(columns));
  for (long r = 0; r < rows; ++r) {
    // With 4 rows, row 1 has down = 0.5 and takes the texture from a quarter to half of its
    // height.
    const double down = double(r + 1) / double(rows);
    TCartesian lowerStart, lowerEnd;
    rect.GetInterpolatedPoint(0.0, down, lowerStart);
    rect.GetInterpolatedPoint(1.0, down, lowerEnd);
    const TMatrix lowerStep = EdgeStep(lowerStart, lowerEnd, double(columns));
    const float tUpper = float(textureRect.top + height * double(r) / double(rows));
    const float tLower = float(textureRect.top + height * down);
    TCartesian upper = upperStart;
    TCartesian lower = lowerStart;
    glBegin(GL_QUAD_STRIP);
    // Runs to columns inclusive, as a strip of n quads needs n + 1 pairs of points.
    for (long c = 0; c <= columns; ++c) {
      const float s = float(textureRect.left + width * double(c) / double(columns));
      FPoint upperPoint, lowerPoint;
      services.SecondGazeSphere2Window(scene, upper, upperPoint);
      services.SecondGazeSphere2Window(scene, lower, lowerPoint);
      glTexCoord2f(s, tUpper);
      glVertex2f(upperPoint.h, upperPoint.v);
      glTexCoord2f(s, tLower);
      glVertex2f(lowerPoint.h, lowerPoint.v);
      // Advanced after the pair is issued, so column 0 sits on the row's start. The step after the
      // last column goes past the end and is not used.
      upper.MatrixTimesVector(upperStep, upper);
      lower.MatrixTimesVector(lowerStep, lower);
    }
    glEnd();
    // The lower edge becomes the next strip's upper edge. Reusing its start and step repeats the
    // same arithmetic, so both strips place the same points along the seam and no crack opens
    // between them.
    upperStart = lowerStart;
    upperStep = lowerStep;
  }
}
