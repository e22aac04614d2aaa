/*
 * Reads two lists of flare images from definition files and draws them over a scene with OpenGL.
 * For the lens flare, FlareEffect gathers one frame's facts into a Conditions record, lets
 * ShouldFlare decide from that record alone, and then draws the images from the Sun's window
 * point. The Sun flare and the coloured glows are drawn on request at a given point, without that
 * decision. All three are dimmed by the planets layer's brightness and fade level, so the flares
 * fade together with the layer.
 */
#include "layers/solar_system/TSunLensFlarer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TPlanetSituation.h"
#include "bodies/TStaticPlanet.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLTexture.h"
#include "render/TOstrelGDI.h"
#include "bodies/drawing/TPlanetDrawer.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TSkyLimitSource.h"
#include "layers/solar_system/TFlareImage.h"
#include "layers/solar_system/TPlanetLH.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "layers/solar_system/TPlanetOptions.h"
#include "location/TLocation.h"
#include "location/TPlanetLocation.h"
#include "platform/LException.h"
#include "projection/TProjector.h"
#include "platform/LException.h"
#include "render/TSceneServices.h"
#include "render/TSkyDrawingServices.h"
#include "foundation/geometry/TSphereWindowMapper.h"

namespace {

constexpr SInt16 kPlanetFileStrings = 10042;
constexpr SInt16 kFlareFolderItem = 2;
constexpr SInt16 kSunFlareFileItem = 4;
constexpr SInt16 kLensFlareFileItem = 21;
constexpr SInt16 kKeyPrefixItem = 22;
// A bound on what one definition file can make the program hold.
constexpr long kMostImages = 256;
constexpr double kLargestSunRadius = 16.0;    // pixels
constexpr double kSmallestField = 0.17453292519943295;  // 10 degrees
constexpr double kFarthest = 70.0;            // AU
constexpr double kLowestFlight = 200000.0;    // metres

// When the file cannot be opened the list is left as it was, which after ReadFromFile's clearing
// means empty.
void ReadNamedList(SInt16 item, std::vector<std::unique_ptr<TFlareImage>>& list) {
  LFile file;
  if (UOptions::CreateLFile(TFolderModel::kDataLocation, LStr255(kPlanetFileStrings, kFlareFolderItem),
                            LStr255(kPlanetFileStrings, item), file, false) != 0)
    return;
  TSunLensFlarer::ReadList(file, list);
}

}  // namespace

TSunLensFlarer::TSunLensFlarer() { ReadFromFile(); }

TSunLensFlarer::~TSunLensFlarer() = default;

void TSunLensFlarer::ReadFromFile() {
  // Both lists are emptied first because ReadList only appends; without this a second reading
  // would double every image.
  fLensFlare.clear();
  fSunFlare.clear();
  ReadNamedList(kLensFlareFileItem, fLensFlare);
  ReadNamedList(kSunFlareFileItem, fSunFlare);
}

void TSunLensFlarer::ReadList(LFile& file, std::vector<std::unique_ptr<TFlareImage>>& list) {
  std::unique_ptr<TValueList> values;
  try {
    values.reset(TValueList::File2ValueList(file, true));
  } catch (const LException& e) {
    // A damaged definition file gives no images: the flare is not drawn.
    const std::string path = file.GetPathPtr() ? *file.GetPathPtr() : std::string();
    std::fprintf(stderr, "Lens flare %s cannot be read (error %d)\n", path.c_str(), int(e.GetErrorCode()));
    return;
  }
  if (!values) return;
  const LStr255 prefix(kPlanetFileStrings, kKeyPrefixItem);
  // Counting stops at the first missing or empty value, so with keys 0, 1 and 3 present only two
  // images are read. The bound ends the loop even if the file goes on.
  for (long k = 0; k < kMostImages; ++k) {
    LStr255 key(prefix);
    key.Append(k);
    LStr255 line;
    if (!values->Get(key, line) || line.Length() == 0) break;
    list.push_back(std::make_unique<TFlareImage>(line));
  }
}

namespace {

// The planets layer's level, which every flare image is drawn at: the planet options'
// brightness times the layer's fade level.
double PlanetLayerLevel(TPlanetLayer* layer) {
  TPlanetOptions* options = layer != nullptr ? layer->GetPlanetOptions() : nullptr;
  if (options == nullptr) return 1.0;
  // The product is clamped because it becomes a colour factor: brightness 1.5 at fade 0.5 gives
  // 0.75, while 2.0 at fade 0.8 would give 1.6 and is held at 1.
  return std::clamp(options->GetBrightness() * options->GetLayerOnFadeLevel(), 0.0, 1.0);
}

TPlanetLayer* PlanetLayerOf(TScene* scene) {
  TPlanetScene* planetScene = scene != nullptr ? TSkyDrawingServices::Get().GetPlanetScene(scene) : nullptr;
  auto* situation = planetScene != nullptr ? dynamic_cast<TSituation*>(planetScene->GetPlanetSituation()) : nullptr;
  return situation != nullptr ? dynamic_cast<TPlanetLayer*>(situation->GetPlanetLayer()) : nullptr;
}

}  // namespace

// Works from the record alone, with no scene or layer needed. The intensity is zeroed first, so
// each refusal leaves it at 0.
bool TSunLensFlarer::ShouldFlare(Conditions const& c, double& intensity) {
  intensity = 0.0;
  if (!c.switchOn || c.style == 1) return false;
  if (c.style == 3 && !c.skyLit) return false;
  if (!c.layerShown) return false;
  // The limit is on the radius: a Sun 32 pixels across still flares, a larger one is shown as a
  // disc without it.
  if (!c.sunInScene || c.sunPixelDiameter / 2.0 > kLargestSunRadius) return false;
  // The negated form also turns away a field that is not a number. A field left at its default of
  // 0, as when the scene has no suitable projector, is refused too.
  if (!(c.horizontalField >= kSmallestField)) return false;
  if (!(c.distanceFromSun <= kFarthest)) return false;
  if (c.hiddenByGround || c.inUmbra) return false;
  // Falls linearly with distance: about 0.99 at 1 AU, 0.5 at 35 AU and 0 at 70 AU, which the test
  // above still admits.
  intensity = 1.0 - c.distanceFromSun / kFarthest;
  return true;
}

void TSunLensFlarer::FlareEffect(TScene* scene) {
  TPlanetLH* handler = TPlanetLH::sSingleInstance;
  if (scene == nullptr || fLensFlare.empty()) return;
  TPlanetScene* planetScene = TSkyDrawingServices::Get().GetPlanetScene(scene);
  if (planetScene == nullptr) return;
  auto* situation = dynamic_cast<TSituation*>(planetScene->GetPlanetSituation());
  auto* layer = situation != nullptr ? dynamic_cast<TPlanetLayer*>(situation->GetPlanetLayer()) : nullptr;
  TDynamicPlanet* sun = situation != nullptr ? situation->GetRootPlanet() : nullptr;
  if (layer == nullptr || sun == nullptr) return;

  Conditions c;
  // Without a handler the defaults of Conditions stand: switched on, style 2.
  if (handler != nullptr) {
    c.switchOn = handler->fLensFlare;
    c.style = handler->fLensFlareStyle;
  }
  c.skyLit = TSkyLimitSource::Get().GetSkyLimitingMagnitude(situation) != TSkyLimitSource::kNoLimit;
  c.layerShown = layer->GetPlanetOptions() != nullptr && layer->GetPlanetOptions()->GetShouldDrawLayer();
  FPoint sunPoint;
  // This call also fills sunPoint, which the ground test, the sky colour and the drawing below
  // rely on, so it has to come before them.
  c.sunInScene = sun->IsPlanetInScene(planetScene, sunPoint);
  c.sunPixelDiameter = sun->fPixelDiameter;
  if (auto* projector = dynamic_cast<TProjector*>(TSkyDrawingServices::Get().GetMainProjector(scene))) {
    double width = 0.0, height = 0.0;
    projector->GetFieldOfView(width, height, false);
    c.horizontalField = width;
  }
  TLocation* location = situation->GetLocation();
  c.distanceFromSun = location != nullptr ? location->GetDistanceFromSun() : 1.0;
  TCartesian viewer;  // heliocentric, equatorial of date, AU
  if (location != nullptr) location->GetLocationXYZ(kJNowCoordinates, viewer);
  if (auto* onBody = dynamic_cast<TPlanetLocation*>(location)) {
    if (TDynamicPlanet* ground = onBody->GetPlanet()) {
      const PlanetType type = ground->GetPlanetType();
      // An observer on the Sun or on a space mission has no ground that could hide the Sun, so
      // both tests are skipped.
      if (type != kSunType && type != kSpaceMissionType) {
        if (onBody->GetElevation() <= kLowestFlight) {
          // Night: the Sun below the horizon of the place.
          const TCartesian up(viewer.x - ground->fSunPlanetVector.x, viewer.y - ground->fSunPlanetVector.y,
                              viewer.z - ground->fSunPlanetVector.z);
          // The vector up points from the body's centre to the observer, and viewer points from
          // the Sun to the observer, that is, away from the Sun. A positive product therefore
          // means that the Sun is more than 90 degrees from the zenith.
          c.hiddenByGround = up * viewer > 0.0;
        } else {
          // Higher than 200 km the horizon plane no longer serves as the test; instead the Sun
          // counts as hidden when its window point falls on the globe of the body.
          TCartesian surface;
          c.hiddenByGround = TPlanetDrawer::Window2Surface(*ground, *planetScene, sunPoint, surface);
        }
      }
    }
  }
  if (const std::vector<TDynamicPlanet*>* bodies = layer->GetPlanetList()) {
    for (TDynamicPlanet* body : *bodies) {
      const PlanetType type = body->GetPlanetType();
      if (type != kPlanetType && type != kMoonType) continue;
      FPoint ignored;
      double depth = 0.0;
      // Bodies outside the scene are passed over before the shadow is computed, and one umbra is
      // enough to end the search.
      if (body->IsPlanetInScene(planetScene, ignored) && body->IsViewerInUmbraShadow(depth, viewer)) {
        c.inUmbra = true;
        break;
      }
    }
  }
  double intensity = 0.0;
  if (!ShouldFlare(c, intensity)) return;

  FRect extent;
  TSceneServices::Get().GetFExtent(scene, extent);
  const RGBColor sky = TSceneServices::Get().GetSkyColour(scene, sunPoint);
  const double layerBrightness = PlanetLayerLevel(layer);
  for (auto const& image : fLensFlare)
    if (image->LoadImage()) image->Draw(sunPoint, extent, -1.0, intensity, sky, layerBrightness);
}

// Returns true only if at least one image was loaded and passed on for drawing. A zero distance is
// refused because SunFlareScale divides by it.
bool TSunLensFlarer::DrawSunFlare(TScene* scene, FPoint const& sun, double intensity, double distance) {
  auto* projector = dynamic_cast<TProjector*>(TSkyDrawingServices::Get().GetMainProjector(scene));
  if (projector == nullptr || fSunFlare.empty() || distance == 0.0) return false;
  FRect extent;
  TSceneServices::Get().GetFExtent(scene, extent);
  const RGBColor sky = TSceneServices::Get().GetSkyColour(scene, sun);
  const double layerBrightness = PlanetLayerLevel(PlanetLayerOf(scene));
  bool drawn = false;
  for (auto const& image : fSunFlare) {
    if (!image->LoadImage()) continue;
    image->Draw(sun, extent, SunFlareScale(image->fSize, projector->GetPixelsPerRadian(), distance), intensity, sky,
                layerBrightness);
    drawn = true;
  }
  return drawn;
}

bool TSunLensFlarer::DrawFlareColour(TScene* scene, FPoint const& centre, float radius, LStr255 const& name,
                                     double level, bool skyTint) {
  // The cache is asked for an image of the glow's full width, twice the radius.
  TOpenGLTexture* texture = TStaticPlanet::sPlanetImageCache.LoadSingleTexture(name, 2.0 * radius);
  if (texture == nullptr || texture->GetTextureID() == 0) return false;
  if (skyTint) level = SkyTintedLevel(level, TSceneServices::Get().GetSkyColour(scene, centre));
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer == nullptr) return true;
  // The planets layer's level, as the lens flare's.
  const double layerBrightness = PlanetLayerLevel(PlanetLayerOf(scene));
  // Blending is additive, so a smaller factor adds less light to what is already drawn, and 0 adds
  // nothing.
  const auto k = static_cast<float>(std::clamp(layerBrightness * level, 0.0, 1.0));
  drawer->StateSet(TOpenGLDrawer::kTransparentAdd);
  TOpenGLDrawer::StateSetTexturingOn(texture->GetTextureID(), false);
  glColor4f(k, k, k, static_cast<float>(layerBrightness));
  // A square of side 2 * radius about the centre. Blending and texture are set before this point
  // because OpenGL allows no such state changes between glBegin and glEnd.
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex2f(centre.h - radius, centre.v - radius);
  glTexCoord2f(0, 1);
  glVertex2f(centre.h - radius, centre.v + radius);
  glTexCoord2f(1, 1);
  glVertex2f(centre.h + radius, centre.v + radius);
  glTexCoord2f(1, 0);
  glVertex2f(centre.h + radius, centre.v - radius);
  glEnd();
  TOpenGLDrawer::StateSetTexturingOff();
  return true;
}

double TSunLensFlarer::SkyTintedLevel(double level, RGBColor const& sky) {
  // Red plays no part. A black sky gives the floor of 0.3, full green and blue give 1, and green
  // at 0 with blue at 65535 gives 0.5.
  return level * std::clamp((sky.green + double(sky.blue)) / 2.0 / 65535.0, 0.3, 1.0);
}

double TSunLensFlarer::SunFlareScale(double size, double pixelsPerRadian, double distance) {
  // The 256 cancels the image's own width, leaving 10 degrees times the size. With size 1, 1000
  // pixels per radian and distance 1 the scale is about 0.68, so a 256-pixel image comes out about
  // 175 pixels wide; at distance 2 it is half that.
  return 10.0 * size * (kPi / 180.0) * pixelsPerRadian / (256.0 * distance);
}
