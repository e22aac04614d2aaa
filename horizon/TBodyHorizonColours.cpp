// The colours of the ground and the tint of the horizon panorama.
#include <algorithm>

#include "bodies/PlanetTypes.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "document/TSituation.h"
#include "layers/background/TBackgroundLayer.h"
#include "horizon/TBodyHorizon.h"
#include "horizon/THorizonOptions.h"
#include "horizon/TPanorama.h"
#include "horizon/TPanoramaList.h"
#include "layers/solar_system/TPlanetLH.h"
#include "location/TLocation.h"
#include "render/CRGBColor.h"
#include "render/TOpenGLColour.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"

// Starts from the Earth's green and replaces it only for another body that has a static planet, so
// a body without one keeps the green.
RGBColor TBodyHorizon::DayGroundColour(TDynamicPlanet& body) {
  RGBColor day{kEarthHorizonColour.red, kEarthHorizonColour.green, kEarthHorizonColour.blue};
  if (body.GetPlanetID() != kEarthID && body.GetStaticPlanet() != nullptr) day = body.GetStaticPlanet()->fColour;
  return day;
}

TOpenGLColour TBodyHorizon::OutlineColour(TDynamicPlanet& body, TScene* scene, bool whiteSky) {
  CRGBColor colour;
  // The night, white-sky or print answer is ignored here, because only the channels matter.
  SetHorizonColour(body, scene, colour);
  const double factor = whiteSky ? 0.3 : 3.0;
  // Each channel is capped before it is scaled, so the outline stays dim whatever the ground
  // colour: a bright ground gives at most 0.27, 0.18 and 0.3, or 0.027, 0.018 and 0.03 over a
  // white sky.
  return TOpenGLColour(float(std::min(0.09, colour.red / 65535.0) * factor),
                       float(std::min(0.06, colour.green / 65535.0) * factor),
                       float(std::min(0.1, colour.blue / 65535.0) * factor), 1.0f);
}

// The order of the tests sets the priority: printing wins over a white sky, and both win over
// night and day. Without a scene the Sun alone decides.
bool TBodyHorizon::SetHorizonColour(TDynamicPlanet& body, TScene* scene, CRGBColor& outColour) {
  outColour = CRGBColor(0, 0, 0);
  if (scene != nullptr && scene->IsPrinting()) {
    outColour = CRGBColor(50000, 50000, 50000);
    return true;
  }
  if (scene != nullptr && scene->CurrentlyDrawingOverWhiteSky()) {
    outColour = CRGBColor(32768, 32768, 32768);
    return true;
  }
  bool night = IsDark(body);
  if (scene != nullptr && scene->GetSituation() != nullptr) {
    if (auto* background = dynamic_cast<TBackgroundLayer*>(scene->GetSituation()->GetBackgroundLayer())) {
      bool on = true;
      double fade = 1.0;
      background->GetDaylight(on, fade);
      // Daylight switched off in the background layer gives the night ground even with the Sun up.
      if (!on) night = true;
    }
  }
  const bool earth = body.GetPlanetID() == kEarthID;
  if (night) {
    outColour = earth ? kEarthHorizonNight : kAlienHorizonsNight;
    return true;
  }
  outColour = kEarthHorizonColour;
  if (!earth && body.GetStaticPlanet() != nullptr) {
    const RGBColor& c = body.GetStaticPlanet()->fColour;
    outColour = CRGBColor(c.red, c.green, c.blue);
  }
  return false;
}

bool TBodyHorizon::DrawPanoramicHorizon(TDynamicPlanet& body, TScene* scene, bool translucent) {
  if (gGDI.GetOpenGLDrawer() == nullptr || scene == nullptr) return false;
  TPlanetLH* handler = TPlanetLH::sSingleInstance;
  CRGBColor tint(65535, 65535, 65535);
  const PlanetID id = body.GetPlanetID();
  // Without a handler the tint is applied as if its switch were on. With the switch off the tint
  // starts from plain white.
  if (handler == nullptr || handler->fTintPanoramaWithSky) {
    if (id == kEarthID || id == 6) {
      if (auto* background = dynamic_cast<TBackgroundLayer*>(scene->GetSituation()->GetBackgroundLayer())) {
        const RGBColor& sky = background->GetSkyColour();
        tint = CRGBColor(sky.red, sky.green, sky.blue);
      }
    } else if (IsDark(body)) {
      tint = CRGBColor(0, 0, 0);
    }
  }
  tint.MultByFactor(1.7);
  // The floor keeps a bluish tint on the panorama when the sky is black: at 0.5 the channels
  // cannot fall below 12000, 10500 and 21000.
  const double floor = handler != nullptr ? handler->fPanoramaBrightness : 0.5;
  tint.red = UInt16(std::max<double>(tint.red, floor * 16000 + 4000));
  tint.green = UInt16(std::max<double>(tint.green, floor * 14000 + 3500));
  tint.blue = UInt16(std::max<double>(tint.blue, floor * 28000 + 7000));

  TLocation* location = scene->GetSituation()->GetLocation();
  const bool onBody = location != nullptr && location->GetLocationKind() == kPlanetLocationKind;
  // The panorama is lowered by the observer's elevation, converted from metres to AU; a location
  // of another kind leaves it in place.
  const TCartesian offset(0.0, 0.0, onBody ? -location->GetElevation() * kAUPerMetre : 0.0);
  FRect extent;
  scene->GetFExtent(extent);
  long reference = -1;
  if (!SelectPanoramicHorizon(body, scene, reference)) return false;
  TPanoramaList* list = TPanoramaList::GetPanoramaListFromIndex(TPanoramaList::kHorizonPanoramas);
  THorizonOptions* options = GetHorizonOptions(scene);
  if (list == nullptr || options == nullptr) return false;
  const double factor = options->GetBrightness() * options->GetLayerOnFadeLevel();
  const bool plotted =
      list->PlotImage(reference, scene, extent, 0.0, factor, &offset, &tint, translucent, true, !translucent);
  // Quads are counted only after a successful plot, at four vertices each.
  if (plotted)
    if (TPanorama* panorama = list->GetPanoramaFromReference(reference)) sLastVertices += 4 * panorama->fLastQuads;
  return plotted;
}
