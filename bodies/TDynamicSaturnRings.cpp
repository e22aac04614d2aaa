// Saturn's rings as the body draws them: the back and front halves of the rings around the
// globe, the rings' shadow on the globe, and the shader's ring texture.

#include <algorithm>
#include <cmath>

#include "bodies/TDynamicSaturn.h"
#include "bodies/TPlanetDisplay.h"
#include "bodies/TPlanetSituation.h"
#include "bodies/TPlanetaryRings.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/geometry/TMatrix.h"
#include "time/TTime.h"

namespace {

constexpr float kSegmentShadowOpacity = 0.8f;
constexpr double kSmallestRingPixels = 2.0;
constexpr double kLargestRingPixels = 800000.0;
constexpr SInt32 kDarkSkySum = 25000;

bool IsPrinting(TDynamicPlanet& planet) { return planet.fDrawScene != nullptr && planet.fDrawScene->IsPrinting(); }

// The diameter is cut to whole pixels before the test, so 1.9 becomes 1 and is refused, while
// 799999.9 still passes and 800000 does not.
bool RingPixelsDrawable(TDynamicPlanet& planet) {
  const double pixels = std::trunc(planet.fPixelDiameter);
  return pixels >= kSmallestRingPixels && pixels < kLargestRingPixels;
}

// Draws one arc of the rings, band by band, in a region whose planet, scene and texture the caller
// has already set. In each band the textured surface goes down first and the darkened segments are
// painted over it.
void DrawRingRegions(TDynamicSaturn& saturn, TRingRegion& region, TCartesian const& w, bool front,
                     TRingArc const& arc) {
  TRingPainter* painter = TRingPainter::Get();
  if (painter == nullptr || !region.fTextured) return;  // a band without a texture draws nothing
  region.fSegments = arc.fSegments;
  region.fArc = arc.fArc;
  const TCartesian centre = GetRingArcCentre(w, front);
  TCartesian normal;
  const bool plane = painter->GetViewCentreDirection(&saturn, normal);
  // Ring points are measured from the globe's centre and w points from the viewer to the globe, so
  // the viewer stands at -w.
  const TCartesian viewer(-w.x, -w.y, -w.z);
  const double opacity = painter->GetRingOpacity(&saturn);
  const double k = saturn.GetEnlargmentFactor();

  struct Band {
    double inner, outer;
    TRingColour colour;
  };
  std::vector<Band> bands;
  if (IsPrinting(saturn)) {
    bands = {{k * kRingAInner, k * kRingAOuter, kSaturnARingColour},
             {k * kRingCOuterBInner, k * kRingBOuter, kSaturnBRingColour},
             {k * kRingCInner, k * kRingCOuterBInner, kSaturnCRingColour}};
  } else {
    bands = {{k * kRingCInner, k * kRingTexturedOuter, kSaturnRingColour}};
  }

  TPlanetRingSampler sampler(saturn);
  std::vector<TRingColumn> columns;
  for (const Band& band : bands) {
    region.fInnerRadius = band.inner;
    region.fOuterRadius = band.outer;
    region.fColour = band.colour;
    region.MakeColumns(centre, sampler, columns);
    painter->DrawBand(region, columns, opacity);
    if (!plane) continue;
    std::vector<TRingShadowPiece> pieces;
    // Two neighbouring columns bound one segment, so five columns give four. Testing i + 1 keeps
    // the unsigned size of an empty list from wrapping round.
    for (size_t i = 0; i + 1 < columns.size(); ++i) {
      const TRingRegionPoint& innerNext = columns[i + 1].back();
      const TCartesian fromViewer(innerNext.fPosition.x - viewer.x, innerNext.fPosition.y - viewer.y,
                                  innerNext.fPosition.z - viewer.z);
      // Segments behind the viewer's plane get no darkening.
      if (fromViewer.GetDotProduct(normal) < 0.0) continue;
      TRingRegion::ShadowSegment(kSegmentShadowOpacity, columns[i].front(), columns[i].back(),
                                 columns[i + 1].back(), columns[i + 1].front(), sampler, pieces);
    }
    if (!pieces.empty()) painter->FillShadows(pieces);
  }
}

void TakeRegion(TDynamicSaturn& saturn, TRingRegion& region) {
  region.fPlanet = &saturn;
  region.fScene = saturn.fDrawScene;
}

void ForgetTexture(TRingRegion& region) {
  region.fTextured = false;
  region.fTexture = nullptr;
}

}  // namespace

// Without a situation or a painter the answer is yes, as it is under OpenGL and in print.
// Otherwise the sky's colour sum decides, and exactly 25000 still counts as dark.
bool TDynamicSaturn::HasRings() {
  if (fPlanetSituation == nullptr) return true;
  TRingPainter* painter = TRingPainter::Get();
  if (painter == nullptr) return true;
  if (painter->IsOpenGLActive() || IsPrinting(*this)) return true;
  // Drawn without OpenGL, rings only show against a dark sky.
  return painter->GetSkyColourSum(fDrawScene) <= kDarkSkySum;
}

// Chooses the band texture for both halves and draws the back one. True means the back arc was the
// whole circle, and the texture is dropped at once. On false it stays in the shared region,
// because DrawFrontRings draws with it and loads none itself.
bool TDynamicSaturn::DrawBackRings(TCartesian const& w) {
  TRingRegion& region = GetSharedRingRegion();
  TakeRegion(*this, region);
  region.fTextured = false;
  TRingPainter* painter = TRingPainter::Get();
  if (painter != nullptr && !IsPrinting(*this) && RingPixelsDrawable(*this)) {
    // The viewer sees the face of the rings the Sun lights when both are on one side.
    TCartesian sunInPlanet;
    sunInPlanet.InverseMatrixTimesVector(fSurfaceMatrix, fSunPlanetVector);
    // Both vectors are negated to point from the planet, to the viewer and to the Sun, and the
    // signs of their z are compared. With w.z = -0.2 and sunInPlanet.z = 0.1 the product is 0.2 *
    // -0.1 = -0.02, the unlit face; zero counts as lit.
    region.fLitSide = (-w.z) * (-sunInPlanet.z) >= 0.0;
    region.fTexture = painter->LoadBandTexture(region.fLitSide ? region.fLitTextureName : region.fDarkTextureName);
    region.fTextured = region.fTexture != nullptr;
  }
  const TRingArc arc = GetBackRingArc(fViewerDistance, fEnlargementFactor);
  DrawRingRegions(*this, region, w, false, arc);
  if (arc.fWholeCircle) {
    ForgetTexture(region);
    return true;
  }
  return false;
}

void TDynamicSaturn::DrawFrontRings(TCartesian const& w) {
  TRingRegion& region = GetSharedRingRegion();
  TakeRegion(*this, region);
  TRingPainter* painter = TRingPainter::Get();
  if (painter != nullptr) {
    if (!IsPrinting(*this) && RingPixelsDrawable(*this) && painter->IsOpenGLActive()) painter->ClearDestinationAlpha();
    // The shadows lie on the globe, so they are painted before the front half of the rings, which
    // has to cover them. When the shader draws them they are left out here, or the globe would be
    // darkened twice.
    if (!painter->ShaderDrawsRingShadows()) DrawRingShadowsOnPlanet(region);
  }
  const TRingArc arc = GetFrontRingArc(fViewerDistance, fEnlargementFactor);
  if (arc.fSegments > 0) DrawRingRegions(*this, region, w, true, arc);
  ForgetTexture(region);
}

void TDynamicSaturn::DrawRingShadowsOnPlanet(TRingRegion& region) {
  TRingPainter* painter = TRingPainter::Get();
  if (painter == nullptr || !painter->IsOpenGLActive() || fStaticPlanet == nullptr) return;
  ConfirmPlanetMatrix(fComputedTime);
  TCartesian s = fSunPlanetVector;
  s.Normalize();
  TPolar poleDirection;
  TTime* time = GetTime();
  fStaticPlanet->GetPoleLocation(poleDirection, time != nullptr ? time->GetDynamicDecimalCenturies() : 0.0);
  poleDirection.radius = 1.0;
  const TCartesian pole(poleDirection);
  TCartesian across;
  // The product is perpendicular to the pole, so it lies in the ring plane, and also to the
  // sunlight. Turned into the body's frame, it is the direction from which the shadow outlines are
  // built.
  across.AssignCrossProduct(s, pole);
  TCartesian start;
  start.InverseMatrixTimesVector(fSurfaceMatrix, across);

  const auto alpha = float(GetRingShadowOpacity(s, pole));
  const double k = fEnlargementFactor;
  TPlanetRingSampler sampler(*this);
  std::vector<TRingShadowPiece> pieces;
  // The B and C bands share an edge and cast adjoining shadows, while the space between
  // kRingBOuter and kRingAInner belongs to no band and stays unshaded.
  const double bands[3][2] = {{kRingAInner, kRingAOuter}, {kRingCOuterBInner, kRingBOuter},
                              {kRingCInner, kRingCOuterBInner}};
  for (const auto& band : bands) {
    TRingShadowPiece piece;
    piece.fAlpha = alpha;
    TRingRegion::MakeRingShadowOnPlanetPolygon(k * band[0], k * band[1], start, sampler, piece.fPoints);
    if (!piece.fPoints.empty()) pieces.push_back(std::move(piece));
  }
  (void)region;
  if (!pieces.empty()) painter->FillShadows(pieces);
}

// Loads the texture on first use and keeps it in fRingTexture. A failed load is tried again at the
// next call, and 0 stands for no texture.
UInt32 TDynamicSaturn::GetShaderRingTextureID() {
  TRingPainter* painter = TRingPainter::Get();
  if (painter == nullptr) return 0;
  if (fRingTexture == nullptr) fRingTexture = painter->LoadShaderRingTexture();
  return fRingTexture != nullptr ? painter->GetTextureID(fRingTexture) : 0;
}
