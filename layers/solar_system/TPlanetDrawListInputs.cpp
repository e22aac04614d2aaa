/*
 * Flattens what the next frame's draw list depends on into plain numbers, pointers and bytes, so
 * that two frames can be compared member by member. Gather clears the previous contents, then
 * appends the situation, the view, the option sets and the bodies in a fixed order. Values carry
 * no labels: their position gives them their meaning, so a new input has to be appended at the
 * same place in each call. Option sets are captured by having them write themselves into a stream
 * that collects into a string.
 */
#include "layers/solar_system/TPlanetDrawListInputs.h"

#include <cmath>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TPlanetDisplay.h"
#include "bodies/TPlanetSituation.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/drawing/TPlanetDrawer.h"
#include "document/TLabelOptions.h"
#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/TCartesian.h"
#include "layers/solar_system/TAsteroidOptions.h"
#include "layers/solar_system/TCometOptions.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "layers/solar_system/TPlanetOptions.h"
#include "layers/solar_system/TSatelliteOptions.h"
#include "layers/solar_system/TSpaceMissionOptions.h"
#include "selection/TSelection.h"
#include "time/TTime.h"

namespace {

// Collects what an option set writes, to compare it with the last frame's.
class ByteRecorder : public LStream {
 public:
  explicit ByteRecorder(std::string& bytes) : fBytes(bytes) {}
  ExceptionCode PutBytes(const void* buffer, SInt32& count) override {
    // A count of zero or less appends nothing; a negative one cast to size_t would ask for an
    // enormous length. The count goes back unchanged, so the writer sees all its bytes accepted.
    if (count > 0) fBytes.append(static_cast<const char*>(buffer), static_cast<std::size_t>(count));
    return noErr;
  }

 private:
  // Refers to the caller's string, which must outlive the recorder.
  std::string& fBytes;
};

// Directions of the equator of date whose window points pin down the view: turning,
// zooming, flipping or changing the projection moves at least one of them.
const TCartesian kProbes[] = {
    TCartesian(1.0, 0.0, 0.0),  TCartesian(-1.0, 0.0, 0.0), TCartesian(0.0, 1.0, 0.0),
    TCartesian(0.0, -1.0, 0.0), TCartesian(0.0, 0.0, 1.0),  TCartesian(0.0, 0.0, -1.0),
    TCartesian(0.6, 0.48, 0.64), TCartesian(-0.36, 0.48, -0.8),
};

// A missing set adds one number and a present one three, so a set that appears or disappears also
// changes the length of the list.
void AddFades(std::vector<double>& numbers, const TLabelOptions* options) {
  if (options == nullptr) {
    numbers.push_back(-1.0);
    return;
  }
  numbers.push_back(options->GetLayerOnFadeLevel());
  numbers.push_back(options->GetLabelsOnSetting().GetFadeLevel());
  numbers.push_back(options->GetBrightness());
}

}  // namespace

// The contents are complete only after a true return. The early exits leave them partly filled,
// and the first two leave fStamp as the previous call set it.
bool TPlanetDrawListInputs::Gather(TPlanetLayer& layer, const void* scene, TPlanetScene* planetScene,
                                   unsigned char flag) {
  fScene = scene;
  fPlanetScene = planetScene;
  fFlag = flag;
  fNumbers.clear();
  fBodies.clear();
  fBodyStates.clear();
  fOptions.clear();
  if (planetScene == nullptr || planetScene->IsPrinting()) return false;
  TSituation* situation = layer.GetSituation();
  if (situation != nullptr && situation->GetCollectPlanets()) return false;

  TPlanetSituation* planets = planetScene->GetPlanetSituation();
  fStamp = planets != nullptr ? planets->GetComputationStamp() : 0;
  if (planets != nullptr) {
    TTime* time = planets->GetTime();
    fNumbers.push_back(time != nullptr ? time->GetJulianDate() : 0.0);
    TCartesian viewer;
    if (TPlanetObserver* observer = planets->GetObserver()) observer->GetLocationXYZ(kJNowCoordinates, viewer);
    fNumbers.insert(fNumbers.end(), {viewer.x, viewer.y, viewer.z});
  }

  const QDRect view = planetScene->GetViewRect();
  fNumbers.insert(fNumbers.end(), {double(view.top), double(view.left), double(view.bottom), double(view.right),
                                   planetScene->GetPixelsPerRadian(), planetScene->GetPixelPrecision(),
                                   planetScene->GetDrawingScale(), double(planetScene->GetDefaultLimitingMagnitude()),
                                   planetScene->IsMappingOneToOne() ? 1.0 : 0.0});
  // Each probe gives three numbers, 24 in all. They are compared exactly, with no tolerance, so
  // the slightest shift of the view counts as a change.
  for (const TCartesian& probe : kProbes) {
    FPoint where;
    const bool visible = planetScene->CoordSphere2Window(kJNowCoordinates, probe, where);
    fNumbers.insert(fNumbers.end(), {double(where.h), double(where.v), visible ? 1.0 : 0.0});
  }
  fNumbers.push_back(planetScene->AngleToPixelRadius(kJNowCoordinates, kProbes[6], 1.0e-3));

  // The dot sizes of the colour scheme decide which faint bodies get a label.
  const double limit = planetScene->GetDefaultLimitingMagnitude() / 100.0;
  // Two colours at four magnitudes sample the scheme with eight diameters. The limiting magnitude
  // arrives in hundredths: 650 becomes 6.5.
  for (const RGBColor colour : {RGBColor{65535, 65535, 65535}, RGBColor{32768, 32768, 32768}})
    for (const double magnitude : {-1.0, 2.0, 5.0, 8.0})
      fNumbers.push_back(layer.Magnitude2PixelDiameter(planetScene, colour, magnitude, limit));
  fNumbers.push_back(layer.GetEnlargeMoon() ? 1.0 : 0.0);
  fNumbers.push_back(layer.GetMoonEnlargementFactor());
  fNumbers.push_back(layer.GetPlanetEnlargementFactor());
  fNumbers.push_back(layer.IsDoingGoThere() ? 1.0 : 0.0);

  const TLabelOptions* sets[] = {layer.GetPlanetOptions(),    layer.GetCometOptions(),
                                 layer.GetAsteroidOptions(),  layer.GetSatelliteOptions(),
                                 layer.GetSpaceMissionOptions(), layer.GetHorizonOptions()};
  ByteRecorder recorder(fOptions);
  for (const TLabelOptions* set : sets) {
    AddFades(fNumbers, set);
    // Whatever WriteSelf puts out takes part in the comparison; a setting it doesn't write goes
    // unnoticed unless added to fNumbers, as the fades are.
    if (set != nullptr) const_cast<TLabelOptions*>(set)->WriteSelf(&recorder, TSelection::kCurrentStreamVersion);
  }

  if (const std::vector<TDynamicPlanet*>* list = layer.GetPlanetList()) {
    fBodies.reserve(list->size());
    fBodyStates.reserve(list->size());
    for (TDynamicPlanet* body : *list) {
      // Pointers are kept for their identity and order. A null entry still holds its place but
      // adds no state.
      fBodies.push_back(body);
      if (body == nullptr) continue;
      if (TPlanetDrawer::HasEnabledDistanceSpheres(*body)) return false;
      const TStaticPlanet* data = body->fStaticPlanet;
      fBodies.push_back(data);
      // One bit per switch, with the shadow cones from bit 4 up: fHidden at 1 plus a local trail
      // gives 1 + 8 = 9.
      fBodyStates.push_back(SInt32(body->fHidden) | SInt32(data != nullptr && data->fHidden) << 1 |
                            SInt32(body->fCelestialPathTrail != nullptr) << 2 |
                            SInt32(body->fLocalPathTrail != nullptr) << 3 | SInt32(body->GetShadowCones()) << 4);
      // The size just after the push is the body's 1-based place among the non-null ones, tying
      // the values to it. A third body with override 2.0 and no cone fade adds 3, 2.0, 0.0; bodies
      // with both at zero add nothing.
      if (body->fDiskSizeOverride != 0.0 || body->fShadowCones.GetFadeLevel() != 0.0)
        fNumbers.insert(fNumbers.end(), {double(fBodyStates.size()), body->fDiskSizeOverride,
                                         body->fShadowCones.GetFadeLevel()});
    }
  }
  return true;
}
