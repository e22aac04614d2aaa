// Drawing a 3D scenery from far to near, mapping scenery points to the window and back,
// and finding the element under the mouse.

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "bodies/TDynamicPlanet.h"
#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/VRect.h"
#include "foundation/strings/LString.h"
#include "horizon/T3DHorizonDrawer.h"
#include "horizon/TBodyHorizon.h"
#include "horizon/TFarHorizonProfile.h"
#include "horizon/THorizonPict.h"
#include "horizon/THorizonProfile.h"
#include "horizon/TNodeSelection.h"
#include "horizon/TPictureSelection.h"
#include "horizon/TTextureCache.h"
#include "location/TLocation.h"
#include "render/CRGBColor.h"
#include "render/TFontFace.h"
#include "selection/TTrackingPrefs.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "render/TOpenGLColour.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"

TTextureCache* T3DHorizonDrawer::sTextureCache = nullptr;

namespace {

constexpr double kLeastZ = 0.0001;
constexpr double kShadowScaleFactor = 0.17;
constexpr UInt16 kFarChannelLimit = 10000;
constexpr SInt16 kCaptionStrings = 10269;
constexpr SInt16 kCaptionItem = 10;
constexpr SInt16 kCaptionOffset = 30;

// Passes a null scene or situation on as a null location, so callers have one test to make.
TLocation* LocationOf(TScene* scene) {
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  return situation != nullptr ? situation->GetLocation() : nullptr;
}

}  // namespace

double T3DHorizonDrawer::GetObserverElevation() const {
  if (fTestObserver) return fTestElevation;
  TLocation* location = LocationOf(fScene);
  // A location of another kind than a planet's counts as elevation 0.
  return location != nullptr && location->GetLocationKind() == kPlanetLocationKind ? location->GetElevation() : 0.0;
}

// Without a location the answer is false, and the mapping functions then leave out the refraction
// term.
bool T3DHorizonDrawer::ObserverIsOnEarth() const {
  if (fTestObserver) return fTestOnEarth;
  TLocation* location = LocationOf(fScene);
  return location != nullptr && location->IsEarth();
}

// The colour replaces both the day and the night colour of each profile in the next pass. Draw3D
// and GetClosest both use it up.
void T3DHorizonDrawer::UseCustomColorForNextDraw(const RGBColor& colour) {
  fCustomColour = colour;
  fCustomColourPending = true;
}

// Sets the state that ProfileColour, the observer functions and the window mappings read, so it
// must run before them. Values that need a body, a situation or a projector fall back to neutral
// ones, so nothing is left over from the previous scene.
void T3DHorizonDrawer::InitializeForDrawing(TScene* scene, TDynamicPlanet* body) {
  fScene = scene;
  fBody = body;
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  fSinHorizonAltitude = body != nullptr ? TBodyHorizon::GetSinAltitudeOfHorizon(*body, LocationOf(scene)) : 0.0;
  fSinSunAltitude = 0.0;
  if (body != nullptr && situation != nullptr && situation->GetLocalizer() != nullptr) {
    TCartesian sun;
    body->GetSunPlanetVector(sun);
    // Only a unit vector's z is the sine of an altitude, and a vector of no length cannot be
    // normalized. The minus sign reverses the direction: a turned z of -0.5 gives 0.5, the Sun 30
    // degrees up.
    if (sun.GetLength() > 0.0) {
      sun.Normalize();
      TCartesian turned;
      situation->GetLocalizer()->CoordSystem2OrientationFloat(kJNowCoordinates, sun, turned);
      fSinSunAltitude = -turned.z;
    }
  }
  fShadowVector = Point{};
  fBaseHalfWidth = Point{};
  TProjector* projector = scene != nullptr ? scene->GetProjector() : nullptr;
  // The cast drops the fraction: 1010 pixels per radian give 171.7, kept as 171.
  fShadowScale = projector != nullptr ? SInt32(projector->GetPixelsPerRadian() * kShadowScaleFactor) : 0;
  fNight = body != nullptr && TBodyHorizon::IsDark(*body);
  if (body != nullptr && TBodyHorizon::ShouldDrawShadows(*body, scene, fNight))
    TBodyHorizon::GetTreeShadowSize(*body, scene, fShadowVector, fBaseHalfWidth);
  // Pixel values are the GDI's: black is 0 whatever the sky.
  fBlackPixelValue = 0;
  fBodyRadiusRatio = 1.0;
  // The enlargement is divided out of the radius: a radius of three Earth radii with a factor of 3
  // gives a ratio of 1. Both tests keep the ratio positive and the division defined.
  if (body != nullptr && body->GetEnlargmentFactor() > 0.0 && body->GetRadius() > 0.0)
    fBodyRadiusRatio = body->GetRadius() / body->GetEnlargmentFactor() / TFarHorizonProfile::kEarthRadiusAU;
}

RGBColor T3DHorizonDrawer::ProfileColour(const RGBColor& day, const RGBColor& night) const {
  RGBColor colour = fCustomColourPending ? fCustomColour : (fNight ? night : day);
  if (fScene != nullptr && fScene->CurrentlyDrawingOverWhiteSky()) {
    // Subtracts half the mean of the channels from full white, so dark colours turn light: black
    // gives 65535, white 32767, and the default day green (0, 17476, 0) gives 62622. Horizon kind
    // 0 halves the result.
    auto grey = UInt16(65535.0 - (double(colour.red) + colour.green + colour.blue) / 6.0);
    if (fBody != nullptr && TBodyHorizon::GetHorizonKind(fScene) == 0) grey >>= 1;
    colour = RGBColor{grey, grey, grey};
  }
  return colour;
}

void T3DHorizonDrawer::NodeToAltAz(double azimuth, double distance, double height, TCartesian& out) const {
  const double a = azimuth * kRadiansPerDegree;
  // For a point 1000 m away and 100 m high, seen from 50 m, z is 50, and on the Earth 50 - 9.89 =
  // 40.11. The window mappings below undo this same sum, so the three must change together.
  double z = height - GetObserverElevation();
  if (ObserverIsOnEarth()) z -= distance * kRefractionSlope;
  out = TCartesian(distance * std::cos(a), distance * std::sin(a), z);
  out.Normalize();
}

bool T3DHorizonDrawer::Node2Window(double azimuth, double height, double distance, FPoint& out) const {
  TProjector* projector = fScene != nullptr ? fScene->GetProjector() : nullptr;
  if (projector == nullptr) return false;
  TCartesian v;
  NodeToAltAz(azimuth, distance, height, v);
  return projector->CoordSphere2Window(kLocalCoordinates, v, out);
}

namespace {

// Gives the local direction under a window point and its azimuth from 0 up to 360 degrees, turning
// an arctangent of -90 into 270. Without a projector it answers false and sets neither v nor
// azimuth.
bool WindowToLocal(TScene* scene, const VPoint& where, TCartesian& v, double& azimuth) {
  TProjector* projector = scene != nullptr ? scene->GetProjector() : nullptr;
  if (projector == nullptr) return false;
  const Point p = where.ToPoint();
  const bool onSky = projector->Window2CoordSphere(kLocalCoordinates, FPoint(float(p.v), float(p.h)), v);
  azimuth = std::atan2(v.y, v.x) * kDegreesPerRadian;
  if (azimuth < 0.0) azimuth += 360.0;
  return onSky;
}

}  // namespace

bool T3DHorizonDrawer::Window2NodeElevationOut(const VPoint& where, double distance, double& azimuth,
                                               double& height) const {
  TCartesian v;
  const bool onSky = WindowToLocal(fScene, where, v, azimuth);
  // Stretches the direction until its horizontal part equals the distance. For v = (0.8, 0, 0.6)
  // and 1000 m, r is 0.8 and k 1250, so the point lies 750 m above the observer, plus 9.89 m on
  // the Earth. Straight up or down r is 0, and k = 0 avoids the division.
  const double r = std::sqrt(v.x * v.x + v.y * v.y);
  const double k = r > 0.0 ? distance / r : 0.0;
  height = k * v.z + GetObserverElevation();
  if (ObserverIsOnEarth()) height += distance * kRefractionSlope;
  return onSky;
}

bool T3DHorizonDrawer::Window2NodeDistanceOut(const VPoint& where, double& distance, double& azimuth,
                                              double height) const {
  TCartesian v;
  const bool onSky = WindowToLocal(fScene, where, v, azimuth);
  const double r = std::sqrt(v.x * v.x + v.y * v.y);
  const double z = v.z == 0.0 ? kLeastZ : v.z;
  double dh = height - GetObserverElevation();
  // The refraction drop depends on the distance being sought, so a first distance is found without
  // it and corrected once. With r 0.8, z 0.6 and dh 600 the first is 800 m; the drop of 7.91 m
  // then gives about 789.45 m. The absolute value keeps the distance from going negative when
  // height and direction lie on opposite sides of the level.
  distance = std::min(r * std::fabs(dh / z), kLargestDistance);
  if (ObserverIsOnEarth()) {
    dh -= distance * kRefractionSlope;
    distance = std::min(r * std::fabs(dh / z), kLargestDistance);
  }
  return onSky;
}

// Paints the far horizon, then the elements in list order, then the edit marks and the compass
// points on top. It relies on fElements being sorted far to near, since nearer things cover
// farther ones simply by being painted later.
void T3DHorizonDrawer::Draw3D(TScene* scene, TDynamicPlanet* body, bool translucent) {
  if (scene == nullptr || body == nullptr) {
    fCustomColourPending = false;
    return;
  }
  InitializeForDrawing(scene, body);
  const double far = fFarHorizon->GetDistance(this);
  // The far horizon is painted only when no profile of the scenery is nearer than it.
  if (CountCloserProfiles(far) == 0) {
    RGBColor colour = ProfileColour(fFarHorizon->GetDayColour(), fFarHorizon->GetNightColour());
    // The limit comes after ProfileColour, so it also holds for a custom colour and for the greys
    // over a white sky. The default day green of 17476 is cut to 10000.
    colour.red = std::min(colour.red, kFarChannelLimit);
    colour.green = std::min(colour.green, kFarChannelLimit);
    colour.blue = std::min(colour.blue, kFarChannelLimit);
    fFarHorizon->DrawProfile(this, sTextureCache, colour, translucent);
  }
  const bool trees = TBodyHorizon::ShouldDrawTrees(scene);
  // Index of the first element not yet handled. For picture, picture, profile, picture, the pass
  // at 2 paints pictures 0 and 1 and then the profile, and first becomes 3; the pass at 3 paints
  // the last picture.
  std::size_t first = 0;
  // Elements are painted from far to near: the pictures between two profiles (shadows
  // first) just before the nearer profile, those nearer than every profile last.
  for (std::size_t i = 0; i < fElements.size(); ++i) {
    THorizonElement* element = fElements[i];
    const bool last = i + 1 == fElements.size();
    // A picture waits for the next profile, except the last element, which has none after it and
    // must close its own group.
    if (!element->DrawsProfile() && !last) continue;
    if (trees) {
      // A profile is left out of its group of pictures; a picture that ends the list belongs to
      // it.
      const std::size_t end = element->DrawsProfile() ? i : i + 1;
      // Two loops, so that no shadow falls over a picture of the same group.
      for (std::size_t j = first; j < end; ++j) fElements[j]->DrawShadow(this, sTextureCache);
      for (std::size_t j = first; j < end; ++j) fElements[j]->DrawForeground(this, sTextureCache);
    }
    // A profile at or beyond the far horizon is skipped, but the pictures grouped before it have
    // been painted.
    if (auto* profile = dynamic_cast<THorizonProfile*>(element); profile != nullptr && profile->GetDistance(this) < far)
      profile->DrawProfile(this, sTextureCache, ProfileColour(profile->GetDayColour(), profile->GetNightColour()),
                           translucent);
    first = i + 1;
  }
  if (sIsEditing) {
    TSituation* situation = scene->GetSituation();
    TSelection* selected = situation != nullptr ? situation->GetSelected() : nullptr;
    for (THorizonElement* element : fElements) element->DrawEditMarks(this, selected);
    LStr255 caption(kCaptionStrings, kCaptionItem);
    if (caption.Length() == 0) caption = LStr255("Horizon edit mode");
    Rect info;
    scene->GetOnscreenInfoRect(info);
    // In the heads-up display's font and text colour, the colour inverted over a white sky.
    const TTrackingPrefs& headsUp = TTrackingPrefs::ForFlatBox();
    headsUp.font->UseFont(1.0);
    RGBColor colour = headsUp.textColour;
    if (scene->CurrentlyDrawingOverWhiteSky()) CRGBColor::InvertColour(&colour);
    gGDI.RGBForeColor(&colour);
    const SInt16 width = gGDI.StringWidth(caption);
    gGDI.MoveTo(long((info.right - info.left) / 2 - width / 2), long(info.top + kCaptionOffset));
    gGDI.DrawString(caption);
  }
  if (TBodyHorizon::ShouldDrawCompassPoints(scene))
    TBodyHorizon::DrawCompassPoints(*body, fSinHorizonAltitude, scene, TBodyHorizon::kOptionsFade, nullptr);
  fCustomColourPending = false;
}

// Walks the elements in the same groups as Draw3D and keeps the best candidate so far, either a
// node selection or a picture. It rewrites the drawing state for the given scene and body, and
// best stays at 1e30 when nothing comes closer.
TSelection* T3DHorizonDrawer::GetClosest(TScene* scene, TDynamicPlanet* body, FPoint where, double& best) {
  best = 1e30;
  if (scene == nullptr || body == nullptr) return nullptr;
  InitializeForDrawing(scene, body);
  const double far = fFarHorizon->GetDistance(this);
  const bool trees = TBodyHorizon::ShouldDrawTrees(scene);
  THorizonPict* candidatePicture = nullptr;
  TSelection* candidate = nullptr;
  std::size_t first = 0;
  for (std::size_t i = 0; i < fElements.size(); ++i) {
    THorizonElement* element = fElements[i];
    const bool last = i + 1 == fElements.size();
    if (!element->DrawsProfile() && !last) continue;
    if (trees) {
      const std::size_t end = element->DrawsProfile() ? i : i + 1;
      for (std::size_t j = first; j < end; ++j) {
        const SInt32 distance = fElements[j]->GetDistanceFromPoint(this, where, sTextureCache);
        // The strict comparison leaves a tie with the element met first, which is the farther one.
        if (distance < best) {
          best = distance;
          candidatePicture = dynamic_cast<THorizonPict*>(fElements[j]);
        }
      }
    }
    if (element->GetDistance(this) < far) {
      if (auto* profile = dynamic_cast<THorizonProfile*>(element)) {
        if (TNodeSelection* node = profile->GetClosestNode(this, scene, where, best)) {
          // The earlier selection is still owned here, so it is deleted before the new node takes
          // its place. Clearing the picture lets the node win over it.
          delete candidate;
          candidate = node;
          candidatePicture = nullptr;
        }
      } else {
        const SInt32 distance = element->GetDistanceFromPoint(this, where, sTextureCache);
        if (distance < best) {
          best = distance;
          candidatePicture = dynamic_cast<THorizonPict*>(element);
        }
      }
    }
    first = i + 1;
  }
  fCustomColourPending = false;
  // A node clears the picture, so a picture still set here was found after the last node and wins;
  // the node selection is then freed, not returned.
  if (candidatePicture != nullptr) {
    delete candidate;
    return new TPictureSelection(this, candidatePicture);
  }
  return candidate;
}
