#pragma once
// One textured piece of a panorama: a quadrilateral on the sky sphere between four corners
// (top-left, top-right, bottom-left, bottom-right), drawn as a grid of textured quads that
// is subdivided recursively about the panorama's axis until the quads are small on screen.

#include <array>

#include "bodies/PlanetTypes.h"
#include "foundation/geometry/FRect.h"
#include "horizon/TTexturePoint.h"
#include "platform/MacTypes.h"

class TOpenGLDrawer;
class TOpenGLTexture;
class TProjector;

class TPanoramaChunk {
 public:
  enum Corner { kTopLeft = 0, kTopRight = 1, kBottomLeft = 2, kBottomRight = 3 };

  // Texture coordinates of the whole tile; top corners at farKm, bottom corners at nearKm
  // (kilometres, kept in AU). The texture is owned unless `shared`.
  TPanoramaChunk(TOpenGLTexture* texture, double nearKm, double farKm, bool shared = false);
  virtual ~TPanoramaChunk();
  TPanoramaChunk(const TPanoramaChunk&) = delete;
  TPanoramaChunk& operator=(const TPanoramaChunk&) = delete;

  // What one plot of a panorama hands down the recursion.
  struct Plot {
    TProjector* projector = nullptr;
    FRect clip;
    TOpenGLDrawer* drawer = nullptr;  // null: the quads are counted, not drawn
    UInt32 texture = 0;
    // The chunk's texture while its pixels wait to be read (see fReadWhenShown): read and
    // uploaded when the chunk's first quad is drawn. A chunk whose pixels cannot be read then
    // draws nothing.
    TOpenGLTexture* unread = nullptr;
    bool unreadable = false;
    CoordinateSystemEnum system = kLocalCoordinates;
    TCartesian axis;
    const TCartesian* offset = nullptr;
    bool skirt = false;
    long quadsDrawn = 0;  // quads (and skirt quads) that reached the drawing step
    // The tiles of one texture go into one glBegin: open while they are being given, for
    // the texture named by openTexture. EndQuads closes it.
    bool quadsOpen = false;
    UInt32 openTexture = 0;
  };
  // Ends the quads a plot has open (after its last chunk, or before other drawing).
  static void EndQuads(Plot& plot);

  // Draws the quad of four corners (culled when none is visible below the last levels or
  // its window box misses the clip rectangle), subdivided while levels remain.
  static void PlotInSceneRecursive(Plot& plot, const TTexturePoint& c0, const TTexturePoint& c1,
                                   const TTexturePoint& c2, const TTexturePoint& c3, double halfAngle, int levels);
  // Splits the quad in four about the axis and plots the parts; false when no level is left.
  static bool SubdivideIfNecc(Plot& plot, const TTexturePoint& c0, const TTexturePoint& c1, const TTexturePoint& c2,
                              const TTexturePoint& c3, double halfAngle, int levels);

  TOpenGLTexture* fTexture = nullptr;
  std::array<TTexturePoint, 4> fCorners;
  bool fTextureIsShared = false;
  // The texture names its file, and its pixels are read the first time the chunk shows: the
  // tiles out of view at start cost nothing until the view turns to them.
  bool fReadWhenShown = false;
};
