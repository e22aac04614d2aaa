/*
 * Selects the orbits of a body's children that are worth drawing and draws them in two halves
 * around the body. SetupChildrenOrbits fills fDrawers through BuildOrbit, DrawChildrenOrbits looks
 * the drawers up again, and DisposeChildrenOrbits erases them. Setup must come before drawing,
 * since a child without a drawer is skipped. Space missions get no drawer and go to DrawTrajectory
 * instead.
 */
#include "layers/solar_system/TBodyOrbits.h"

#include <algorithm>
#include <cmath>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TDynamicXYZPlanet.h"
#include "bodies/TPlanetSituation.h"
#include "layers/solar_system/TOrbitDrawer.h"
#include "layers/solar_system/TOrbitView.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "layers/solar_system/TPlanetOptions.h"

namespace {

// Mean elements are refreshed when they are older than this (years).
constexpr double kElementRefreshYears = 1.0;

std::vector<TDynamicPlanet*> ChildrenOf(TDynamicPlanet& body) {
  std::vector<TDynamicPlanet*> children;
  for (TFamilyObject* object : body.GetChildren())
    if (auto* child = dynamic_cast<TDynamicPlanet*>(object)) children.push_back(child);
  return children;
}

}  // namespace

TBodyOrbits::TBodyOrbits(TPlanetLayer& layer, TOrbitView& view, bool overWhiteSky, double pixelScale)
    : fLayer(layer), fView(view), fOverWhiteSky(overWhiteSky), fPixelScale(pixelScale) {}

// Defined here because the header only declares TOrbitDrawer, and unique_ptr needs the complete
// type to delete it.
TBodyOrbits::~TBodyOrbits() = default;

bool TBodyOrbits::OrbitWillDraw(TPlanetLayer& layer, TDynamicPlanet& body) {
  if (!layer.GetShouldDrawLayer(body.GetPlanetType())) return false;
  return body.fOrbit.GetBoolean() || body.fOrbit.GetFadeLevel() > 0.0;
}

void TBodyOrbits::FillOrbitBitArray(TPlanetLayer& layer, TDynamicPlanet& body, std::vector<unsigned char>& array) {
  for (TDynamicPlanet* child : ChildrenOf(body)) {
    // The index marked is the parent's, not the child's. An index beyond the array is ignored, and
    // the descent goes on below a child whose own orbit is hidden.
    const auto index = static_cast<std::size_t>(body.GetPlanetIndex());
    if (OrbitWillDraw(layer, *child) && index < array.size()) array[index] = 1;
    if (child->HasChildren()) FillOrbitBitArray(layer, *child, array);
  }
}

TOrbitDrawer* TBodyOrbits::GetDrawer(TDynamicPlanet& body) const {
  auto found = fDrawers.find(&body);
  return found != fDrawers.end() ? found->second.get() : nullptr;
}

void TBodyOrbits::SetupChildrenOrbits(TDynamicPlanet& body) {
  for (TDynamicPlanet* child : ChildrenOf(body))
    if (OrbitWillDraw(fLayer, *child)) BuildOrbit(*child);
}

TOrbitDrawer* TBodyOrbits::BuildOrbit(TDynamicPlanet& body) {
  // The old drawer goes first, so every early return below leaves the body without one.
  fDrawers.erase(&body);
  if (body.fPlanetSituation == nullptr) return nullptr;
  if (dynamic_cast<TDynamicXYZPlanet*>(&body) != nullptr) return nullptr;  // drawn from its samples
  body.ConfirmMeanElements(kElementRefreshYears, body.fComputedTime);

  // The nearest ancestor computed in this frame stands for the focus.
  const SInt32 stamp = body.fPlanetSituation->GetComputationStamp();
  // Climbs until an ancestor carries this frame's stamp, because the distance and vector read from
  // it below must belong to this frame.
  TDynamicPlanet* reference = body.GetParentPlanet();
  while (reference != nullptr && reference->fViewerStamp != stamp) reference = reference->GetParentPlanet();
  if (reference == nullptr) return nullptr;

  const double e = body.fMeanElements.fEccentricity;
  // A point on an ellipse is at most a(1 + e) from the focus, which is less than 2a, so twice the
  // semi-major axis bounds the orbit.
  const double size = e <= TOrbitDrawer::kOpenEccentricity ? 2.0 * body.fMeanElements.fSemiMajorAxis
                                                            : TOrbitDrawer::kOpenReach;
  const double ppr = fView.GetPixelsPerRadian();
  // Distance to the nearest point the orbit could reach. With size 2, distance 10 and 1000 pixels
  // per radian, dd is 8 and pix is 250: enough for markers, but under 500, so the position is
  // tested too. At zero or below, the viewer may be within the orbit's reach, and no test can
  // reject it.
  const double dd = reference->GetViewerDistance() - size;
  double pix = 0.0;
  if (dd <= 0.0) {
    pix = 2.0 * fView.GetSkyRadiusPixels();
  } else {
    pix = ppr * size / dd;
    if (pix < kFewestPixels) return nullptr;
    if (pix < 0.5 * ppr) {
      // A small orbit must touch the view.
      FPoint centre;
      const TCartesian& v = reference->GetViewerPlanetVectorCached();
      const double length = v.GetLength();
      // The negated comparison also rejects a NaN length, and a zero one before it is divided by.
      if (!(length > 0.0) || !fView.CoordSphere2Window(TCartesian(v.x / length, v.y / length, v.z / length), centre))
        return nullptr;
      // Compares a square of this half-width around the focus with the view's extent.
      const float reach = static_cast<float>(std::trunc(pix));
      const FRect extent = fView.GetExtent();
      if (centre.h + reach < extent.left || centre.h - reach > extent.right || centre.v + reach < extent.top ||
          centre.v - reach > extent.bottom)
        return nullptr;
    }
  }
  const auto symbolSize = static_cast<SInt32>(kSymbolSize * fPixelScale);
  auto drawer = std::make_unique<TOrbitDrawer>(TOrbitDrawer::OrbitOf(body, fOverWhiteSky), fView,
                                               fLayer.GetPlanetOptions(), pix >= kMarkerPixels, symbolSize,
                                               fOverWhiteSky, body.fOrbit.GetFadeLevel());
  // Taken before the move empties the pointer. The map owns the drawer, so the result is valid
  // only until the body's entry is erased or rebuilt.
  TOrbitDrawer* made = drawer.get();
  fDrawers[&body] = std::move(drawer);
  return made;
}

void TBodyOrbits::DrawChildrenOrbits(TDynamicPlanet& body, int half) {
  for (TDynamicPlanet* child : ChildrenOf(body)) {
    if (auto* mission = dynamic_cast<TDynamicXYZPlanet*>(child)) {
      // A trajectory is not split in halves; it is drawn whole in the second pass, so that it is
      // not drawn in both.
      if (half == 2 && OrbitWillDraw(fLayer, *mission)) DrawTrajectory(*mission);
      continue;
    }
    if (TOrbitDrawer* drawer = GetDrawer(*child); drawer != nullptr && OrbitWillDraw(fLayer, *child))
      drawer->DrawHalf(half);
  }
}

void TBodyOrbits::DisposeChildrenOrbits(TDynamicPlanet& body) {
  for (TDynamicPlanet* child : ChildrenOf(body)) fDrawers.erase(child);
}
