#include "plugins/UPlugins.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "document/TSituation.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "framework/LMenu.h"
#include "framework/LMenuBar.h"
#include "framework/MenuIDs.h"
#include "platform/Folders.h"
#include "platform/LException.h"
#include "plugins/TExternalPlugin.h"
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
  if (LMenu* go = FetchMenu(MENU_Go); go != nullptr) {
    go->InsertSeparator(go->CountItems());
    fGoMenuCount = go->CountItems();
  }
  InstallExternalPlugins(preferences, folder, ask);
  fApprovals = plugin_bundles::ReadApprovals(preferences);
  if (internals) {
    for (std::unique_ptr<TPlugin>& plugin : internals(preferences)) AddPlugin(std::move(plugin));
  }
  if (LMenu* about = FetchMenu(MENU_AboutPlugins); about == nullptr || about->CountItems() == 0) {
    if (LMenu* apple = FetchMenu(MENU_Apple); apple != nullptr) apple->RemoveCommand(kAboutPluginsCommand);
  }
  if (LMenu* go = FetchMenu(MENU_Go); go != nullptr && go->CountItems() == fGoMenuCount) go->RemoveItem(fGoMenuCount);
}

UPlugins::~UPlugins() {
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
  fPlugins.push_back(std::move(plugin));
  return true;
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
