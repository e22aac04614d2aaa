/*
 * Draws one galaxy as surface triangles, as a halo of small stars or as a flat picture. The
 * constructor turns size and distance into an apparent size in pixels, which then picks the
 * surface texture's resolution and the halo's point count and star sizes. The halo takes two calls
 * in order: CalculateHaloPoints projects the set's points and keeps those that land in the window,
 * and DrawHaloPoints draws what was kept.
 */
#include "layers/universe3d/galaxy_surface/TConvexHullDrawer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "layers/stars/TStarColours.h"
#include "layers/stars/TStarLayer.h"
#include "layers/universe3d/galaxy_surface/TConvexGeometry.h"
#include "layers/universe3d/galaxy_surface/TConvexMorphology.h"
#include "layers/universe3d/galaxy_surface/TGalacticParameterSet.h"
#include "layers/universe3d/galaxy_surface/TRenderPoint.h"
#include "projection/TProjector.h"
#include "projection/TViewScene.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLTexture.h"
#include "render/TOstrelGDI.h"
#include "render/TSkyDrawingServices.h"

namespace {

constexpr double kLargestFlatPicture = 3000;  // pixels
constexpr double kFullHaloPixels = 27000;     // the halo is whole from 900 pixels on (900^1.5)

// The halo's colours: stars of colour index -0.5 to 1.75 in steps of 0.25 (thousandths of a
// magnitude), blue-white to orange.
constexpr SInt32 kHaloFirstColourIndex = -500;
constexpr SInt32 kHaloColourIndexStep = 250;
constexpr int kHaloColours = 10;

}  // namespace

TConvexHullDrawer::TConvexHullDrawer(TViewScene* scene, TGalacticParameterSet* set, TConvexGeometry* geometry,
                                     double opacity)
    : fGeometry(geometry), fScene(scene), fSet(set), fOpacity(opacity) {
  // A drawer lives for one galaxy of one frame: the halo's storage passes from one to the
  // next, so that a flight's steady frames allocate none.
  fHalo.swap(SpareHalo());
  // Clearing drops the entries of the earlier galaxy but keeps the capacity that the swap brought
  // over.
  fHalo.clear();
  const double size = geometry->fMorphology->GetOverallSize();
  const double ppr = geometry->fProjector != nullptr ? geometry->fProjector->GetPixelsPerRadian() : 0;
  // Size over distance stands in for the angle in radians and is capped at pi, which is also taken
  // at distance zero. A size of 2 at distance 100 with 1000 pixels per radian gives 20 pixels.
  fApparentSize = geometry->fDistance > 0 ? std::min(size / geometry->fDistance, M_PI) * ppr : M_PI * ppr;
}

TConvexHullDrawer::~TConvexHullDrawer() {
  std::vector<HaloEntry>& spare = SpareHalo();
  // Only a larger buffer replaces the spare, so a small halo does not throw away the storage a big
  // one needed.
  if (fHalo.capacity() > spare.capacity()) spare.swap(fHalo);
}

std::vector<TConvexHullDrawer::HaloEntry>& TConvexHullDrawer::SpareHalo() {
  static std::vector<HaloEntry> spare;
  return spare;
}

int TConvexHullDrawer::ResolutionFor(double pixels) {
  // Clamping before the cast keeps the value in the range of long. 700 pixels give 1050, which
  // reaches the second step, 1024, and so index 6; 21 pixels give 31, below the last step, and
  // index 0.
  const long n = static_cast<long>(std::clamp(pixels, 0.0, 10000.0) * 1.5);
  constexpr long kSteps[] = {2048, 1024, 512, 256, 128, 64, 32};
  for (int i = 0; i < 7; ++i)
    if (n >= kSteps[i]) return 7 - i;
  return 0;
}

TOpenGLTexture* TConvexHullDrawer::ChooseTexture(double pixels) {
  if (fSet == nullptr) return nullptr;
  return fSet->FindTexture(ResolutionFor(pixels), fSet->SizeClass(fGeometry->fMorphology->GetOverallSize()), false);
}

void TConvexHullDrawer::MapOnScene(TRenderPoint const& p1, TRenderPoint const& p2, TRenderPoint const& p3,
                                   WhichHalf half) {
  if (!p1.visible && !p2.visible && !p3.visible) return;
  TOpenGLTexture*& texture = half == kUpperHalf ? fUpperTexture : fLowerTexture;
  bool& chosen = half == kUpperHalf ? fUpperChosen : fLowerChosen;
  // Each half looks up its texture once, and a null result is remembered too, so a missing texture
  // is not searched for again with every triangle.
  if (!chosen) {
    texture = ChooseTexture(fApparentSize);
    chosen = true;
  }
  if (texture == nullptr) return;
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer == nullptr) return;
  if (fBlended) {
    drawer->StateSet(TOpenGLDrawer::kTransparent);
  } else {
    drawer->StateSet(TOpenGLDrawer::kOpaque);
    // Without blending, texels of zero alpha would be painted solid, so the alpha test discards
    // them.
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0);
  }
  TOpenGLDrawer::StateSetTexturingOn(texture->GetTextureID(), 0);
  glColor4f(1, 1, 1, static_cast<float>(fOpacity));
  drawer->RenderTriangle(p1.window, p2.window, p3.window, p1.texture, p2.texture, p3.texture);
  ++fTriangles;
}

bool TConvexHullDrawer::NormalLooksGood(TRenderPoint const& p1, TRenderPoint const& p2, TRenderPoint const& p3,
                                        long level, WhichHalf half) const {
  // Without all three positions there is no normal to judge by, so the piece is kept.
  if (!p1.positionComputed || !p2.positionComputed || !p3.positionComputed) return true;
  // A flat piece beyond the rim, at a fine level.
  if (level > 4 && p1.local.z == 0 && p2.local.z == 0 && p3.local.z == 0) return false;
  TCartesian n;
  n.AssignCrossProduct(p1.local - p2.local, p1.local - p3.local);
  // The sign of the cross product depends on the order of the corners, so the normal is turned to
  // point up on the upper half and down on the lower one.
  if ((half == kUpperHalf && n.z < 0) || (half == kLowerHalf && n.z > 0)) n = -n;
  TCartesian v = p1.viewVector;
  fGeometry->ConvertCoordSysToLocal(v);
  const double d = v.GetDotProduct(n);
  // This is the squared dot product with its sign kept, which spares the square roots. Compared
  // with t, it lets the cosine between view ray and outward normal rise to 1/level before a piece
  // counts as turned away: at level 10 that is about 5.7 degrees past edge-on, and finer levels
  // are stricter. For an observer inside, the comparison is mirrored, because the inner side is
  // the one seen.
  const double q = d * std::fabs(d);
  const double t = v.GetLengthSquared() * n.GetLengthSquared() / (double(level) * double(level));
  return fGeometry->fObserverInside ? q > -t : q < t;
}

void TConvexHullDrawer::CalculateHaloPoints(bool occlusionTest, double density) {
  if (fSet == nullptr) return;
  // The points are made on first use and belong to the parameter set, not to this drawer.
  if (fSet->GetHaloPoints().empty()) fSet->CreateHaloPoints(static_cast<int>(fSet->fHaloPointCount));
  const auto& points = fSet->GetHaloPoints();
  // The share of points grows with the apparent size to the power 1.5: 225 pixels give 225 * 15 /
  // 27000, an eighth of them. The inner max keeps a negative size out of the square root.
  const double f = std::clamp(fApparentSize * std::sqrt(std::max(fApparentSize, 0.0)) / kFullHaloPixels, 0.0, 1.0);
  const long n = std::min(static_cast<long>(fSet->fHaloPointCount * f), static_cast<long>(points.size()));
  if (n <= 1) return;
  fHalo.clear();
  fHalo.reserve(static_cast<std::size_t>(n));
  // The inner max keeps the upper bound at 0.3 or more, since std::clamp needs its bounds in
  // order.
  const double base = std::clamp(fApparentSize / 300, 0.3, std::max(0.3, fSet->fLargestHaloPointSize));
  double size = density * base;
  // Sizes run in even steps to 0.3 at the last point: from 1.3 with 100 points the step is 0.01. A
  // start below 0.3 makes the step negative, and the sizes grow instead.
  const double step = (size - 0.3) / double(n);
  const double S = fGeometry->fMorphology->GetOverallSize();
  const double T = fGeometry->fMorphology->GetOverallThickness();
  for (long i = 0; i < n; ++i) {
    // The step is taken before any point is skipped, so a point's size depends on its index alone
    // and not on which others are visible.
    size -= step;
    const TCartesian& h = points[static_cast<std::size_t>(i)];
    TRenderPoint point;
    // The stored points are scaled to the body: 1 in x or y becomes half the overall size, and 0.2
    // in z becomes half the overall thickness.
    point.local = TCartesian(h.x * S / 2, h.y * S / 2, h.z * (T * 0.5) / 0.2);
    if (occlusionTest) {
      TCartesian toObserver = fGeometry->fObserver - fGeometry->fGalaxy;
      fGeometry->ConvertCoordSysToLocal(toObserver);
      if (fGeometry->fMorphology->SegmentIntersects(point.local, toObserver)) continue;
    }
    point.frameOffset = point.local;
    fGeometry->ConvertLocalToCoordSys(point.frameOffset);
    point.positionComputed = 1;
    if (fGeometry->ObjectXYZ2Window(point)) fHalo.push_back(HaloEntry{point.window, static_cast<float>(size), true});
  }
}

void TConvexHullDrawer::DrawHaloPoints(FRect const& rect, TScene* sky) {
  TSkyDrawingServices& services = TSkyDrawingServices::Get();
  TScreenEnvironment* environment = sky != nullptr ? services.GetScreenEnvironment(sky) : nullptr;
  const bool overWhiteSky = sky != nullptr && services.CurrentlyDrawingOverWhiteSky(sky);
  const TStarColours& colours = TStarColours::Current();
  TOpenGLColour const* palette[kHaloColours];
  // The ten colours are looked up once for each call and then dealt out in turn along the kept
  // entries.
  for (int i = 0; i < kHaloColours; ++i)
    palette[i] = colours.BV2Colour(kHaloFirstColourIndex + i * kHaloColourIndexStep, false);
  for (std::size_t i = 0; i < fHalo.size(); ++i) {
    const HaloEntry& e = fHalo[i];
    // Bottom and right are excluded, so a star on the edge shared by two adjoining rectangles is
    // drawn in only one of them.
    if (e.window.v < rect.top || e.window.v >= rect.bottom || e.window.h < rect.left || e.window.h >= rect.right)
      continue;
    TStarLayer::RawDrawStar(e.window, e.size, palette[i % kHaloColours], environment, overWhiteSky, false, 1.0, false,
                            0);
  }
}

void TConvexHullDrawer::DrawFlatPicture(double alpha) {
  TRenderPoint centre;
  centre.positionComputed = 1;
  if (!fGeometry->ObjectXYZ2Window(centre)) return;
  // ObjectXYZ2Window fails without a projector, so the pointer is set once this line is reached.
  const double ppr = fGeometry->fProjector->GetPixelsPerRadian();
  const double thickness = fGeometry->fMorphology->GetOverallThickness();
  // The picture is sized by the thickness and the central area fraction, not by fApparentSize, so
  // it chooses a texture for its own size below.
  const double ratio = fGeometry->fDistance > 0 ? thickness * fGeometry->fMorphology->GetCentralAreaFraction() /
                                                      fGeometry->fDistance
                                                : M_PI;
  const double size = std::min(ratio, M_PI) * ppr;
  if (size > kLargestFlatPicture) return;
  TOpenGLTexture* texture = ChooseTexture(size);
  if (texture == nullptr) return;
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer == nullptr) return;
  const float half = static_cast<float>(size / 2);
  const FRect square(centre.window.v - half, centre.window.h - half, centre.window.v + half, centre.window.h + half);
  texture->Draw(drawer, square, TOpenGLDrawer::kTransparentAdd, alpha, 1.0, nullptr);
  ++fTriangles;
}
