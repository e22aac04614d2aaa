#pragma once
// Textured quadrilaterals on the sky. A quad whose corners are directions on the celestial
// sphere is drawn bent to the projection: cut in four on the sphere, recursively, as deep
// as the projected edges stray from straight lines, with pieces that cannot be seen dropped
// at every level. A rectangle given by window points (the dome's text panels) is drawn as a
// grid of quad strips following great circles through the scene's second projector.
//
// These are the textured-quad drawing operations of the drawing layer gGDI; they draw only
// while a drawer is bound to it. Corners of a quad always come top-left, bottom-left,
// bottom-right, top-right of the texture area. Window points are FPoint (vertical,
// horizontal pixels); GL vertices are emitted as (horizontal, vertical).
//
// Main thread only, inside a frame of the sky view.

#include "foundation/geometry/CoordinateSystemEnum.h"
#include "foundation/geometry/FRect.h"
#include "render/TOpenGLDrawer.h"

class TCartesian;
class TOpenGLColour;
class TOpenGLTexture;
class TScene;
class TScreenEnvironment;

// Texture points (vertical = t, horizontal = s) of a quad's four corners.
struct TOpenGLTexQuadCoords {
  FPoint topLeft{0.0f, 0.0f};
  FPoint topRight{0.0f, 1.0f};
  FPoint bottomLeft{1.0f, 0.0f};
  FPoint bottomRight{1.0f, 1.0f};
};

class TSkyQuad {
 public:
  // Levels below this are cut once more; a start level L gives max(0, 3 - L) cuts.
  static constexpr long kFinestLevel = 3;
  static constexpr SInt32 kCubeFaceProjection = 4812;

  // One textured quad between four window points: colour tint (or white) x opacity x alpha,
  // with alpha as its alpha. The environment is not used.
  static void DrawTexture(TOpenGLTexture* texture, TOpenGLDrawer::OpenGLState state, double opacity, FPoint p1,
                          FPoint p2, FPoint p3, FPoint p4, TScreenEnvironment* environment,
                          TOpenGLTexQuadCoords const& coords, TOpenGLColour* tint, double alpha);

  // Chooses how finely to cut the sphere quad (c1..c4 unit vectors of `system`) from the
  // stray of its projected edges, then draws it through DrawSubdvidedTexture.
  static void DrawTextureGridded(TOpenGLTexture* texture, TOpenGLDrawer::OpenGLState state, double opacity,
                                 TCartesian const& c1, TCartesian const& c2, TCartesian const& c3,
                                 TCartesian const& c4, CoordinateSystemEnum system, TScreenEnvironment* environment,
                                 TOpenGLTexQuadCoords const& coords, TOpenGLColour* tint, TScene* scene,
                                 double alpha);
  // The start level for a total stray (pixels) and total projected edge length (pixels).
  static long ChooseLevel(double stray, double length, bool sphericalScreen, bool drawerBound,
                          SInt32 projection);

  // Draws the quad, cut in four on the sphere while level < 3, dropping pieces with no
  // visible corner or whose window bounding box misses the scene.
  static void DrawSubdvidedTexture(long level, TOpenGLTexture* texture, TOpenGLDrawer::OpenGLState state,
                                   double opacity, TCartesian const& c1, TCartesian const& c2,
                                   TCartesian const& c3, TCartesian const& c4, CoordinateSystemEnum system,
                                   TScreenEnvironment* environment, TOpenGLTexQuadCoords const& coords,
                                   TOpenGLColour* tint, TScene* scene, double alpha);

  // Draws textureRect (texture coordinates: top, left, bottom, right) of the texture over
  // the sphere rectangle through the window points (centre and corners, mapped back through
  // the scene's second projector), in rows x columns quad strips whose count follows from
  // density (pixels, vertical and horizontal).
  static void DrawKeystonedRectangle(TScene* scene, TOpenGLTexture* texture, FRect& textureRect,
                                     TOpenGLDrawer::OpenGLState state, double opacity, double alpha,
                                     FPoint& density, FPoint& centre, FPoint& corner1, FPoint& corner2,
                                     FPoint& corner3, FPoint& corner4);
  // The grid of a keystoned rectangle at p pixels per radian: columns from density.h, rows
  // from density.v, each trunc(p x (p / density) / 13 + 1), at least 1.
  static void KeystoneGrid(double pixelsPerRadian, FPoint const& density, long& rows, long& columns);
};
