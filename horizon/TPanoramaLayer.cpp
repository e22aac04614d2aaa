/*
 * Decides whether a situation's panorama shows and draws it with a brightness offset worked out
 * from the sky and the zoom. DrawLayer sets the context, asks ShouldDisplay, then turns the
 * panorama name in the options into a reference in the handler's list and has the list plot it.
 * The sky-light level and the field of view are used twice: as hard limits in ShouldDisplay and as
 * gradual terms in PlotOffset.
 */
#include "horizon/TPanoramaLayer.h"

#include "layers/background/TBackgroundLayer.h"

#include <algorithm>

#include "document/TSituation.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TTimer.h"
#include "layers/background/TBackgroundLayer.h"
#include "horizon/TPanoramaLH.h"
#include "horizon/TPanoramaList.h"
#include "horizon/TPanoramaOptions.h"
#include "location/TLocation.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"

namespace {

constexpr double kTwentyDegrees = 0.3490658503988659;
constexpr double kLightYearsPerAU = 1.581284301127236e-5;

}  // namespace

// With a handler of another class the cast gives null, and DrawLayer then finds no list and draws
// nothing.
TPanoramaLayer::TPanoramaLayer(TSituation* situation, TLayerHandler* handler)
    : TLayer(situation, handler), fPanoramaHandler(dynamic_cast<TPanoramaLH*>(handler)) {
  LStr255 name;
  if (handler != nullptr) handler->GetLayerName(name);
  UFileUtilities::StripDelimitersAndSpaces(name);
  fOptions = new TPanoramaOptions(handler != nullptr ? handler->GetHandlerID() : 0, name);
}

TPanoramaLayer::~TPanoramaLayer() = default;

// The static cast relies on fOptions holding a TPanoramaOptions, as the constructor stores; a
// replacement set must be of that class too.
TPanoramaOptions* TPanoramaLayer::GetPanoramaOptions() const { return static_cast<TPanoramaOptions*>(fOptions); }

double TPanoramaLayer::PlotOffset(double level, double brightnessOffset, bool fadeWhenZoomed, double fieldOfView,
                                  double fadeFieldOfView, double panoramaBrightness) {
  const double x = std::clamp(level / 100.0 - 1.0, 0.0, 5.0);
  // Level 100 gives x = 0 and takes off 1.0, level 350 gives 2.5 and takes off 0.5, and level 600
  // or more takes off nothing.
  double offset = brightnessOffset - (1.0 - x / 5.0);
  if (fadeWhenZoomed) {
    // With a 10 degree view and a 0.2 degree fade field, y = 10 / 19.8, about 0.51; squared and
    // times 0.9, that lowers the offset by about 0.23 of the panorama's brightness. Squaring makes
    // the dimming start gently.
    const double y = std::clamp((kTwentyDegrees - fieldOfView) / (kTwentyDegrees - fadeFieldOfView), 0.0, 1.0);
    offset += -0.9 * panoramaBrightness * y * y;
  }
  return offset;
}

double TPanoramaLayer::SkyLightLevel(TSituation* situation) {
  auto* background = situation != nullptr ? dynamic_cast<TBackgroundLayer*>(situation->GetBackgroundLayer()) : nullptr;
  return background != nullptr ? double(background->GetSkyMagnitude()) : 0.0;
}

bool TPanoramaLayer::ShouldDisplay(unsigned char flag) {
  if (!TLayer::ShouldDisplay(flag)) return false;
  TSituation* situation = GetSituation();
  // A situation without a background has level 0, so it stops here as well.
  if (SkyLightLevel(situation) <= 100.0) return false;
  TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
  // The distance is converted from AU to light years (63241 AU is about 1) before it is compared.
  // A distance equal to the limit already hides the layer.
  if (location != nullptr &&
      !(location->GetDistanceFromSun() * kLightYearsPerAU < TProduct::GetProduct(true)->Get3DGalaxyDataFullBrightnessDistance()))
    return false;
  TPanoramaOptions* options = GetPanoramaOptions();
  TScene* scene = GetScene();
  if (options != nullptr && options->fFadeWhenZoomed && scene != nullptr && scene->GetProjector() != nullptr) {
    // The options keep the fade field in degrees while the projector's width is compared in
    // radians. With a fade field of 0.2, a view 0.2 degrees wide or narrower hides the panorama.
    double width = 0.0, height = 0.0;
    scene->GetProjector()->GetFieldOfView(width, height, true);
    if (!(options->fFadeFieldOfView * kRadiansPerDegree < width)) return false;
  }
  return true;
}

void TPanoramaLayer::DrawLayer(TScene* scene, const VRect& frame, unsigned char flag) {
  // Set before the display test, because ShouldDisplay reaches the projector through GetScene.
  SetContext(scene, flag);
  if (!ShouldDisplay(flag)) return;
  const double started = TTimer::Seconds();
  TPanoramaList* list = fPanoramaHandler != nullptr ? fPanoramaHandler->GetList() : nullptr;
  TPanoramaOptions* options = GetPanoramaOptions();
  if (list == nullptr || options == nullptr) return;
  // A name that matches nothing leaves -1, which the list reads as its first panorama, so the
  // brightness and the image below still belong to the same one.
  long reference = -1;
  list->GetPanoramaReferenceFromName(options->fPanoramaName, reference);
  double width = 0.0, height = 0.0;
  if (scene->GetProjector() != nullptr) scene->GetProjector()->GetFieldOfView(width, height, true);
  const double offset = PlotOffset(SkyLightLevel(GetSituation()), options->fBrightnessOffset, options->fFadeWhenZoomed,
                                   width, options->fFadeFieldOfView * kRadiansPerDegree,
                                   list->GetPanoramaPlottingBrightness(reference));
  const double factor = options->GetBrightness() * options->GetLayerOnFadeLevel();
  list->PlotImage(reference, scene, FRect(frame), offset, factor, nullptr, nullptr, false, false);
  // Milliseconds; the early returns above leave the previous value in place.
  fTime = (TTimer::Seconds() - started) * 1000.0;
}

// The developer's debug floater comes with the layer framework's debug window.
void TPanoramaLayer::DrawDebugTitle() {}
