/*
 * Answers the questions a body asks while it is being drawn, and does some of the drawing that
 * needs more than the body knows: shadow labels, single names, trails, surface outlines and
 * flares. The answers are read at the time of the call from the layer's option sets, the handler's
 * preferences, the situation's other layers and the scene services, so a changed option counts
 * from the next question on. Where a source may be absent, the method gives a fixed answer or the
 * one of the base class TPlanetDrawingContext. The layer is held by reference and must outlive the
 * context.
 */
#include "layers/solar_system/TPlanetLayerDrawingContext.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TPlanetServices.h"
#include "bodies/TStaticPlanet.h"
#include "document/TSituation.h"
#include "layers/TBackgroundLayerInterface.h"
#include "layers/TLHList.h"
#include "layers/TMagnitudeLimitSource.h"
#include "layers/TSkyLimitSource.h"
#include "layers/solar_system/TAsteroidOptions.h"
#include "layers/solar_system/TCometOptions.h"
#include "layers/solar_system/TFeatureOutlinesDelegate.h"
#include "layers/solar_system/TPlanetColours.h"
#include "layers/solar_system/TPlanetLH.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "layers/solar_system/TPlanetOptions.h"
#include "location/TPlanetLocation.h"
#include "layers/solar_system/TPlanetPath.h"
#include "layers/solar_system/TSatelliteOptions.h"
#include "layers/solar_system/TSpaceMissionOptions.h"
#include "layers/solar_system/TSurfaceFeatureOutlinesDrawer.h"
#include "projection/TLabelServices.h"
#include "render/CRGBColor.h"
#include "render/TFontFace.h"
#include "render/TOpenGLColour.h"
#include "selection/TSelection.h"
#include "render/TOpenGLDrawer.h"
#include "render/TSceneServices.h"
#include "render/TSkyDrawingServices.h"
#include "time/TFlowingTime.h"

// The handler may be null, as the getters that read it test it first. Without a view, DrawTrail
// draws nothing for the kind of trail that would use it.
TPlanetLayerDrawingContext::TPlanetLayerDrawingContext(TPlanetLayer& layer, TPlanetLH* handler, TOrbitView* view,
                                                       TOrbitView* localView)
    : fLayer(layer), fHandler(handler), fView(view), fLocalView(localView) {}

// Planets, moons, the Sun and any type without a case of its own share the planet options. The
// result can be null when the layer holds no set of that kind, so callers test it.
TLabelOptions* TPlanetLayerDrawingContext::OptionsOf(PlanetType type) const {
  switch (type) {
    case kCometType: return fLayer.GetCometOptions();
    case kAsteroidType: return fLayer.GetAsteroidOptions();
    case kSatelliteType: return fLayer.GetSatelliteOptions();
    case kSpaceMissionType: return fLayer.GetSpaceMissionOptions();
    default: return fLayer.GetPlanetOptions();
  }
}

SInt32 TPlanetLayerDrawingContext::GetLimitingMagnitude() {
  return TSkyLimitSource::Get().GetSkyLimitingMagnitude(fLayer.GetSituation());
}

// Three sources are tried in order: the star layer's options, so that bodies and stars fade out at
// the same limit, then the planet scene's default, then the base class.
SInt32 TPlanetLayerDrawingContext::GetDimmestMagnitude() {
  TScene* scene = fLayer.GetScene();
  if (TSituation* situation = fLayer.GetSituation()) {
    TLayer* stars = situation->FindLayer(kStarLayerID);
    // The cast gives null when the star layer's options offer no magnitude limit, and the search
    // then goes on to the planet scene below.
    if (auto* source = stars != nullptr ? dynamic_cast<TMagnitudeLimitSource*>(stars->GetOptions()) : nullptr) {
      short viewDefault = 0, lower = 0;
      // Only the returned limit is used; the other two variables are there because the call asks
      // for them.
      return source->GetDimmest(scene, viewDefault, lower);
    }
  }
  if (TPlanetScene* planetScene = scene != nullptr ? TSkyDrawingServices::Get().GetPlanetScene(scene) : nullptr)
    return planetScene->GetDefaultLimitingMagnitude();
  return TPlanetDrawingContext::GetDimmestMagnitude();
}

// The sky background's colour this frame, which a body's dot takes on under a bright sky.
RGBColor TPlanetLayerDrawingContext::GetSkyColour() {
  TScene* scene = fLayer.GetScene();
  // The colour is asked at one default point and not at the body's place, so a sky that varies
  // across the view still gives a single colour here.
  return scene != nullptr ? TSceneServices::Get().GetSkyColour(scene, FPoint{}) : TPlanetDrawingContext::GetSkyColour();
}

bool TPlanetLayerDrawingContext::NeedColourSkyDrawn() {
  TSituation* situation = fLayer.GetSituation();
  auto* background =
      situation != nullptr ? dynamic_cast<TBackgroundLayerInterface*>(situation->GetBackgroundLayer()) : nullptr;
  // A missing background, or one that does not implement the interface, counts as no;
  // GetDaylightShown answers yes in the same case.
  return background != nullptr && background->NeedColourSkyDrawn();
}

bool TPlanetLayerDrawingContext::GetDaylightShown() {
  TSituation* situation = fLayer.GetSituation();
  auto* background =
      situation != nullptr ? dynamic_cast<TBackgroundLayerInterface*>(situation->GetBackgroundLayer()) : nullptr;
  if (background == nullptr) return true;
  bool on = false;
  double fade = 0.0;
  background->GetDaylight(on, fade);
  // Daylight that is switched off but still fading counts as shown: off with a fade of 0.3 gives
  // true, off with 0.0 gives false.
  return on || fade > 0.0;
}

// The fade level of the kind's layer switch, held between 0 and 1, so a level of 1.2 gives 1.0. A
// kind without options is drawn fully opaque.
double TPlanetLayerDrawingContext::GetOpacity(PlanetType type) {
  const TLabelOptions* options = OptionsOf(type);
  return options != nullptr ? std::clamp(options->GetLayerOnFadeLevel(), 0.0, 1.0) : 1.0;
}

// The satellite options decide for the situation's present Julian date. If the options, the
// situation or its time is missing, the satellite is drawn rather than dropped.
bool TPlanetLayerDrawingContext::ShouldDrawSatellite(TDynamicPlanet& body) {
  const TSatelliteOptions* options = fLayer.GetSatelliteOptions();
  TSituation* situation = fLayer.GetSituation();
  if (options == nullptr || situation == nullptr || situation->GetTime() == nullptr) return true;
  return options->ShouldDrawSatellite(body, situation->GetTime()->GetJulianDate());
}

SInt32 TPlanetLayerDrawingContext::GetMagnitudeOffset(PlanetType type) { return fLayer.GetMagnitudeOffset(type); }

bool TPlanetLayerDrawingContext::GetDimMinorMoons() { return fLayer.GetDimMinorMoons(); }

// The scene handed in is not used; the print information comes from the layer's own scene. The
// colour is wrapped in a local object, which is lent for this call only.
double TPlanetLayerDrawingContext::Magnitude2PixelDiameter(TPlanetScene*, RGBColor const& colour, double magnitude,
                                                           double dimmest, PlanetType type) {
  const TOpenGLColour dot(&colour);
  // Printed at the printer's scale, as the stars are.
  return TPlanetColours::Current().Magnitude2PixelDiameter(TSkyDrawingServices::Get().GetPrintInfo(GetScene()), &dot,
                                                           magnitude, dimmest, type);
}

// The switch that turns colours off wins over the saturation: a saturation of 0.8 gives 0.0 while
// it is set and 0.8 otherwise.
double TPlanetLayerDrawingContext::GetColourStrength() {
  const TPlanetColours& colours = TPlanetColours::Current();
  return colours.fColoursOff ? 0.0 : std::clamp(colours.fColourSaturation, 0.0, 1.0);
}

double TPlanetLayerDrawingContext::GetHorizonThreshold() {
  return fHandler != nullptr ? fHandler->fSurfaceAngularSize : TPlanetDrawingContext::GetHorizonThreshold();
}

double TPlanetLayerDrawingContext::GetTextureThreshold() {
  return fHandler != nullptr ? fHandler->fFancyAngularSize : TPlanetDrawingContext::GetTextureThreshold();
}

// The chosen flare style counts only while the lens flare is on; with it off the mode is 1,
// whatever style is stored.
SInt32 TPlanetLayerDrawingContext::GetHaloMode() {
  if (fHandler == nullptr) return TPlanetDrawingContext::GetHaloMode();
  return fHandler->fLensFlare ? fHandler->fLensFlareStyle : 1;
}

bool TPlanetLayerDrawingContext::GetCometTails() {
  const TCometOptions* comets = fLayer.GetCometOptions();
  return comets != nullptr ? comets->fShowTails : TPlanetDrawingContext::GetCometTails();
}

SInt32 TPlanetLayerDrawingContext::GetCometTailBrightness() {
  const TCometOptions* comets = fLayer.GetCometOptions();
  return comets != nullptr ? comets->fTailBrightness : TPlanetDrawingContext::GetCometTailBrightness();
}

bool TPlanetLayerDrawingContext::DrawingOverWhiteSky() {
  return TSkyDrawingServices::Get().CurrentlyDrawingOverWhiteSky(fLayer.GetScene());
}

bool TPlanetLayerDrawingContext::GetEarthAtmosphere() { return fLayer.GetPlanetOptions()->fEarthAtmosphereEdge; }

TPlanetDrawingContext::SurfaceGuides TPlanetLayerDrawingContext::GetSurfaceGuides() {
  const TPlanetOptions* options = fLayer.GetPlanetOptions();
  SurfaceGuides guides;
  // Without planet options the guides go back as the structure initialises itself.
  if (options == nullptr) return guides;
  // The individual switches are copied as they stand even when the guides as a whole are not
  // shown, so the receiver has to look at this one too.
  guides.shown = options->fShowSurfaceGuides;
  guides.labels = options->fSurfaceGridLabels;
  guides.grid = options->fSurfaceGrid;
  guides.meridian = options->fSurfaceMeridian;
  guides.equator = options->fSurfaceEquator;
  guides.poleSticks = options->fSurfacePoleSticks;
  return guides;
}

TScene* TPlanetLayerDrawingContext::GetScene() { return fLayer.GetScene(); }

bool TPlanetLayerDrawingContext::GetLightFromViewer() { return fLayer.GetPlanetOptions()->fNoDarkSide; }

bool TPlanetLayerDrawingContext::GetUmbralCones() { return fLayer.GetPlanetOptions()->fShowUmbralCones; }
bool TPlanetLayerDrawingContext::GetPenumbralCones() { return fLayer.GetPlanetOptions()->fShowPenumbralCones; }
RGBColor TPlanetLayerDrawingContext::GetShadowConeColour() { return fLayer.GetPlanetOptions()->fShadowConeColour; }
bool TPlanetLayerDrawingContext::GetEclipseTargets() { return fLayer.GetPlanetOptions()->fShowShadowTargets; }
bool TPlanetLayerDrawingContext::GetLocationMarkers() { return fLayer.GetPlanetOptions()->fShowLocationMarkers; }
bool TPlanetLayerDrawingContext::GetHomeLocationMarker() { return fLayer.GetPlanetOptions()->fShowHomeLocation; }
PlanetID TPlanetLayerDrawingContext::GetHomeLocation(double& longitude, double& latitude, LStr255& name) {
  TPlanetLocation* home = TPlanetLocation::GetHomeLocation();
  // With no home location the result is 0 and longitude, latitude and name keep what the caller
  // had in them, so the result has to be looked at first.
  if (home == nullptr) return 0;
  longitude = home->GetLongitude();
  latitude = home->GetLatitude();
  home->GetLocationName(name, true);
  return home->GetPlanetID();
}

RGBColor TPlanetLayerDrawingContext::GetLocationMarkerColour() {
  return fLayer.GetPlanetOptions()->fLocationMarkerColour;
}

bool TPlanetLayerDrawingContext::ShouldDrawLabel(TDynamicPlanet* body) {
  return fLayer.GetShouldDrawLabelsForPlanet(body);
}

bool TPlanetLayerDrawingContext::GetLabelsTogether() { return fHandler != nullptr && fHandler->fDrawNamesWithLayer; }

// The word after a shadow caster's name (string list 10263).
constexpr SInt16 kShadowLabelStrings = 10263, kShadowLabelItem = 2;

// The planets' label switch decides for casters of every kind, so a satellite's shadow label goes
// away with the planets' labels. Only the colour comes from the caster's own kind, or from the
// planet options when that kind has none.
void TPlanetLayerDrawingContext::DrawShadowLabel(TDynamicPlanet& caster, FPoint point) {
  const TLabelOptions* planets = fLayer.GetPlanetOptions();
  if (planets == nullptr || !planets->GetShouldDrawLabels() || caster.fStaticPlanet == nullptr) return;
  const TLabelOptions* kind = OptionsOf(caster.GetPlanetType());
  if (kind == nullptr) kind = planets;
  RGBColor rgb = kind->GetLabelColour();
  // Works on the local copy, so the colour stored in the options stays as it was.
  if (DrawingOverWhiteSky()) CRGBColor::InvertColour(&rgb);
  LStr255 text;
  caster.fStaticPlanet->GetTranslatedName(text);
  // The word is joined on directly, so any space between it and the name has to be part of the
  // string resource.
  text += LStr255(kShadowLabelStrings, kShadowLabelItem);
  TOpenGLColour colour(&rgb);
  TScene* scene = fLayer.GetScene();
  const double scale = scene != nullptr ? TSceneServices::Get().GetLabelScale(scene) : 1.0;
  TSelection::DrawLabel(point, static_cast<ConstStringPtr>(text),
                        TLabelServices::Get().LabelPointersOn() ? TSelection::kArrowLeft : TSelection::kArrowNone,
                        fLayer.GetFont(), colour, scale, 0.0);
}

// The scene finds the name by this layer's identifier, the list kind and the body's identifier;
// the text itself is not passed.
void TPlanetLayerDrawingContext::DrawSingleName(TDynamicPlanet* body, SInt16 listKind) {
  if (body == nullptr) return;
  TSkyDrawingServices::Get().DrawSingleName(fLayer.GetScene(), kPlanetLayerID, listKind,
                                            static_cast<unsigned long>(body->GetPlanetID()));
}

void TPlanetLayerDrawingContext::DrawTrail(TDynamicPlanet&, TPlanetTrail& trail, SInt16 kind, double fade) {
  auto* path = dynamic_cast<TPlanetPath*>(&trail);
  // Kind 1 picks the local view, and the same test is handed to DrawPath below; the two must
  // agree, or a path would be drawn into the wrong view.
  TOrbitView* view = kind == 1 ? fLocalView : fView;
  const TPlanetOptions* options = fLayer.GetPlanetOptions();
  // A trail that is not a TPlanetPath fails the cast above and is passed over silently.
  if (path == nullptr || view == nullptr || options == nullptr) return;
  // Lives on the stack and is lent to DrawPath by address, so the path must not keep it after the
  // call.
  TPathLabelling labelling;
  labelling.fScene = fLayer.GetScene();
  // Without a font face the labelling keeps its initial font values.
  if (TFontFace* face = fLayer.GetFont()) {
    face->GetFontName(labelling.fFont.fFontName);
    labelling.fFont.fFontNumber = face->GetFontNumber();
    labelling.fFont.fFontSize = face->GetFontSize();
    labelling.fFont.fFontStyle = face->GetFontStyle();
  }
  // The labels take the planets' label colour.
  labelling.fColour = TLabelColour::FromRGB(options->GetLabelColour());
  TSituation* situation = fLayer.GetSituation();
  labelling.fLocalTime = situation != nullptr ? situation->GetLocation() : nullptr;
  labelling.fOverWhiteSky = DrawingOverWhiteSky();
  labelling.fPrinting = labelling.fScene != nullptr && TLabelServices::Get().IsPrinting(labelling.fScene);
  path->DrawPath(*view, *options, fade, kind == 1, &labelling);
}

void TPlanetLayerDrawingContext::DrawSurfaceFeatureOutlines(TDynamicPlanet& body, TPlanetScene& scene) {
  const TPlanetOptions* options = fLayer.GetPlanetOptions();
  const TFeatureOutlinesDelegate* outlines = TFeatureOutlinesDelegate::Of(&body);
  // The order matters: the delegate is tested for null before its items are asked for, and the
  // items before they are tested for being empty. Returning here also leaves the OpenGL state
  // untouched.
  if (options == nullptr || !options->fShowSurfaceFeatureOutlines || GetDrawer() == nullptr || outlines == nullptr ||
      outlines->GetItems() == nullptr || outlines->GetItems()->empty())
    return;
  // With texturing left on, the lines would be coloured by whatever texture the body's surface
  // last bound. Neither this state nor the line width is put back here.
  TOpenGLDrawer::StateSetTexturingOff();
  glLineWidth(1.0f);
  TSurfaceFeatureOutlinesDrawer drawer;
  drawer.DrawItems(&body, scene, *outlines->GetItems(), options->fOutlineColour);
}

double TPlanetLayerDrawingContext::GetAmbientLight() {
  const TPlanetOptions* options = fLayer.GetPlanetOptions();
  return options != nullptr ? options->fAmbientLight : TPlanetDrawingContext::GetAmbientLight();
}

double TPlanetLayerDrawingContext::GetDiffuseLightingExponent() {
  const TPlanetOptions* options = fLayer.GetPlanetOptions();
  return options != nullptr ? options->fDiffuseLightingExponent : TPlanetDrawingContext::GetDiffuseLightingExponent();
}

void TPlanetLayerDrawingContext::DrawFlareColour(const char* name, FPoint centre, double sizePixels, double fade) {
  TLensFlarer* flarer = TStaticPlanet::sLensFlarer;
  // The null test of the name must come before the string is built from it. The base class draws
  // only when there is no flarer, no name, or the flarer reports that it drew nothing, so a flare
  // is not drawn twice.
  if (flarer != nullptr && name != nullptr &&
      flarer->DrawFlareColour(fLayer.GetScene(), centre, static_cast<float>(sizePixels), LStr255(name), fade, false))
    return;
  TPlanetDrawingContext::DrawFlareColour(name, centre, sizePixels, fade);
}

void TPlanetLayerDrawingContext::DrawSunFlare(FPoint centre, double intensity, double viewerDistanceAU) {
  TLensFlarer* flarer = TStaticPlanet::sLensFlarer;
  // Follows the same rule as DrawFlareColour: a true result means the flare is done, and anything
  // else leaves it to the base class.
  if (flarer != nullptr && flarer->DrawSunFlare(fLayer.GetScene(), centre, intensity, viewerDistanceAU)) return;
  TPlanetDrawingContext::DrawSunFlare(centre, intensity, viewerDistanceAU);
}
