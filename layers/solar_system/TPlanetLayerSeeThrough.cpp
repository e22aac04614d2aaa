// The body the observer stands on, drawn before the layers over the horizon when the
// horizon is see-through, so that its ground shows through the horizon's additive fill.

#include <algorithm>
#include <memory>

#include "bodies/TDynamicPlanet.h"
#include "document/TSituation.h"
#include "layers/TChunkedLayer.h"
#include "layers/solar_system/TBodyOrbits.h"
#include "layers/solar_system/TOrbitView.h"
#include "layers/solar_system/TPlanetBodyPainter.h"
#include "layers/solar_system/TPlanetLH.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "render/TSceneServices.h"
#include "render/TSkyDrawingServices.h"

namespace {

constexpr SInt16 kSeeThroughTranslucency = 2;
constexpr double kFactoryHorizonThreshold = 0.0018;  // the handler's default, radius over height

}  // namespace

// Works only on a frame whose draw list is already built, and takes the found body out of that
// list at the end, so it has to run before the layer's own pass over the same list.
void TPlanetLayer::DrawSeeThroughHorizon(TScene* scene, const QDRect&, unsigned char) {
  if (fDrawList == nullptr || fSituation == nullptr) return;
  bool planetsOn = false, horizonOn = false, labelsOn = false;
  SInt16 translucency = 0;
  if (!fSituation->GetHorizonOptions(planetsOn, horizonOn, labelsOn, translucency) ||
      translucency != kSeeThroughTranslucency)
    return;
  const double threshold = fPlanetHandler != nullptr ? fPlanetHandler->fSurfaceAngularSize : kFactoryHorizonThreshold;
  // The search result below is an iterator into this vector and is used until the final erase, so
  // nothing in between may add or remove entries.
  std::vector<TPlanetToDraw>& entries = fDrawList->Entries();
  const auto home = std::find_if(entries.begin(), entries.end(), [threshold](TPlanetToDraw const& entry) {
    return entry.fPlanet != nullptr && entry.fPlanet->CanDrawHorizon(threshold);
  });
  if (home == entries.end()) return;

  TPlanetScene* planetScene = fPlanetScene != nullptr ? fPlanetScene : TSkyDrawingServices::Get().GetPlanetScene(scene);
  TDynamicPlanet& body = *home->fPlanet;
  fScene = scene;
  // Declared out here because the raw view pointer, the orbits and the painter use these objects
  // after the projector block has closed.
  std::unique_ptr<TProjectorOrbitView> projectorView, localView;
  TOrbitView* view = fOrbitView;
  if (TProjector* projector = TChunkedLayer::GetSceneProjector(scene)) {
    FRect extent;
    TSceneServices::Get().GetFExtent(scene, extent);
    // The layer's own view is preferred and a temporary one is made only when it is null; the
    // local horizon view is built here whenever there is a projector.
    if (view == nullptr) {
      projectorView = std::make_unique<TProjectorOrbitView>(projector, extent);
      view = projectorView.get();
    }
    localView = std::make_unique<TProjectorOrbitView>(projector, extent, kLocalCoordinates);
  }
  std::unique_ptr<TBodyOrbits> orbits;
  if (view != nullptr)
    orbits = std::make_unique<TBodyOrbits>(*this, *view, TSkyDrawingServices::Get().CurrentlyDrawingOverWhiteSky(scene),
                                           TSceneServices::Get().GetScale(scene));
  // The child orbits are drawn in two passes, 1 before the body and 2 after it, so the body is
  // painted between them. Setup comes before both passes and disposal after both.
  if (orbits != nullptr) {
    orbits->SetupChildrenOrbits(body);
    orbits->DrawChildrenOrbits(body, 1);
  }
  if (planetScene != nullptr) {
    TPlanetBodyPainter& painter = TPlanetBodyPainter::Get();
    painter.BeginFrame(*this, scene, *planetScene, view, localView.get());
    // The trail depends only on its own flag, so it is drawn even when the body itself is not
    // shown, and it comes first so that the body is painted over it.
    if (home->fHasTrail) painter.DrawPath(body, *planetScene);
    const PlanetType type = body.GetPlanetType();
    if (home->fShown && GetShouldDrawLayer(type)) {
      painter.DrawPlanet(body, scene, *planetScene, *home, GetMagnitudeOffset(type));
      OfferCloseSelection(*home, scene);
    }
    painter.EndFrame(*this);
  }
  if (orbits != nullptr) {
    orbits->DrawChildrenOrbits(body, 2);
    orbits->DisposeChildrenOrbits(body);
  }
  // Drawn once: the layer's own pass no longer sees it (its child orbits stay drawn: it
  // still counts as a drawn body).
  entries.erase(home);
}
