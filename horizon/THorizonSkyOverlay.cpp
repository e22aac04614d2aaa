#include "horizon/THorizonSkyOverlay.h"

#include <algorithm>

#include "bodies/BodyInfo.h"
#include "bodies/PlanetTypes.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/drawing/TPlanetDrawer.h"
#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/TCartesian.h"
#include "layers/background/TBackgroundLayer.h"
#include "horizon/TBodyHorizon.h"
#include "horizon/THorizonOptions.h"
#include "horizon/TPanoramaList.h"
#include "layers/solar_system/TPlanetLH.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "layers/solar_system/TPlanetLayerDrawingContext.h"
#include "location/TLocation.h"
#include "render/CRGBColor.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"

namespace {

UInt16 Component(double fraction) { return UInt16(std::clamp(fraction, 0.0, 1.0) * 65535.0 + 0.5); }

}  // namespace

CRGBColor THorizonSkyOverlay::CloudTint(const RGBColor& halo) {
  CRGBColor tint;
  tint.red = Component(halo.red / 65535.0 * 1.3 * 1.3);
  tint.green = Component(halo.green / 65535.0 * 1.3);
  tint.blue = Component(halo.blue / 65535.0 * 1.3 * 0.7);
  return tint;
}

double THorizonSkyOverlay::CloudBrightnessOffset(const CRGBColor& tint) {
  const double sum = (tint.red + double(tint.green) + tint.blue) / 65535.0;
  return sum < 2.0 ? std::clamp((2.0 - sum) / 2.0, 0.0, 1.0) : 0.0;
}

bool THorizonSkyOverlay::IsHorizonShown(TScene* scene) {
  THorizonOptions* options = TBodyHorizon::GetHorizonOptions(scene);
  return options != nullptr && options->GetShouldDrawLayer();
}

void THorizonSkyOverlay::DrawClouds(TScene* scene, TBackgroundLayer&) {
  TPanoramaList* clouds = TPanoramaList::GetPanoramaListFromIndex(TPanoramaList::kCloudPanoramas);
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
  auto* background = situation != nullptr ? dynamic_cast<TBackgroundLayer*>(situation->GetBackgroundLayer()) : nullptr;
  THorizonOptions* options = TBodyHorizon::GetHorizonOptions(scene);
  if (gGDI.GetOpenGLDrawer() == nullptr || clouds == nullptr || clouds->GetCount() == 0 || location == nullptr ||
      !location->HasAtmosphere() || background == nullptr || options == nullptr)
    return;
  const TCartesian offset(0.0, 0.0, -location->GetElevation() / kMetresPerAU);
  const CRGBColor tint = CloudTint(background->GetHaloColour());
  long reference = -1;
  if (!clouds->GetPanoramaReferenceFromName(options->GetCloudPanoramaName(), reference)) reference = -1;
  FRect extent;
  scene->GetFExtent(extent);
  clouds->PlotImage(reference, scene, extent, CloudBrightnessOffset(tint),
                    options->GetBrightness() * options->GetLayerOnFadeLevel(), &offset, &tint, true, false);
}

void THorizonSkyOverlay::DrawSunHalo(TScene* scene) {
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  TDynamicPlanet* sun = situation != nullptr ? situation->FindPlanet(kSunID) : nullptr;
  auto* planets = situation != nullptr ? dynamic_cast<TPlanetLayer*>(situation->FindLayer(kPlanetLayerID)) : nullptr;
  if (sun == nullptr || planets == nullptr) return;
  TPlanetLayerDrawingContext context(*planets, TPlanetLH::sSingleInstance, nullptr, nullptr);
  TPlanetDrawer::DrawSunHalo(*sun, *scene, context, true);
}
