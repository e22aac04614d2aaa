#pragma once
// Draws one galaxy in one frame: textured triangles of its closed surface (for the quad
// tree), the test of whether a small piece of surface faces the observer, its halo (a cloud
// of small stars, at most the parameter set's halo point count, fewer for a galaxy that
// looks small) and its flat picture facing the observer (not drawn above 3000 pixels).
// The texture's resolution follows the galaxy's apparent size.

#include <memory>
#include <vector>

#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/FRect.h"
#include "layers/universe3d/galaxy_surface/WhichHalf.h"

class TConvexGeometry;
class TGalacticParameterSet;
class TOpenGLDrawer;
class TOpenGLTexture;
class TScene;
class TViewScene;
struct TRenderPoint;

class TConvexHullDrawer {
 public:
  struct HaloEntry {
    FPoint window;
    float size = 0;  // pixels
    bool visible = false;
  };

  // The scene gives the window's extent; drawing goes to the current OpenGL drawer.
  TConvexHullDrawer(TViewScene* scene, TGalacticParameterSet* set, TConvexGeometry* geometry, double opacity);
  ~TConvexHullDrawer();

  void MapOnScene(TRenderPoint const& p1, TRenderPoint const& p2, TRenderPoint const& p3, WhichHalf half);
  bool NormalLooksGood(TRenderPoint const& p1, TRenderPoint const& p2, TRenderPoint const& p3, long level,
                       WhichHalf half) const;
  void CalculateHaloPoints(bool occlusionTest, double density);
  // The halo's entries inside the rectangle as stars, coloured by the star colours' table
  // (colour indexes -0.5 to 1.75, so that the halo follows the star colour settings); `sky`,
  // the scene being drawn, tells its screen environment and whether it is drawn over a white
  // sky (a printout), as the stars of the sky are.
  void DrawHaloPoints(FRect const& rect, TScene* sky = nullptr);
  void DrawFlatPicture(double alpha);

  // The texture of a galaxy covering n pixels: resolution index and the set's size class.
  static int ResolutionFor(double pixels);
  TOpenGLTexture* ChooseTexture(double pixels);

  double GetApparentSize() const { return fApparentSize; }
  std::vector<HaloEntry> const& GetHaloEntries() const { return fHalo; }
  TConvexGeometry* GetGeometry() const { return fGeometry; }
  TViewScene* GetScene() const { return fScene; }
  TGalacticParameterSet* GetParameterSet() const { return fSet; }
  // The brightness the drawer was made with (0 to 1): the layer's render brightness times
  // how far the viewer has come out of the solar neighbourhood.
  double GetBrightness() const { return fOpacity; }
  long GetTrianglesDrawn() const { return fTriangles; }

  bool fBlended = true;

 private:
  // The largest halo storage a finished drawer left, for the next one.
  static std::vector<HaloEntry>& SpareHalo();

  TConvexGeometry* fGeometry;
  TViewScene* fScene;
  TGalacticParameterSet* fSet;
  TOpenGLTexture* fUpperTexture = nullptr;
  TOpenGLTexture* fLowerTexture = nullptr;
  bool fUpperChosen = false, fLowerChosen = false;
  double fApparentSize;
  double fOpacity;
  std::vector<HaloEntry> fHalo;
  long fTriangles = 0;
};
