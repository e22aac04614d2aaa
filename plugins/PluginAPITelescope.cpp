// The plug-in functions of a telescope, focuser or camera plug-in (CorvantisPlugin.h): its
// state reported into the advanced telescope panels of the sky windows, the user's slew
// limits, and the last telescope's descriptions kept in the preferences.

#include <cstdint>
#include <cstring>

#include "document/TSituation.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "plugins/PluginAPIInternal.h"
#include "plugins/PluginAPIServices.h"
#include "plugins/TTelescopeServices.h"
#include "plugins/UPlugins.h"
#include "plugins/api/CorvantisPlugin.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"

namespace {

// Serves in both directions: callers put it in a coordinate they don't have, and
// cv_GetCurrentDisplayedCoordinates hands it back when it has nothing to report. It is compared
// with ==, so a caller must pass exactly this number.
constexpr double kNoValue = -9999.0;

// Every panel served: 0; some sky window with side panels had no telescope panel: -1.
std::int32_t EveryPanel(const PluginAPIServices::PanelCall& each) {
  // The walk is an optional service. While none is installed there is no panel to serve, and the
  // call counts as done.
  const auto& walk = GetPluginAPIServices().everyTelescopePanel;
  if (!walk) return kCVNoErr;
  // Only kSomeMissing turns into an error. Every other outcome of the walk is reported as success.
  return walk(each) == PluginPanelWalk::kSomeMissing ? kCVErrFailed : kCVNoErr;
}

// The direction of the system expressed in another, through the view's frames.
TCartesian Convert(TProjector* projector, CoordinateSystemEnum from, CoordinateSystemEnum to, TCartesian v) {
  // The gaze sphere is the common middle step: v goes from the first system to the gaze sphere,
  // then on to the second. It is a by-value copy that both steps overwrite, so the caller's vector
  // stays as it was.
  projector->CoordSphere2GazeSphereFloat(from, v);
  projector->GazeSphere2CoordSphereFloat(to, v);
  return v;
}

// The storage holds a Pascal string, so the copy starts at the length byte just before the text: a
// text of 3 characters copies 4 bytes. Clearing first leaves no remains of a longer earlier text
// behind it.
void CopyText(const LStr255& text, CVStringObject* object) {
  std::memset(object->storage, 0, sizeof object->storage);
  std::memcpy(object->storage, text.ConstTextPtr() - 1, static_cast<std::size_t>(text.Length()) + 1);
}

// The text of a string object: through its pointer when it has one, else its own storage.
LStr255 TextOf(const CVStringObject* object) {
  const unsigned char* text = object->text != nullptr ? object->text : object->storage;
  return LStr255(text);
}

}  // namespace

// The limits are written even when the switch is off, so a caller must look at outOn before
// applying them.
extern "C" std::int32_t cv_GetMaxMinSlewAltitude(std::uint8_t* outOn, double* outMinimum, double* outMaximum) {
  if (outOn == nullptr || outMinimum == nullptr || outMaximum == nullptr) return kCVErrNullArgument;
  // One local copy of the settings supplies all three outputs, so they belong to the same reading.
  const TTelescopeSettings settings = TTelescopeServices::Get().GetSettings();
  *outOn = settings.altitudeLimitsOn ? 1 : 0;
  *outMinimum = settings.minSlewAltitude;
  *outMaximum = settings.maxSlewAltitude;
  return kCVNoErr;
}

// Works like cv_GetMaxMinSlewAltitude, with the limits on declination and their own separate
// switch.
extern "C" std::int32_t cv_GetMaxMinSlewDeclination(std::uint8_t* outOn, double* outMinimum, double* outMaximum) {
  if (outOn == nullptr || outMinimum == nullptr || outMaximum == nullptr) return kCVErrNullArgument;
  const TTelescopeSettings settings = TTelescopeServices::Get().GetSettings();
  *outOn = settings.declinationLimitsOn ? 1 : 0;
  *outMinimum = settings.minSlewDeclination;
  *outMaximum = settings.maxSlewDeclination;
  return kCVNoErr;
}

// Completes the pair of coordinates the caller left out, then lets UPlugins judge the full record.
// The record arrives by value, so the values filled in here don't reach the caller's copy.
extern "C" std::int32_t cv_GetAreCoordinatesWithinUserSlewLimits(PGaze place, std::uint8_t ask,
                                                                 std::uint8_t* outWithin) {
  if (outWithin == nullptr) return kCVErrNullArgument;
  TScene* scene = plugin_api::SceneOf(TCorvantisDoc::GetTopDocument());
  TProjector* projector = scene != nullptr ? scene->GetProjector() : nullptr;
  if (projector == nullptr) return kCVErrNoDocument;
  // One missing value discards its whole pair. With azimuth 120 and altitude -9999, the 120 is
  // also replaced by a value worked out from right ascension and declination.
  const bool horizonMissing = place.azimuth == kNoValue || place.altitude == kNoValue;
  const bool equatorMissing = place.rightAscension == kNoValue || place.declination == kNoValue;
  if (horizonMissing && equatorMissing) return kCVErrOutOfRange;
  // The record's azimuth is the real world's (from north through east); the horizon system's
  // own longitude runs the other way.
  if (horizonMissing) {
    // Right ascension and declination are read as coordinates of date, not J2000. The radius of 1
    // only makes a direction of them.
    const TCartesian local = Convert(projector, kJNowCoordinates, kLocalCoordinates,
                                     TCartesian(TPolar(place.rightAscension, place.declination, 1.0)));
    const TPolar polar(local);
    place.azimuth = plugin_api::FlipAzimuth(polar.phi);
    place.altitude = polar.theta;
  } else if (equatorMissing) {
    // The reverse path: the azimuth is flipped before the conversion, because the local system
    // expects its own longitude. When the caller gives both pairs, neither branch runs and both
    // are used as given.
    const TCartesian ofDate =
        Convert(projector, kLocalCoordinates, kJNowCoordinates,
                TCartesian(TPolar(plugin_api::FlipAzimuth(place.azimuth), place.altitude, 1.0)));
    const TPolar polar(ofDate);
    place.rightAscension = polar.phi;
    place.declination = polar.theta;
  }
  *outWithin = UPlugins::CheckIsSlewTargetWithinUserLimits(place, ask) ? 1 : 0;
  return kCVNoErr;
}

extern "C" std::int32_t cv_RefreshTelescopePanel() {
  return EveryPanel([](PluginTelescopePanel& panel) { panel.RefreshControls(); });
}

// The lambda captures the arguments by reference, so the walk must finish calling it before this
// function returns. The same holds for the focuser functions below.
extern "C" std::int32_t cv_SetPluginStatusText(const unsigned char* text1, const unsigned char* text2,
                                               double rightAscension, double declination) {
  return EveryPanel([&](PluginTelescopePanel& panel) {
    panel.SetStatusText(text1, text2, rightAscension, declination);
  });
}

extern "C" std::int32_t cv_SetFocuserTempInfo(double temperature) {
  return EveryPanel([&](PluginTelescopePanel& panel) { panel.SetFocuserTemperature(temperature); });
}

extern "C" std::int32_t cv_SetFocuserProperties(std::int32_t lowest, std::int32_t highest, std::int32_t largestStep) {
  return EveryPanel([&](PluginTelescopePanel& panel) { panel.SetFocuserProperties(lowest, highest, largestStep); });
}

extern "C" std::int32_t cv_SetFocuserPositionInfo(std::int32_t position) {
  return EveryPanel([&](PluginTelescopePanel& panel) { panel.SetFocuserPosition(position); });
}

// Has three outcomes: coordinates from the active panel with success, success with the outputs
// untouched when there is no service or no side panel, or -9999 in both with kCVErrFailed.
extern "C" std::int32_t cv_GetCurrentDisplayedCoordinates(double* outRightAscension, double* outDeclination) {
  if (outRightAscension == nullptr || outDeclination == nullptr) return kCVErrNullArgument;
  const auto& active = GetPluginAPIServices().activeTelescopePanel;
  if (!active) return kCVNoErr;
  bool found = false;
  const PluginPanelWalk walk = active([&](PluginTelescopePanel& panel) {
    *outRightAscension = panel.GetDisplayedRightAscension();
    *outDeclination = panel.GetDisplayedDeclination();
    found = true;
  });
  // The found flag is needed beside the walk's result, because it alone tells that the lambda ran
  // and wrote both outputs.
  if (walk == PluginPanelWalk::kNoSidePanels || found) return kCVNoErr;
  *outRightAscension = kNoValue;
  *outDeclination = kNoValue;
  return kCVErrFailed;
}

extern "C" std::int32_t cv_SetLastTelescopeProperties(const CVStringObject* first, const CVStringObject* second) {
  if (first == nullptr || second == nullptr) return kCVErrNullArgument;
  const auto& set = GetPluginAPIServices().setLastTelescopeTexts;
  // Without an installed service the texts are dropped and the call still succeeds.
  if (set) set(TextOf(first), TextOf(second));
  return kCVNoErr;
}

extern "C" std::int32_t cv_GetLastTelescopeProperties(CVStringObject* first, CVStringObject* second) {
  if (first == nullptr || second == nullptr) return kCVErrNullArgument;
  LStr255 one, two;
  const auto& get = GetPluginAPIServices().getLastTelescopeTexts;
  if (get) get(one, two);
  CopyText(one, first);
  CopyText(two, second);
  // The pointers are aimed at each object's own storage so that TextOf, which prefers the pointer,
  // reads the new text. A plain copy of such an object would still point into the original's
  // storage.
  first->text = first->storage;
  second->text = second->storage;
  return kCVNoErr;
}
