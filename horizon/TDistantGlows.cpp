/*
 * Draws the glow of distant light sources along the horizon by plotting one shared dome panorama
 * once for each source that is on or still fading. MakeLightDomes has to run first; without its
 * list the drawing returns 0. Drawing is limited to an observer on the Earth, not inside it, at 0
 * to below 1800 m and under a dark enough sky. Height, source intensity and sky darkness multiply
 * into the brightness offset, while the two switches' fades form the alpha.
 */
#include "horizon/TDistantGlows.h"

#include <algorithm>
#include <cmath>

#include "document/TSituation.h"
#include "bodies/PlanetTypes.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "layers/background/TBackgroundLH.h"
#include "layers/background/TBackgroundLayer.h"
#include "layers/background/TBackgroundOptions.h"
#include "layers/background/TDistantLightPollutionSource.h"
#include "horizon/TPanorama.h"
#include "horizon/TPanoramaList.h"
#include "location/TLocation.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"

namespace {

TPanoramaList* sLightDomes = nullptr;  // lives until the process ends, like the horizon's lists

}  // namespace

TPanoramaList* TDistantGlows::GetLightDomes() { return sLightDomes; }

void TDistantGlows::MakeLightDomes() {
  // Deleting the old list first lets a repeated call replace it without a leak.
  delete sLightDomes;
  sLightDomes = new TPanoramaList(LStr255(kDistantSourceKeyStrings, 9));
}

void TDistantGlows::DisposeLightDomes() {
  delete sLightDomes;
  sLightDomes = nullptr;
}

// Full up to 300 m, then falling linearly to 0 at 1800 m; 1050 m gives 0.5.
double TDistantGlows::HeightFactor(double e) { return e <= 300.0 ? 1.0 : std::clamp((1800.0 - e) / 1500.0, 0.0, 1.0); }

// The fourth root makes the glow fade quickly as the sky brightens: a blue of 0.0625 already
// halves it. Negative input is raised to 0, since pow would give NaN.
double TDistantGlows::DarknessFactor(double haloBlue) {
  return std::clamp(1.0 - std::pow(std::max(haloBlue, 0.0), 0.25), 0.0, 1.0);
}

// Runs from -1 for no glow to 0 for full glow; 1050 m, intensity 1 and blue 0.0625 give 0.25 - 1 =
// -0.75.
double TDistantGlows::BrightnessOffset(double e, double intensity, double haloBlue) {
  return HeightFactor(e) * std::clamp(intensity, 0.0, 1.0) * DarknessFactor(haloBlue) - 1.0;
}

int TDistantGlows::DrawDistantLightPollution(TScene* scene) {
  if (scene == nullptr || gGDI.GetOpenGLDrawer() == nullptr || TBackgroundLH::sSingleInstance == nullptr) return 0;
  TSituation* situation = scene->GetSituation();
  TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
  auto* background = situation != nullptr ? dynamic_cast<TBackgroundLayer*>(situation->GetBackgroundLayer()) : nullptr;
  if (location == nullptr || background == nullptr || !location->IsEarth() || location->InsidePlanet()) return 0;
  TBackgroundOptions* options = background->GetBackgroundOptions();
  if (options == nullptr ||
      !(options->fDistantLightPollution.GetBoolean() || options->fDistantLightPollution.GetFadeLevel() > 0.0))
    return 0;
  const double e = location->GetElevation();
  if (e < 0.0 || e >= 1800.0) return 0;
  const RGBColor& halo = background->GetHaloColour();
  // The limit applies to the sum of the three channels, so a grey halo of 0.4 each is already too
  // bright.
  if ((halo.red + halo.green + double(halo.blue)) / 65535.0 >= 1.2) return 0;
  TPanoramaList* domes = sLightDomes;
  if (domes == nullptr || domes->GetCount() == 0) return 0;
  long reference = -1;
  domes->GetPanoramaReferenceFromName(LStr255(kDistantSourceKeyStrings, 8), reference);
  TPanorama* dome = domes->GetPanoramaFromReference(reference);
  const TCartesian offset(0.0, 0.0, -e / kMetresPerAU);
  FRect extent;
  scene->GetFExtent(extent);
  int drawn = 0;
  for (const auto& source : TBackgroundLH::sSingleInstance->GetDistantSources()) {
    if (!(source->fSwitch.GetBoolean() || source->fSwitch.GetFadeLevel() > 0.0)) continue;
    // The same dome is moved for each source, so its centre must be set before each plot.
    dome->SetImageCentreRA(source->fDirection * kDegreesPerRadian);
    const double alpha = source->fSwitch.GetFadeLevel() * options->fDistantLightPollution.GetFadeLevel();
    if (dome->PlotImage(scene, extent, BrightnessOffset(e, source->fIntensity, halo.blue / 65535.0), alpha,
                        domes->GetListName(), &offset, nullptr, true, false))
      ++drawn;
  }
  return drawn;
}
