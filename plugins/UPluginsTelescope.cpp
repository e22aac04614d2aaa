// The telescope side of the plug-in host: the telescope menu commands, slews checked against
// the user's slew limits, syncs, motions, the telescope's place and the camera's commands.

#include <cstring>

#include "document/TSituation.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "location/TLocation.h"
#include "plugins/TPlugin.h"
#include "plugins/TTelescopeServices.h"
#include "plugins/UPlugins.h"
#include "render/UDesktop.h"
#include "scene/TScene.h"
#include "time/TFlowingTime.h"

namespace {

// The bounds are compared with this by exact equality, so it must be stored unrounded: a bound of
// -9998.9 would count as a real limit.
constexpr double kNoBound = -9999.0;
// The slew-limit alert: string list 10158, title 22, message 23, buttons 24 (no slew) and 25
// (switch the limits off and slew).
constexpr SInt16 kTelescopeStrings = 10158;
constexpr SInt16 kLimitsTitle = 22, kLimitsMessage = 23, kKeepLimitsButton = 24, kLimitsOffButton = 25;

TPlugin* Telescope() { return TPlugin::sTelescopeController; }

// Connecting, following or moving the telescope can change what the plug-in answers about its
// commands, so the menu items have to be asked again.
void MarkForUpdate() { LCommander::SetUpdateCommandStatus(true); }

// The plug-in's operation with the desktop deactivated around it (it may show a dialog).
void Bracketed(TPlugin* plugin, std::int32_t operation, void* record) {
  // Deactivate and Activate must stay paired. The handler below reactivates the desktop before
  // passing an exception on, so a plug-in that throws cannot leave it deactivated.
  UDesktop::Deactivate();
  try {
    plugin->DoOperation(operation, record);
  } catch (...) {
    UDesktop::Activate();
    throw;
  }
  UDesktop::Activate();
}

// Each link from scene to location may be null, and a missing link counts as having no local time.
bool HasLocalTime(TScene* scene) {
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
  return location != nullptr && location->HasLocalTime(nullptr);
}

}  // namespace

void UPlugins::AskCommandStatus(TPlugin* plugin, CommandT command, bool& enabled, bool& marked, StringPtr itemText) {
  // Cleared before the null check, so a caller without a plug-in reads disabled and unmarked
  // instead of stale values.
  enabled = marked = false;
  if (plugin == nullptr) return;
  PCommandStatus status{};
  status.command = command;
  // The first byte holds the length, so a text of 4 characters copies 5 bytes. The longest, 255
  // characters, copies 256 and exactly fills itemText.
  if (itemText != nullptr) std::memcpy(status.itemText, itemText, std::size_t(itemText[0]) + 1);
  plugin->DoOperation(kCVCommandStatusOp, &status);
  enabled = status.enabled != 0;
  marked = status.marked != 0;
  // The text comes back as the plug-in left it: its length byte bounds it within the record.
  if (itemText != nullptr) std::memcpy(itemText, status.itemText, std::size_t(status.itemText[0]) + 1);
}

// No item text is passed, so the plug-in sees the empty text of the zeroed record. Its marked
// answer is dropped.
bool UPlugins::IsCommandEnabled(TPlugin* plugin, CommandT command) {
  bool enabled = false, marked = false;
  AskCommandStatus(plugin, command, enabled, marked);
  return enabled;
}

// The answer tells whether the command was dealt with here, not whether it is enabled: true with
// outEnabled false is a disabled item. Only without a telescope plug-in does it answer false and
// let the command travel on.
bool UPlugins::FindTelescopeCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                                          StringPtr outName) {
  outEnabled = false;
  TPlugin* telescope = Telescope();
  const bool firstGroup = command == kCVConfigureTelescopeCmd || command == kCVConnectTelescopeCmd ||
                          command == kCVDisconnectTelescopeCmd;
  if (telescope == nullptr) return false;
  // Commands other than configure, connect and disconnect need an active sky view. Without one the
  // item stays disabled, the plug-in is not asked, and the mark outputs are left untouched.
  if (!firstGroup && TScene::GetActiveScene() == nullptr) return true;
  bool enabled = false, marked = false;
  // A local buffer stands in for the caller's name, which may be null. The plug-in then gets an
  // empty text, and what it writes back is discarded.
  Str255 text = {0};
  if (outName != nullptr) std::memcpy(text, outName, std::size_t(outName[0]) + 1);
  AskCommandStatus(telescope, command, enabled, marked, text);
  if (outName != nullptr) std::memcpy(outName, text, std::size_t(text[0]) + 1);
  outEnabled = enabled;
  if (firstGroup) {
    outUsesMark = marked;
    outMark = checkMark;
  } else {
    // These items always use the mark, so a mark of 0 removes an earlier check mark, for example
    // once following stops.
    outUsesMark = true;
    outMark = marked ? UInt16(checkMark) : UInt16(0);
  }
  // Overrides the plug-in's answer: even if it enables the command, the item is disabled when the
  // active scene's location has no local time.
  if (command == kCVSetTelescopeLocationCmd && !HasLocalTime(TScene::GetActiveScene())) outEnabled = false;
  return true;
}

// Only the first four commands travel on without a telescope plug-in. The time, location, slew and
// sync commands count as obeyed even when a missing telescope or scene means nothing was sent.
bool UPlugins::ObeyTelescopeCommand(CommandT command) {
  TPlugin* telescope = Telescope();
  TScene* scene = TScene::GetActiveScene();
  switch (command) {
    case kCVConfigureTelescopeCmd:
    case kCVConnectTelescopeCmd:
    case kCVDisconnectTelescopeCmd:
    case kCVFollowTelescopeCmd: {
      if (telescope == nullptr) return false;  // travels on
      const std::int32_t operation = command == kCVConfigureTelescopeCmd   ? kCVTelescopeCommandOp
                                     : command == kCVConnectTelescopeCmd   ? kCVTelescopeCommand2Op
                                     : command == kCVDisconnectTelescopeCmd ? kCVTelescopeCommand3Op
                                                                            : kCVTelescopeCommand4Op;
      // Configuring may show the plug-in's own dialog.
      if (command == kCVConfigureTelescopeCmd) Bracketed(telescope, operation, nullptr);
      else telescope->DoOperation(operation, nullptr);
      break;
    }
    case kCVSetTelescopeTimeCmd:
      if (telescope != nullptr && scene != nullptr && scene->GetSituation() != nullptr &&
          scene->GetSituation()->GetTime() != nullptr) {
        // The plug-in gets a pointer to this local copy, so writing through it does not alter the
        // document's time.
        double julianDate = scene->GetSituation()->GetTime()->GetJulianDate();
        telescope->DoOperation(kCVTelescopeTimeOp, &julianDate);
      }
      break;
    case kCVSetTelescopeLocationCmd:
      DoTelescopeLocation(scene);
      break;
    case kCVSlewTelescopeCmd:
      DoTelescopeSlew(scene);
      break;
    case kCVSyncTelescopeCmd:
      DoTelescopeSync(scene);
      break;
    default:
      return false;
  }
  MarkForUpdate();
  return true;
}

void UPlugins::DoTelescopeSlew(TScene* scene) {
  TPlugin* telescope = Telescope();
  if (telescope == nullptr || scene == nullptr) return;
  PGaze gaze{};
  FillInGazeRecord(scene, gaze);
  // A refusal by the limits or by the user skips only the operation. The status update below
  // follows either way.
  if (CheckIsSlewTargetWithinUserLimits(gaze, true)) telescope->DoOperation(kCVSlewOp, &gaze);
  MarkForUpdate();
}

void UPlugins::DoTelescopeSync(TScene* scene) {
  TPlugin* telescope = Telescope();
  if (telescope == nullptr || scene == nullptr) return;
  PGaze gaze{};
  FillInGazeRecord(scene, gaze);
  telescope->DoOperation(kCVSyncOp, &gaze);
  MarkForUpdate();
}

void UPlugins::DoTelescopeMotion(PScopeMotion* motion) {
  TPlugin* telescope = Telescope();
  if (telescope == nullptr || motion == nullptr) return;
  telescope->DoOperation(kCVTelescopeMotionOp, motion);
  MarkForUpdate();
}

void UPlugins::DoTelescopeLocation(TScene* scene) {
  TPlugin* telescope = Telescope();
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
  // A missing link in the chain or a place off the Earth ends here, with nothing sent and no
  // status update.
  if (telescope == nullptr || location == nullptr || !location->IsEarth()) return;
  PLocation record;
  FillInLocationRecord(scene, location, record);
  LStr255 name;
  location->GetLocationName(name, 0);
  // The length byte sits just before the text, so copying from one byte earlier takes it along: a
  // name of 6 characters copies 7 bytes.
  std::memcpy(record.name, name.ConstTextPtr() - 1, std::size_t(name.Length()) + 1);
  telescope->DoOperation(kCVTelescopeLocationOp, &record);
  MarkForUpdate();
}

bool UPlugins::CheckIsSlewTargetWithinUserLimits(const PGaze& gaze, unsigned char ask) {
  // This is a copy, so switching the limits off below takes effect only through SetSettings.
  TTelescopeSettings settings = TTelescopeServices::Get().GetSettings();
  if (!settings.altitudeLimitsOn && !settings.declinationLimitsOn) return true;
  bool within = true;
  if (settings.altitudeLimitsOn) {
    // The later tests can only turn this result to false. With a minimum of 0.2, no maximum and a
    // gaze altitude of 0.1, this line gives true and the next one false.
    within = settings.maxSlewAltitude == kNoBound || gaze.altitude <= settings.maxSlewAltitude;
    if (settings.minSlewAltitude != kNoBound && gaze.altitude < settings.minSlewAltitude) within = false;
  }
  if (settings.declinationLimitsOn) {
    if (settings.maxSlewDeclination != kNoBound && gaze.declination > settings.maxSlewDeclination) within = false;
    if (settings.minSlewDeclination != kNoBound && gaze.declination < settings.minSlewDeclination) within = false;
  }
  if (within) return true;
  if (ask == 0) return false;
  const SInt32 answer =
      UAskUser::AskUser(2, kTelescopeStrings, LStr255(kTelescopeStrings, kLimitsTitle),
                        LStr255(kTelescopeStrings, kLimitsMessage), kKeepLimitsButton, kLimitsOffButton,
                        UAskUser::kNoButton, nullptr);
  // The first button (or the standard answer) keeps the limits: no slew.
  if (answer == UAskUser::kStandardButtonAnswer || answer == kKeepLimitsButton) return false;
  // Both switches go off even when only one kind of limit was exceeded, and they stay off for
  // later slews too.
  settings.altitudeLimitsOn = settings.declinationLimitsOn = false;
  TTelescopeServices::Get().SetSettings(settings);
  // The hook may be unset. When present, it is called after the settings are stored, so the panel
  // can read the new values.
  if (TTelescopeServices::sRefreshAdvancedTelescopePanel != nullptr) TTelescopeServices::sRefreshAdvancedTelescopePanel();
  return true;
}

namespace {

// With no plug-in in the camera role, this neither sends anything nor marks the command status.
void ImagingOperation(std::int32_t operation) {
  TPlugin* camera = TPlugin::sImagingPlugin;
  if (camera == nullptr) return;
  camera->DoOperation(operation, nullptr);
  MarkForUpdate();
}

}  // namespace

// The scene is ignored in all three camera calls: the plug-in receives only the operation code
// with a null record.
void UPlugins::DoImagingPluginSnapShot(TScene*) { ImagingOperation(kCVSnapshotOp); }
void UPlugins::DoImagingPluginSnapShotSettings(TScene*) { ImagingOperation(kCVSnapshotSettingsOp); }
void UPlugins::DoImagingPluginImportImage(TScene*) { ImagingOperation(kCVImportImageOp); }
