#include "plugins/UPlugins.h"

#include <cmath>
#include <ctime>
#include <cstring>
#include <numbers>

#include "bodies/PlanetTypes.h"
#include "document/TSituation.h"
#include "foundation/geometry/TCartesian.h"
#include "location/TPlanetLocation.h"
#include "projection/TProjector.h"
#include "time/TFlowingTime.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "framework/LMenu.h"
#include "framework/LMenuBar.h"
#include "framework/MenuIDs.h"
#include "platform/Folders.h"
#include "platform/LException.h"
#include "layers/TLHList.h"
#include "plugins/TExternalPlugin.h"
#include "plugins/TPluginLH.h"
#include "plugins/TPluginWindow.h"
#include "plugins/TPlugin.h"
#include "plugins/TPluginReferences.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"

namespace {

constexpr CommandT kAboutPluginsCommand = 4012;  // the Apple menu's about-plug-ins submenu
constexpr CommandT kAlwaysEnabledCommand = 4810;
constexpr SInt16 kFolderNameStrings = 5001, kPluginsFolderItem = 3;

LMenu* FetchMenu(SInt16 id) {
  LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
  return bar != nullptr && id != kNoMenuID ? bar->FetchMenu(id) : nullptr;
}

void CopyPString(unsigned char* to, const unsigned char* from) { std::memcpy(to, from, std::size_t(from[0]) + 1); }

void CopyPString(unsigned char* to, const LStr255& from) { CopyPString(to, from.ConstTextPtr() - 1); }

}  // namespace

UPlugins::UPlugins(TValueList* preferences, const std::string& folder, const plugin_bundles::Approver& ask,
                   const InternalPlugins& internals) {
  gPlugins = this;
  sInstalled = this;
  if (LMenu* go = FetchMenu(MENU_Go); go != nullptr) {
    go->InsertSeparator(go->CountItems());
    fGoMenuCount = go->CountItems();
  }
  InstallExternalPlugins(preferences, folder, ask);
  fApprovals = plugin_bundles::ReadApprovals(preferences);
  if (internals) {
    for (std::unique_ptr<TPlugin>& plugin : internals(preferences)) AddPlugin(std::move(plugin));
  }
  MakeDrawTimeFuncPtrList();
  if (LMenu* about = FetchMenu(MENU_AboutPlugins); about == nullptr || about->CountItems() == 0) {
    if (LMenu* apple = FetchMenu(MENU_Apple); apple != nullptr) apple->RemoveCommand(kAboutPluginsCommand);
  }
  if (LMenu* go = FetchMenu(MENU_Go); go != nullptr && go->CountItems() == fGoMenuCount) go->RemoveItem(fGoMenuCount);
}

UPlugins::~UPlugins() {
  // The registry keeps the plug-ins' layer handlers; their plug-ins go now.
  if (TLHList* registry = TLHList::GetApplicationRegistry(); registry != nullptr) {
    for (TPluginLH* handler : fLayerHandlers)
      if (registry->FindLayerHandler(handler->GetHandlerID()) == handler) handler->ForgetPlugin();
  }
  fPlugins.clear();
  if (gPlugins == this) gPlugins = nullptr;
}

std::string UPlugins::sPluginsFolder;

std::string UPlugins::GetPluginsFolderPath() {
  if (!sPluginsFolder.empty()) return sPluginsFolder;
  LStr255 name(kFolderNameStrings, kPluginsFolderItem);
  return GetApplicationFolderPath() + "/" + std::string(reinterpret_cast<const char*>(name.ConstTextPtr()), name.Length());
}

void UPlugins::InstallExternalPlugins(TValueList* preferences, const std::string& folder,
                                      const plugin_bundles::Approver& ask) {
  if (folder.empty()) return;
  for (const TPluginBundle& bundle : plugin_bundles::FindBundles(folder)) {
    if (!plugin_bundles::IsApproved(preferences, bundle, ask)) continue;
    void* library = nullptr;
    void* entry = nullptr;
    if (!plugin_bundles::LoadBundle(bundle, library, entry)) continue;
    AddPlugin(std::make_unique<TExternalPlugin>(bundle.name, bundle.library, library, reinterpret_cast<CVDoOperation>(entry)));
  }
}

bool UPlugins::AddPlugin(std::unique_ptr<TPlugin> plugin) {
  const std::int16_t number = fNextNumber++;
  try {
    plugin->InitializePlugin(number);
  } catch (...) {
    return false;  // left out; its number stays used
  }
  AddMenuItems(*plugin);
  AddLayer(*plugin);
  fPlugins.push_back(std::move(plugin));
  return true;
}

void UPlugins::AddLayer(TPlugin& plugin) {
  const SInt32 drawingOrder = plugin.GetInitialization().layerDrawingOrder;
  TLHList* registry = TLHList::GetApplicationRegistry();
  if (drawingOrder == 0 || registry == nullptr) return;
  // Two plug-ins that start within the same second still get different identifiers.
  const std::uint32_t id = TPluginLH::ChooseHandlerID(std::uint32_t(std::time(nullptr)), [registry](std::uint32_t candidate) {
    return registry->FindLayerHandler(SInt32(candidate)) != nullptr;
  });
  auto* handler = new TPluginLH(SInt32(id), drawingOrder, &plugin);
  registry->AddLayerHandler(handler);  // the registry owns it
  fLayerHandlers.push_back(handler);
}

void UPlugins::AddMenuItems(const TPlugin& plugin) {
  const PInitialize& init = plugin.GetInitialization();
  const std::int16_t number = plugin.GetNumber();
  if (number > kMostPlugins) return;  // beyond the commands' ranges
  if (init.aboutText[0] != 0) {
    if (LMenu* about = FetchMenu(MENU_AboutPlugins); about != nullptr)
      about->InsertCommand(init.aboutText, kAboutCommandBase + number, about->CountItems());
  }
  if (init.wantsSettingsItem != 0 && init.settingsText[0] != 0) {
    if (LMenu* go = FetchMenu(MENU_Go); go != nullptr)
      go->InsertCommand(init.settingsText, kSettingsCommandBase + number, go->CountItems());
  }
}

TPlugin* UPlugins::FindPlugin(std::int16_t number) const {
  for (const auto& plugin : fPlugins)
    if (plugin->GetNumber() == number) return plugin.get();
  return nullptr;
}

void UPlugins::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                                 StringPtr outName) {
  if (command > kAboutCommandBase && command <= kAboutCommandBase + kMostPlugins) {
    outEnabled = FindPlugin(std::int16_t(command - kAboutCommandBase)) != nullptr;
  } else if (command > kSettingsCommandBase && command <= kSettingsCommandBase + kMostPlugins) {
    outEnabled = FindPlugin(std::int16_t(command - kSettingsCommandBase)) != nullptr;
  } else if (command > kWindowCommandBase && command <= kWindowCommandBase + kMostPlugins) {
    TPlugin* plugin = FindPlugin(std::int16_t(command - kWindowCommandBase));
    TPluginWindow* window = plugin != nullptr ? plugin->GetWindow() : nullptr;
    outEnabled = window != nullptr;
    outUsesMark = window != nullptr;
    outMark = window != nullptr && window->IsVisible() ? UInt16(checkMark) : UInt16(0);
  } else if (command == kAboutPluginsCommand || command == kAlwaysEnabledCommand) {
    outEnabled = true;
  } else {
    for (const auto& plugin : fPlugins) {
      Boolean enabled = false;
      plugin->FindCommandStatus(command, enabled, outUsesMark, outMark, outName);
      if (enabled) {
        outEnabled = true;
        return;
      }
    }
  }
}

bool UPlugins::ObeyCommand(CommandT command, void* ioParam) {
  if (command > kAboutCommandBase && command <= kAboutCommandBase + kMostPlugins) {
    if (TPlugin* plugin = FindPlugin(std::int16_t(command - kAboutCommandBase)); plugin != nullptr)
      plugin->DoOperation(kCVAboutOp, nullptr);
    return true;
  }
  if (command > kSettingsCommandBase && command <= kSettingsCommandBase + kMostPlugins) {
    if (TPlugin* plugin = FindPlugin(std::int16_t(command - kSettingsCommandBase)); plugin != nullptr)
      plugin->DoOperation(kCVSettingsOp, nullptr);
    return true;
  }
  if (command > kWindowCommandBase && command <= kWindowCommandBase + kMostPlugins) {
    if (TPlugin* plugin = FindPlugin(std::int16_t(command - kWindowCommandBase)); plugin != nullptr)
      plugin->ObeyWindowMenuCommand();
    return true;
  }
  for (const auto& plugin : fPlugins)
    if (plugin->ObeyCommand(command, ioParam)) return true;
  return false;
}

void UPlugins::NewCursorPosition(TSelection* object, TScene* scene, bool moved) {
  if (object == nullptr || scene == nullptr) {
    for (const auto& plugin : fPlugins) plugin->DoOperation(kCVObjectUnderCursorOp, nullptr);
    return;
  }
  PCursorObject record{};
  Selection2PSelection(object, &record.object, scene);
  record.moved = moved ? 1 : 0;
  for (const auto& plugin : fPlugins) {
    PCursorObject copy = record;  // each plug-in sees the host's values
    plugin->DoOperation(kCVObjectUnderCursorOp, &copy);
  }
  // The object under the mouse changes from tick to tick: its reference lasts for the call.
  PluginReferences().Forget(object);
}

void UPlugins::ReadPrefsFromValueList(TValueList* preferences) {
  for (const auto& plugin : fPlugins) plugin->ReadPrefsFromValueList(preferences);
}

void UPlugins::WritePrefsToValueList(TValueList* preferences) {
  if (!fApprovals.empty()) plugin_bundles::WriteApprovals(preferences, fApprovals);
  for (const auto& plugin : fPlugins) plugin->WritePrefsToValueList(preferences);
}

void UPlugins::FactoryDefaultPrefs() {
  for (const auto& plugin : fPlugins) plugin->DoOperation(kCVFactoryDefaultsOp, nullptr);
}

void UPlugins::Selection2PSelection(TSelection* object, PSelection* out, TScene* scene) {
  if (object == nullptr || scene == nullptr || out == nullptr) return;
  std::memset(out, 0, sizeof *out);
  TSituation* situation = scene->GetSituation();
  LStr255 text;
  object->GetEnglishName(text, situation);
  CopyPString(out->englishName, text);
  out->iconNumber = object->GetIcon();
  object->GetObjectType(text);
  CopyPString(out->typeText, text);
  object->GetUserFormattedName(text, situation, true);
  CopyPString(out->formattedName, text);
  if (situation != nullptr) {
    TPolar place;
    if (object->GetCentrePolar(situation, kJNowCoordinates, place)) {
      out->rightAscension = place.phi;
      out->declination = place.theta;
    }
    if (object->GetCentrePolar(situation, kLocalCoordinates, place)) {
      out->azimuth = std::remainder(2.0 * std::numbers::pi - place.phi, 2.0 * std::numbers::pi);
      if (out->azimuth < 0.0) out->azimuth += 2.0 * std::numbers::pi;
      out->altitude = place.theta;
    }
    double magnitude = 0.0;
    if (object->GetMagnitude(situation, magnitude)) out->magnitude = magnitude;
    out->angularSize = object->GetAngularSize(situation);
    out->key = std::int32_t(object->GetKey(situation));
  }
  out->layerID = object->GetLayerID();
  out->selection = PluginReferences().Reference(object, TPluginReferences::kSelection);
  out->scene = PluginReferences().Reference(scene, TPluginReferences::kScene);
  out->selectable = object->IsSelectable() ? 1 : 0;
}

// ---------------------------------------------------------------- forwarding

TScene* UPlugins::sPostDrawScene = nullptr;

namespace {

CVEventRecord PluginEvent(const EventRecord& event) {
  CVEventRecord out{};
  out.what = event.what;
  out.message = event.message;
  out.when = event.when;
  out.whereV = event.where.v;
  out.whereH = event.where.h;
  out.modifiers = event.modifiers;
  return out;
}

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The real-world azimuth, measured from north through east, of the horizon system's own
// longitude (measured the other way round), in [0, 2 pi).
double RealWorldAzimuth(double horizonLongitude) {
  double azimuth = std::fmod(kTwoPi - horizonLongitude, kTwoPi);
  if (azimuth < 0.0) azimuth += kTwoPi;
  return azimuth;
}

}  // namespace

void UPlugins::FillInGazeRecord(TScene* scene, PGaze& out) {
  TProjector* projector = scene != nullptr ? scene->GetProjector() : nullptr;
  if (projector == nullptr) return;
  TPolar gaze;
  projector->GetGazePolarAltAz(gaze);
  out.azimuth = RealWorldAzimuth(gaze.phi);
  out.altitude = gaze.theta;
  out.pixelsPerRadian = projector->GetPixelsPerRadian();
  projector->GetGazePolarRaDec(gaze);
  out.rightAscension = gaze.phi;
  out.declination = gaze.theta;
  out.document = 0;  // documents get references with the plug-in interface's functions
}

void UPlugins::FillInLocationRecord(TScene* scene, const TLocation* location, PLocation& out) {
  std::memset(&out, 0, sizeof out);
  out.scene = PluginReferences().Reference(scene, TPluginReferences::kScene);
  if (location == nullptr) return;
  if (const auto* place = dynamic_cast<const TPlanetLocation*>(location); place != nullptr) {
    out.latitude = place->GetLatitude();
    out.longitude = place->GetLongitude();
    out.timeZoneSeconds = place->GetTimeZoneSeconds();
  } else {
    // Off every planet: the ecliptic latitude and longitude of its position.
    TCartesian position;
    const_cast<TLocation*>(location)->GetWayPointLocation(kEclipticCoordinates, position);
    const TPolar ecliptic(position);
    out.latitude = ecliptic.theta;
    out.longitude = ecliptic.phi;
  }
  out.elevation = location->GetElevation();
}

void UPlugins::OpCreateScene(TScene* scene) {
  for (const auto& plugin : fPlugins) plugin->OpCreateScene(scene);
}

void UPlugins::NewScene(TScene* scene) {
  fCurrentScene = scene;
  PGaze gaze{};
  FillInGazeRecord(scene, gaze);
  for (const auto& plugin : fPlugins) {
    PGaze copy = gaze;
    plugin->DoOperation(kCVNewSceneOp, scene != nullptr ? &copy : nullptr);
  }
  // Then the new scene's selection (none without a scene).
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  for (const auto& plugin : fPlugins) plugin->OpNewSelection(situation, scene);
  fCurrentScene = nullptr;
}

void UPlugins::SceneDying(TScene* scene) {
  if (fCurrentScene == scene) fCurrentScene = nullptr;
  if (fFrameScene == scene) fFrameScene = nullptr, fFrameSceneReference = 0;
  PluginReferences().Forget(scene);
}

void UPlugins::OpPreDraw(TScene* scene) {
  for (const auto& plugin : fPlugins) plugin->PassEventMessage(kCVPreDrawOp, CVEventRecord{}, scene);
}

void UPlugins::OpPostDraw(TScene* scene) {
  sPostDrawScene = scene;
  for (const auto& plugin : fPlugins) plugin->PassEventMessage(kCVPostDrawOp, CVEventRecord{}, scene);
  sPostDrawScene = nullptr;
}

void UPlugins::OpGazeChanged(TScene* scene) {
  PGaze gaze{};
  FillInGazeRecord(scene, gaze);
  for (const auto& plugin : fPlugins) {
    PGaze copy = gaze;
    plugin->DoOperation(kCVGazeChangedOp, &copy);
  }
}

void UPlugins::OpTimeChanged(TScene* scene) {
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  if (situation == nullptr || situation->GetTime() == nullptr) return;
  const double julianDate = situation->GetTime()->GetJulianDate();
  for (const auto& plugin : fPlugins) {
    double copy = julianDate;
    plugin->DoOperation(kCVTimeChangedOp, &copy);
  }
}

void UPlugins::OpLocationChanged(TScene* scene) {
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  fCurrentScene = scene;
  PLocation location;
  FillInLocationRecord(scene, situation != nullptr ? situation->GetLocation() : nullptr, location);
  for (const auto& plugin : fPlugins) {
    PLocation copy = location;
    plugin->DoOperation(kCVLocationChangedOp, &copy);
  }
  fCurrentScene = nullptr;
}

void UPlugins::OpLatLongChanged(TScene* scene) {
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  const TLocation* where = situation != nullptr ? situation->GetLocation() : nullptr;
  if (where == nullptr || where->GetPlanetID() != kEarthID) return;  // only places on the Earth
  PLocation location;
  FillInLocationRecord(scene, where, location);
  for (const auto& plugin : fPlugins) {
    PLocation copy = location;
    plugin->DoOperation(kCVLatLongChangedOp, &copy);
  }
}

void UPlugins::OpHomeLocation(TScene* scene) {
  PLocation location;
  FillInLocationRecord(scene, TPlanetLocation::GetHomeLocation(), location);
  for (const auto& plugin : fPlugins) {
    PLocation copy = location;
    plugin->DoOperation(kCVHomeLocationOp, &copy);
  }
}

bool UPlugins::OpSceneClick(const EventRecord& localEvent, TScene* scene) {
  const CVEventRecord event = PluginEvent(localEvent);
  for (const auto& plugin : fPlugins)
    if (plugin->PassEventMessage(kCVSceneClickOp, event, scene) == kCVRequestConsumed) return true;
  return false;
}

bool UPlugins::OpSetCursor(const EventRecord& globalEvent, TScene* scene) {
  EventRecord local = globalEvent;
  if (scene != nullptr) {
    scene->GlobalToPortPoint(local.where);
    scene->PortToLocalPoint(local.where);
  }
  const CVEventRecord event = PluginEvent(local);
  for (const auto& plugin : fPlugins)
    if (plugin->PassEventMessage(kCVSetCursorOp, event, scene) == kCVRequestConsumed) return true;
  return false;
}

void UPlugins::BuildContextualPopup(TSelection* object, TScene* scene, unsigned char flag, LMenu* menu) {
  if (object == nullptr || scene == nullptr) return;
  fCurrentScene = scene;
  PContextMenu record{};
  Selection2PSelection(object, &record.object, scene);
  record.flag = flag;
  record.menu = PluginReferences().Reference(menu, TPluginReferences::kMenu);
  for (const auto& plugin : fPlugins) {
    PContextMenu copy = record;
    plugin->DoOperation(kCVBuildContextMenuOp, &copy);
  }
  // The menu lives only while it is up; the object may go with the next frame.
  PluginReferences().Forget(menu);
  PluginReferences().Forget(object);
}

bool UPlugins::DoContextualPopup(TSelection* object, TScene* scene, unsigned char flag, SInt16 item,
                                 CommandT command) {
  if (object == nullptr || scene == nullptr) return false;
  PDoContext record{};
  Selection2PSelection(object, &record.object, scene);
  record.flag = flag;
  record.menuItem = item;
  record.command = command;
  bool handled = false;
  for (const auto& plugin : fPlugins) {
    PDoContext copy = record;
    plugin->DoOperation(kCVContextChoiceOp, &copy);
    if (copy.handled != 0) {
      handled = true;
      break;
    }
  }
  PluginReferences().Forget(object);
  return handled;
}

void UPlugins::FindFromStart() {
  for (const auto& plugin : fPlugins) plugin->DoOperation(kCVFindFromStartOp, nullptr);
}

// ---------------------------------------------------------------- draw-time functions

void UPlugins::MakeDrawTimeFuncPtrList() {
  fDraw.clear(), fSetup.clear(), fFlagged.clear(), fActiveDraw.clear(), fActiveFlagged.clear();
  // The first pass counts, the second fills; a plug-in may answer differently the second
  // time, so no more than the first count is kept.
  std::size_t counted = 0;
  for (const auto& plugin : fPlugins) {
    PDrawTimeRegistration registration{};
    plugin->DoOperation(kCVDrawTimeFunctionsOp, &registration);
    if (registration.draw != nullptr) ++counted;
  }
  for (const auto& plugin : fPlugins) {
    PDrawTimeRegistration registration{};
    plugin->DoOperation(kCVDrawTimeFunctionsOp, &registration);
    if (registration.draw == nullptr || fDraw.size() >= counted) continue;
    fDraw.push_back(registration.draw);
    fSetup.push_back(registration.setup);
    fFlagged.push_back(registration.flagged);
  }
}

void UPlugins::SetupDrawTimeFunctions(TScene* scene) {
  fActiveDraw.clear();
  fActiveFlagged.clear();
  fNamesWanted = false;
  fFrameScene = scene;
  fFrameSceneReference = PluginReferences().Reference(scene, TPluginReferences::kScene);
  const CVRef sceneReference = fFrameSceneReference;
  for (std::size_t i = 0; i < fDraw.size(); ++i) {
    PDrawSetup setup{};
    setup.scene = sceneReference;
    if (fSetup[i] == nullptr || fSetup[i](&setup) == 0) continue;
    fActiveDraw.push_back(fDraw[i]);
    fActiveFlagged.push_back(fFlagged[i]);
    if (setup.wantsNames != 0) fNamesWanted = true;
  }
}

void UPlugins::InitializeDrawTimeObject(PDrawTimeObject& object) {
  std::memset(&object, 0, sizeof object);
  object.z = 1.0;
  object.magnitude = 999;
  if (fNamesWanted) {
    fNameBuffer[0] = 0;
    object.name = fNameBuffer;
  }
}

bool UPlugins::DoDrawTimeFunctions(TScene* scene, PDrawTimeObject* object, bool onlyFlagged) {
  if (object == nullptr) return false;
  object->scene = scene == fFrameScene ? fFrameSceneReference
                                        : PluginReferences().Reference(scene, TPluginReferences::kScene);
  bool marked = false;
  for (std::size_t i = 0; i < fActiveDraw.size(); ++i) {
    if (onlyFlagged && fActiveFlagged[i] == 0) continue;
    object->mark = marked ? 1 : 0;
    fActiveDraw[i](object);
    if (object->mark != 0) marked = true;
  }
  return marked;
}
