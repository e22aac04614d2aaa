/*
 * Hosts the plug-ins: it loads approved bundles from a folder, adds the built-in ones, and gives
 * them numbers, menu items and sky layers. Afterwards the program's events pass through here to
 * the plug-ins in list order, many as plain records copied afresh for the next plug-in, so that
 * one cannot alter what another receives. Program objects go out as numeric references from a
 * shared table, which have to be forgotten when the object goes. Drawing follows a fixed order:
 * the function list is built once in the constructor, SetupDrawTimeFunctions picks the functions
 * for a frame, then InitializeDrawTimeObject and DoDrawTimeFunctions serve the objects of that
 * frame.
 */
#include "plugins/UPlugins.h"

#include <cctype>

#include "plugins/PluginAPIInternal.h"

#include "scene/TContextPopupHelper.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <cstring>
#include <numbers>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LStringBytes.h"
#include "bodies/PlanetTypes.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/geometry/FRect.h"
#include "render/TOpenGLTexture.h"
#include "render/TOstrelGDI.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/geometry/FPoint.h"
#include "framework/LDragTask.h"
#include "render/UDesktop.h"
#include "selection/TSelectionMessage.h"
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
#include "plugins/THUDPlugin.h"
#include "plugins/TPluginLH.h"
#include "plugins/TPluginWindow.h"
#include "plugins/TPlugin.h"
#include "plugins/TPluginReferences.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"
#include "selection/TSelectionSkyServices.h"

namespace {

constexpr CommandT kAboutPluginsCommand = 4012;  // the Apple menu's about-plug-ins submenu
constexpr CommandT kAlwaysEnabledCommand = 4810;
constexpr SInt16 kFolderNameStrings = 5001, kPluginsFolderItem = 3;

// The functions plug-ins call go into every program with the host, though nothing in the
// program calls them.
[[gnu::used]] const void* const kPluginFunctions[] = {
    reinterpret_cast<const void*>(&cv_GetTopDocumentRef), reinterpret_cast<const void*>(&cv_ExportSkyData),
    reinterpret_cast<const void*>(&cv_MoveTo), reinterpret_cast<const void*>(&cv_LineTo),
    reinterpret_cast<const void*>(&cv_DrawString)};

// Gives null without a menu bar or for kNoMenuID, so callers test the result and simply leave out
// their item.
LMenu* FetchMenu(SInt16 id) {
  LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
  return bar != nullptr && id != kNoMenuID ? bar->FetchMenu(id) : nullptr;
}

// Pascal strings carry their length in the first byte, so from[0] + 1 bytes are copied: "Mars"
// takes 5. No zero is added at the end, and the destination must have room for the source's whole
// length, up to 256 bytes.
void CopyPString(unsigned char* to, const unsigned char* from) { std::memcpy(to, from, std::size_t(from[0]) + 1); }

// ConstTextPtr points at the first character; one byte back is the length byte that the other
// overload starts from.
void CopyPString(unsigned char* to, const LStr255& from) { CopyPString(to, from.ConstTextPtr() - 1); }

}  // namespace

// The order matters here: external plug-ins take the first numbers and built-in ones follow, the
// draw-time functions are gathered once the list is complete, and the menus are tidied last, when
// it is known which items were added.
UPlugins::UPlugins(TValueList* preferences, const std::string& folder, const plugin_bundles::Approver& ask,
                   const InternalPlugins& internals) {
  // Set before a plug-in is loaded, so that code running during a plug-in's initialization already
  // finds this host.
  gPlugins = this;
  sInstalled = this;
  plugin_api::KeepExportedFunctions();
  // The situations there are tell the host of their selections; those of sky views made
  // later join as their views are made.
  if (const auto* situations = TSituation::GetSituationList(); situations != nullptr)
    for (TSituation* situation : *situations) ListenTo(situation);
  // The separator goes in ahead of the settings items, and the count is taken after it. With 9
  // items before, the separator becomes item 10 and fGoMenuCount is 10.
  if (LMenu* go = FetchMenu(MENU_Go); go != nullptr) {
    go->InsertSeparator(go->CountItems());
    fGoMenuCount = go->CountItems();
  }
  InstallExternalPlugins(preferences, folder, ask);
  // Kept so that WritePrefsToValueList can write the approvals back with the other preferences.
  fApprovals = plugin_bundles::ReadApprovals(preferences);
  if (internals) {
    for (std::unique_ptr<TPlugin>& plugin : internals(preferences)) AddPlugin(std::move(plugin));
  }
  MakeDrawTimeFuncPtrList();
  // When no plug-in gave an about text the submenu is empty, so the Apple menu item that opens it
  // is taken out.
  if (LMenu* about = FetchMenu(MENU_AboutPlugins); about == nullptr || about->CountItems() == 0) {
    if (LMenu* apple = FetchMenu(MENU_Apple); apple != nullptr) apple->RemoveCommand(kAboutPluginsCommand);
  }
  // An unchanged count means that no settings item was added, so the separator, still the last
  // item, is removed again.
  if (LMenu* go = FetchMenu(MENU_Go); go != nullptr && go->CountItems() == fGoMenuCount) go->RemoveItem(fGoMenuCount);
}

// The handlers hold plain pointers to their plug-ins and outlive them in the registry, so they
// must let go before fPlugins is cleared; the other way round they would point at deleted
// plug-ins.
UPlugins::~UPlugins() {
  // The registry keeps the plug-ins' layer handlers; their plug-ins go now.
  if (TLHList* registry = TLHList::GetApplicationRegistry(); registry != nullptr) {
    for (TPluginLH* handler : fLayerHandlers)
      if (registry->FindLayerHandler(handler->GetHandlerID()) == handler) handler->ForgetPlugin();
  }
  fPlugins.clear();
  // Leaves the global alone when another host has taken it over since.
  if (gPlugins == this) gPlugins = nullptr;
}

std::string UPlugins::sPluginsFolder;

// A folder set in sPluginsFolder takes precedence; otherwise the path is the application's folder
// plus the name from the string list.
std::string UPlugins::GetPluginsFolderPath() {
  if (!sPluginsFolder.empty()) return sPluginsFolder;
  LStr255 name(kFolderNameStrings, kPluginsFolderItem);
  return GetApplicationFolderPath() + "/" + ToStdString(name);
}

void UPlugins::InstallExternalPlugins(TValueList* preferences, const std::string& folder,
                                      const plugin_bundles::Approver& ask) {
  if (folder.empty()) return;
  for (const TPluginBundle& bundle : plugin_bundles::FindBundles(folder)) {
    // A bundle that is not approved is skipped before AddPlugin and so uses up no number, unlike
    // one that is approved but does not load.
    if (!plugin_bundles::IsApproved(preferences, bundle, ask)) continue;
    void* library = nullptr;
    void* entry = nullptr;
    // A bundle whose library does not load (its refusal is logged) still joins the list and
    // answers every operation with 0, so that the plug-ins after it keep their numbers and
    // with them their command numbers.
    if (!plugin_bundles::LoadBundle(bundle, library, entry)) library = entry = nullptr;
    AddPlugin(std::make_unique<TExternalPlugin>(bundle.name, bundle.library, library, reinterpret_cast<CVDoOperation>(entry)));
  }
}

// Takes ownership of the plug-in. If its initialization throws, the plug-in is destroyed on return
// and has left nothing behind in the menus, the layers or the list.
bool UPlugins::AddPlugin(std::unique_ptr<TPlugin> plugin) {
  const std::int16_t number = fNextNumber++;
  try {
    plugin->InitializePlugin(number);
  } catch (...) {
    return false;  // left out; its number stays used
  }
  // Both steps read the plug-in's initialization record and so come after InitializePlugin. The
  // layer keeps the plug-in's address, which stays valid when the owning pointer moves into
  // fPlugins, because the object itself does not move.
  AddMenuItems(*plugin);
  AddLayer(*plugin);
  fPlugins.push_back(std::move(plugin));
  return true;
}

void UPlugins::AddLayer(TPlugin& plugin) {
  const SInt32 drawingOrder = plugin.GetInitialization().layerDrawingOrder;
  TLHList* registry = TLHList::GetApplicationRegistry();
  // A drawing order of 0 means that the plug-in wants no layer.
  if (drawingOrder == 0 || registry == nullptr) return;
  // Two plug-ins that start within the same second still get different identifiers.
  const std::uint32_t id = TPluginLH::ChooseHandlerID(std::uint32_t(std::time(nullptr)), [registry](std::uint32_t candidate) {
    return registry->FindLayerHandler(SInt32(candidate)) != nullptr;
  });
  auto* handler = new TPluginLH(SInt32(id), drawingOrder, &plugin);
  registry->AddLayerHandler(handler);  // the registry owns it
  // Plain pointers, kept so that the destructor can detach the handlers from their plug-ins.
  fLayerHandlers.push_back(handler);
}

// A command number is the range's base plus the plug-in's number: plug-in 3 gets kAboutCommandBase
// + 3, and FindCommandStatus and ObeyCommand subtract the base again to find it. A first byte of 0
// in a text is an empty Pascal string and means no item.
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
  // The window's item in the Window menu shows and hides it.
  if (plugin.GetWindow() != nullptr && init.windowMenuText[0] != 0) {
    if (LMenu* windows = FetchMenu(MENU_Window); windows != nullptr)
      windows->InsertCommand(init.windowMenuText, kWindowCommandBase + number, windows->CountItems());
  }
}

namespace {

// The plug-in's about or settings operation: it may put up a dialog of its own, so no
// window of the program is active meanwhile.
void DoDesktopOperation(TPlugin& plugin, std::int32_t operation) {
  UDesktop::Deactivate();
  // An exception from the plug-in must not leave the desktop deactivated, so the windows are
  // activated on this path too before it goes on to the caller.
  try {
    plugin.DoOperation(operation, nullptr);
  } catch (...) {
    UDesktop::Activate();
    throw;
  }
  UDesktop::Activate();
}

}  // namespace

// Searches by number instead of using it as an index, because a plug-in whose initialization threw
// leaves a gap: with numbers 1, 2 and 4 in the list, number 4 sits at position 2. Gives null for a
// number that is not there.
TPlugin* UPlugins::FindPlugin(std::int16_t number) const {
  for (const auto& plugin : fPlugins)
    if (plugin->GetNumber() == number) return plugin.get();
  return nullptr;
}

// The three plug-in ranges exclude their base, so the difference is at least 1;
// kSettingsCommandBase + 2 asks for plug-in 2. A command outside the ranges known here is offered
// to the plug-ins in list order until one enables it, and if none does, outEnabled keeps the
// caller's value.
void UPlugins::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                                 StringPtr outName) {
  if (command >= kFirstTelescopeCommand && command <= kLastTelescopeCommand) {
    FindTelescopeCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
  } else if (command > kAboutCommandBase && command <= kAboutCommandBase + kMostPlugins) {
    outEnabled = FindPlugin(std::int16_t(command - kAboutCommandBase)) != nullptr;
  } else if (command > kSettingsCommandBase && command <= kSettingsCommandBase + kMostPlugins) {
    outEnabled = FindPlugin(std::int16_t(command - kSettingsCommandBase)) != nullptr;
  } else if (command > kWindowCommandBase && command <= kWindowCommandBase + kMostPlugins) {
    TPlugin* plugin = FindPlugin(std::int16_t(command - kWindowCommandBase));
    TPluginWindow* window = plugin != nullptr ? plugin->GetWindow() : nullptr;
    // Not while the application keeps its floating windows hidden.
    outEnabled = window != nullptr && !UDesktop::IsSuspended();
    outUsesMark = window != nullptr;
    outMark = window != nullptr && window->IsVisible() ? UInt16(checkMark) : UInt16(0);
  } else if (command == kAboutPluginsCommand || command == kAlwaysEnabledCommand) {
    outEnabled = true;
  } else {
    for (const auto& plugin : fPlugins) {
      // A separate flag for the plug-in being asked, so that one declining the command does not
      // overwrite the caller's outEnabled.
      Boolean enabled = false;
      plugin->FindCommandStatus(command, enabled, outUsesMark, outMark, outName);
      if (enabled) {
        outEnabled = true;
        return;
      }
    }
  }
}

// Uses the same ranges as FindCommandStatus, and the two must be changed together. A command
// within the about, settings or window range counts as handled even when no plug-in has that
// number. Other commands go to the plug-ins in turn, and the first to take one ends the search.
bool UPlugins::ObeyCommand(CommandT command, void* ioParam) {
  if (command >= kFirstTelescopeCommand && command <= kLastTelescopeCommand) return ObeyTelescopeCommand(command);
  if (command > kAboutCommandBase && command <= kAboutCommandBase + kMostPlugins) {
    if (TPlugin* plugin = FindPlugin(std::int16_t(command - kAboutCommandBase)); plugin != nullptr)
      DoDesktopOperation(*plugin, kCVAboutOp);
    return true;
  }
  if (command > kSettingsCommandBase && command <= kSettingsCommandBase + kMostPlugins) {
    if (TPlugin* plugin = FindPlugin(std::int16_t(command - kSettingsCommandBase)); plugin != nullptr)
      DoDesktopOperation(*plugin, kCVSettingsOp);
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

// Tells the plug-ins what is under the mouse. A null record is the message that nothing is there,
// and it is sent when either the object or the scene is missing.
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
  // With no approvals the list is not written, and what the preferences already hold about them is
  // left as it is.
  if (!fApprovals.empty()) plugin_bundles::WriteApprovals(preferences, fApprovals);
  for (const auto& plugin : fPlugins) plugin->WritePrefsToValueList(preferences);
}

// Takes the key in either case; the cast is needed because toupper is undefined for negative
// character values. The scenes are refreshed just when the state flips, so a held key that repeats
// causes no further redraws, yet the repeats still return true as handled.
bool UPlugins::PeekAtMarkerKey(char character, bool down) {
  if (std::toupper(static_cast<unsigned char>(character)) != kMarkerKey) return false;
  if (down != fMarkerKeyDown) {
    fMarkerKeyDown = down;
    TScene::RefreshAllScenes(false);
  }
  return true;
}

void UPlugins::FactoryDefaultPrefs() {
  for (const auto& plugin : fPlugins) plugin->DoOperation(kCVFactoryDefaultsOp, nullptr);
}

// Flattens a selection into the plain record that plug-ins read. With a null argument the record
// is left untouched, so callers hand in a zeroed one. It also enters the object and the scene in
// the reference table, so a caller with a short-lived object must call Forget on it afterwards, as
// NewCursorPosition does.
void UPlugins::Selection2PSelection(TSelection* object, PSelection* out, TScene* scene) {
  if (object == nullptr || scene == nullptr || out == nullptr) return;
  // What cannot be found out below, such as a position or a magnitude, therefore reads as 0 or as
  // an empty string.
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
      // The local longitude runs the opposite way to azimuth, hence the subtraction.
      // std::remainder gives a value from -pi to pi, so a negative one is raised by a full turn:
      // phi = pi/2 gives 3pi/2, which becomes -pi/2 and then 3pi/2 again.
      out->azimuth = std::remainder(2.0 * std::numbers::pi - place.phi, 2.0 * std::numbers::pi);
      if (out->azimuth < 0.0) out->azimuth += 2.0 * std::numbers::pi;
      out->altitude = place.theta;
    }
    LStr255 constellation, common, possessive;
    if (TSelectionSkyServices::Get().GetConstellationNames(situation, object->GetConstellation(situation), constellation,
                                                         common, possessive))
      CopyPString(out->constellationName, constellation);
    double magnitude = 0.0;
    if (object->GetMagnitude(situation, magnitude)) out->magnitude = magnitude;
    out->angularSize = object->GetAngularSize(situation);
    out->key = std::int32_t(object->GetKey(situation));
  }
  out->layerID = object->GetLayerID();
  // Plug-ins get numbers in place of addresses, so one that is kept too long can be recognised as
  // forgotten instead of being followed to a deleted object.
  out->selection = PluginReferences().Reference(object, TPluginReferences::kSelection);
  out->scene = PluginReferences().Reference(scene, TPluginReferences::kScene);
  out->selectable = object->IsSelectable() ? 1 : 0;
}

// ---------------------------------------------------------------- forwarding

TScene* UPlugins::sPostDrawScene = nullptr;

namespace {

// Copied field by field, so the plug-ins' record does not depend on the layout of the program's
// own; the point is split into its two coordinates.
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

// The real-world azimuth, measured from north through east, of the horizon system's own
// longitude (measured the other way round), in [0, 2 pi).
double RealWorldAzimuth(double horizonLongitude) {
  // std::fmod keeps the sign of its first argument, so a longitude beyond a full turn needs the
  // correction below: 3pi gives -pi, which becomes pi. A longitude of 0 gives exactly 0, not 2 pi.
  double azimuth = std::fmod(k2Pi - horizonLongitude, k2Pi);
  if (azimuth < 0.0) azimuth += k2Pi;
  return azimuth;
}

}  // namespace

// Without a projector the record stays as the caller prepared it, which is why NewScene and
// OpGazeChanged zero theirs first.
void UPlugins::FillInGazeRecord(TScene* scene, PGaze& out) {
  TProjector* projector = scene != nullptr ? scene->GetProjector() : nullptr;
  if (projector == nullptr) return;
  TPolar gaze;
  projector->GetGazePolarAltAz(gaze);
  out.azimuth = RealWorldAzimuth(gaze.phi);
  out.altitude = gaze.theta;
  out.pixelsPerRadian = projector->GetPixelsPerRadian();
  // Reuses the same variable, so the horizon values must have been copied out before this call
  // replaces them.
  projector->GetGazePolarRaDec(gaze);
  out.rightAscension = gaze.phi;
  out.declination = gaze.theta;
  out.document = DocumentReference(scene);
}

// Clears the record itself, so callers may pass an uninitialized one. With no location the scene
// and document references are still filled in and the other fields stay 0.
void UPlugins::FillInLocationRecord(TScene* scene, const TLocation* location, PLocation& out) {
  std::memset(&out, 0, sizeof out);
  out.scene = PluginReferences().Reference(scene, TPluginReferences::kScene);
  out.document = DocumentReference(scene);
  if (location == nullptr) return;
  // Only a place on a planet has a latitude, longitude and time zone of its own; for other
  // locations the time zone stays 0.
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

// The check keeps the host from joining the same situation twice, which could happen since both
// the constructor and OpCreateScene call this; a second entry would report a selection to the
// plug-ins twice.
void UPlugins::ListenTo(TSituation* situation) {
  if (situation != nullptr && !HasBroadcaster(situation)) situation->AddListener(this);
}

void UPlugins::OpCreateScene(TScene* scene) {
  if (scene != nullptr) ListenTo(scene->GetSituation());
  for (const auto& plugin : fPlugins) plugin->OpCreateScene(scene);
}

// Announces the scene now in front, or none. A null scene sends a null gaze record, and
// fCurrentScene names the scene just for the length of these calls.
void UPlugins::NewScene(TScene* scene) {
  fCurrentScene = scene;
  PGaze gaze{};
  FillInGazeRecord(scene, gaze);
  for (const auto& plugin : fPlugins) {
    PGaze copy = gaze;
    plugin->DoOperation(kCVNewSceneOp, scene != nullptr ? &copy : nullptr);
  }
  // Then the new scene's selection (none without a scene).
  const TSelectionMessage selection(msg_SituationSelectionMade, nullptr, scene != nullptr ? scene->GetSituation() : nullptr);
  // Calls the listener directly with a message made here, so the selection of a new scene reaches
  // the plug-ins by the same path as one the user makes.
  ListenToMessage(&selection);
  fCurrentScene = nullptr;
}

// Reacts to selection messages and ignores the rest. A situation without a sky view is still
// reported, with a null scene, and a null situation is passed on too, which is how NewScene says
// that there is no selection.
void UPlugins::ListenToMessage(const TMessage* message) {
  if (message == nullptr || message->GetMessage() != msg_SituationSelectionMade) return;
  const auto* selection = dynamic_cast<const TSelectionMessage*>(message);
  if (selection == nullptr) return;
  TSituation* situation = selection->GetSituation();
  // The sky view of the situation, if it has one.
  TScene* scene = nullptr;
  if (situation != nullptr)
    for (TScene* candidate : TScene::GetSceneList())
      if (candidate->GetSituation() == situation) {
        scene = candidate;
        break;
      }
  for (const auto& plugin : fPlugins) plugin->OpNewSelection(situation, scene);
}

// Must run while the scene still exists, since its situation is read below. It drops the plain
// pointers and references to the scene, so that a later scene at the same address is not taken for
// this one.
void UPlugins::SceneDying(TScene* scene) {
  if (fCurrentScene == scene) fCurrentScene = nullptr;
  if (fFrameScene == scene) fFrameScene = nullptr, fFrameSceneReference = 0;
  PluginReferences().Forget(scene);
  if (gMouseInfo != nullptr) gMouseInfo->ForgetScene(scene);
  // A document goes with its sky view: its reference, and those of documents already
  // closed, name nothing from now on (a new document at the same address gets a new one).
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  PluginReferences().ForgetIf(TPluginReferences::kDocument, [situation](void* object) {
    const auto& open = TCorvantisDoc::GetDocuments();
    const auto* document = static_cast<TCorvantisDoc*>(object);
    // The order of the two tests matters: a document missing from the open list may already be
    // deleted, and finding that first keeps GetSituation from being called on it.
    return std::find(open.begin(), open.end(), document) == open.end() || document->GetSituation() == situation;
  });
}

// Finds the document through the situation it shares with the scene. The result 0 means that the
// scene has no document.
CVDocRef UPlugins::DocumentReference(TScene* scene) {
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  if (situation == nullptr) return 0;
  for (TCorvantisDoc* document : TCorvantisDoc::GetDocuments())
    if (document->GetSituation() == situation)
      return CVDocRef(PluginReferences().Reference(document, TPluginReferences::kDocument));
  return 0;
}

// As an argument, 0 stands for the top document; other values are looked up in the reference
// table.
TCorvantisDoc* UPlugins::DocumentOfReference(CVDocRef reference) {
  if (reference == 0) return TCorvantisDoc::GetTopDocument();
  auto* document = static_cast<TCorvantisDoc*>(PluginReferences().Resolve(std::uint32_t(reference), TPluginReferences::kDocument));
  // Only an open document, never a stale address.
  const auto& open = TCorvantisDoc::GetDocuments();
  return std::find(open.begin(), open.end(), document) != open.end() ? document : nullptr;
}

// The reverse of the search in DocumentReference; null when the document has no sky view in the
// scene list.
TScene* UPlugins::SceneOfDocument(TCorvantisDoc* document) {
  TSituation* situation = document != nullptr ? document->GetSituation() : nullptr;
  if (situation == nullptr) return nullptr;
  for (TScene* scene : TScene::GetSceneList())
    if (scene->GetSituation() == situation) return scene;
  return nullptr;
}

void UPlugins::OpPreDraw(TScene* scene) {
  // Drawing has no event behind it, so the plug-ins get a zeroed event record along with the
  // scene.
  for (const auto& plugin : fPlugins) plugin->PassEventMessage(kCVPreDrawOp, CVEventRecord{}, scene);
}

void UPlugins::OpPostDraw(TScene* scene) {
  // Holds the scene just while the plug-ins' post-draw operations run; it goes back to null
  // afterwards, so that a non-null value means such a pass is under way.
  sPostDrawScene = scene;
  for (const auto& plugin : fPlugins) plugin->PassEventMessage(kCVPostDrawOp, CVEventRecord{}, scene);
  sPostDrawScene = nullptr;
}

// Unlike NewScene, this sends a record even without a scene, and its fields are then 0.
void UPlugins::OpGazeChanged(TScene* scene) {
  PGaze gaze{};
  FillInGazeRecord(scene, gaze);
  for (const auto& plugin : fPlugins) {
    PGaze copy = gaze;
    plugin->DoOperation(kCVGazeChangedOp, &copy);
  }
}

// Sends the plug-ins a pointer to a Julian date; nothing is sent when the scene has no situation
// or the situation has no time.
void UPlugins::OpTimeChanged(TScene* scene) {
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  if (situation == nullptr || situation->GetTime() == nullptr) return;
  const double julianDate = situation->GetTime()->GetJulianDate();
  for (const auto& plugin : fPlugins) {
    double copy = julianDate;
    plugin->DoOperation(kCVTimeChangedOp, &copy);
  }
}

// Reports locations off the Earth as well, in contrast to OpLatLongChanged, and sends a record
// even when there is no location.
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
  // The place is the user's home, not where the scene is; the scene serves just for the references
  // in the record.
  FillInLocationRecord(scene, TPlanetLocation::GetHomeLocation(), location);
  for (const auto& plugin : fPlugins) {
    PLocation copy = location;
    plugin->DoOperation(kCVHomeLocationOp, &copy);
  }
}

// Expects the event in the scene's own coordinates. The first plug-in to consume the click ends
// the loop, so those after it do not hear of it, and true tells the caller that the click is
// taken.
bool UPlugins::OpSceneClick(const EventRecord& localEvent, TScene* scene) {
  // A click in the sky puts back what the heads-up box drawn without OpenGL covers, before
  // a plug-in or the tool draws there.
  if (gMouseInfo != nullptr) gMouseInfo->HideHUD();
  const CVEventRecord event = PluginEvent(localEvent);
  for (const auto& plugin : fPlugins)
    if (plugin->PassEventMessage(kCVSceneClickOp, event, scene) == kCVRequestConsumed) return true;
  return false;
}

bool UPlugins::OpSetCursor(const EventRecord& globalEvent, TScene* scene) {
  // The event arrives in global coordinates, so a copy is converted and the caller's stays
  // unchanged. The two conversions build on each other, from global to port and from port to
  // local, and cannot be swapped.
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

void UPlugins::BuildContextualPopupEx(TScene* scene, const QDPoint& where, TArray<TContextualMenuItem*>& items,
                                      unsigned char flag, TSelection* object, TContextPopupHelper* helper) {
  for (const auto& plugin : fPlugins) plugin->BuildContextualPopupEx(scene, where, items, flag, object, helper);
}

// Offers the chosen item to the plug-ins until one sets handled in its copy of the record.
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
      // Leaves the loop instead of returning, so that the object's reference is forgotten below in
      // this case too.
      break;
    }
  }
  PluginReferences().Forget(object);
  return handled;
}

void UPlugins::FindFromStart() {
  for (const auto& plugin : fPlugins) plugin->DoOperation(kCVFindFromStartOp, nullptr);
}

// The host keeps no search position: the plug-ins are asked from the start of the list at each
// call, and the first to report a find supplies the name. The texts are Pascal strings, and
// outName may be null when just the answer matters.
bool UPlugins::FindNext(ConstStringPtr text, StringPtr outName) {
  if (text == nullptr) return false;
  for (const auto& plugin : fPlugins) {
    PFindAction find{};
    CopyPString(find.searchText, text);
    plugin->DoOperation(kCVFindOp, &find);
    if (find.found == 0) continue;
    if (outName != nullptr) CopyPString(outName, find.foundName);
    return true;
  }
  return false;
}

void UPlugins::ItemIsAcceptable(LDragTask* drag, DragItemRef item, TScene* scene, bool& outAccepted,
                                bool& outTrackingWanted) {
  // Cleared first, so that the early returns below refuse the drag.
  outAccepted = outTrackingWanted = false;
  if (fPlugins.empty() || drag == nullptr || scene == nullptr) return;
  TProjector* projector = scene->GetProjector();
  const Point local = TScene::GlobalToScene(scene, drag->GetMouse());
  const FPoint where(float(local.v), float(local.h));
  // A point of the window that does not correspond to a place on the sky cannot take a drop.
  if (projector == nullptr || !projector->WindowOnSphere(where)) return;
  // Where a constellation cannot take the drop, an object must be under the point.
  if (!scene->AllowConstellationDrops()) {
    double distance = 0.0;
    // The object serves just as proof that something is there; the unique_ptr deletes it at the
    // end of the block.
    std::unique_ptr<TSelection> under(scene->GetClosest(where, distance));
    if (!under) return;
  }
  PDragTest test{};
  test.drag = PluginReferences().Reference(drag, TPluginReferences::kDrag);
  test.item = item;
  for (const auto& plugin : fPlugins) {
    PDragTest copy = test;
    plugin->DoOperation(kCVDragTestOp, &copy);
    // Either answer ends the search. A plug-in with acceptable 0 and secondAnswer 1 yields not
    // accepted but tracking wanted, and the plug-ins after it are not asked.
    if (copy.acceptable != 0 || copy.secondAnswer != 0) {
      outAccepted = copy.acceptable != 0;
      outTrackingWanted = copy.secondAnswer != 0;
      break;
    }
  }
  // The drag's reference lasts for the call.
  PluginReferences().Forget(drag);
}

// The drop goes to the whole list, without stopping at a plug-in that uses it. hasTarget stays 0,
// and the target record zeroed, when the drop hit no object.
void UPlugins::ReceiveDrag(LDragTask* drag, DragItemRef item, TScene* scene, TSelection* target) {
  if (fPlugins.empty()) return;
  PDragDrop drop{};
  drop.drag = PluginReferences().Reference(drag, TPluginReferences::kDrag);
  drop.item = item;
  if (target != nullptr && scene != nullptr) {
    drop.hasTarget = 1;
    Selection2PSelection(target, &drop.target, scene);
  }
  for (const auto& plugin : fPlugins) {
    PDragDrop copy = drop;
    plugin->DoOperation(kCVDropOp, &copy);
  }
  PluginReferences().Forget(drag);
  if (target != nullptr) PluginReferences().Forget(target);
}

// ---------------------------------------------------------------- draw-time functions

void UPlugins::MakeDrawTimeFuncPtrList() {
  // The first three lists run in parallel, one index standing for one plug-in's functions, and so
  // do the two active lists; entries must be added to them together.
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
    // If 2 plug-ins registered in the first pass and 3 do in the second, the third is left out. A
    // plug-in that leaves the zeroed registration alone has a null draw function and is skipped.
    if (registration.draw == nullptr || fDraw.size() >= counted) continue;
    fDraw.push_back(registration.draw);
    fSetup.push_back(registration.setup);
    fFlagged.push_back(registration.flagged);
  }
}

// Has to run before the objects of a frame are drawn, since it decides which functions take part
// and whether names are wanted.
void UPlugins::SetupDrawTimeFunctions(TScene* scene) {
  fActiveDraw.clear();
  fActiveFlagged.clear();
  fNamesWanted = false;
  fFrameScene = scene;
  // Looked up once per frame and kept, so that DoDrawTimeFunctions need not search the reference
  // table again for each object of this scene.
  fFrameSceneReference = PluginReferences().Reference(scene, TPluginReferences::kScene);
  const CVRef sceneReference = fFrameSceneReference;
  for (std::size_t i = 0; i < fDraw.size(); ++i) {
    PDrawSetup setup{};
    setup.scene = sceneReference;
    // A plug-in takes part in the frame if its setup function exists and returns non-zero; one
    // without a setup function is left out.
    if (fSetup[i] == nullptr || fSetup[i](&setup) == 0) continue;
    fActiveDraw.push_back(fDraw[i]);
    fActiveFlagged.push_back(fFlagged[i]);
    if (setup.wantsNames != 0) fNamesWanted = true;
  }
}

// Relies on fNamesWanted from SetupDrawTimeFunctions: the name pointer stays null unless a
// participating plug-in asked for names. The buffer is shared, so a name lasts just until the next
// object is initialized.
void UPlugins::InitializeDrawTimeObject(PDrawTimeObject& object) {
  std::memset(&object, 0, sizeof object);
  object.z = 1.0;
  object.magnitude = 999;
  if (fNamesWanted) {
    fNameBuffer[0] = 0;
    object.name = fNameBuffer;
  }
}

namespace {

// The marker picture: the file of string list 10040 item 6 in the data folder named by item 1.
constexpr SInt16 kMarkerStrings = 10040, kMarkerFolderItem = 1, kMarkerNameItem = 6;
constexpr float kMarkerGap = 7.0f;  // pixels between the object's point and the marker's top

}  // namespace

// Loads the picture at its first use and keeps it; the caller gets a pointer that it must not
// delete. A failure is remembered in fMarkerMissing, so a missing file is not looked for again
// with the next marked object.
TOpenGLTexture* UPlugins::MarkerPicture() {
  if (fMarkerMissing) return nullptr;
  if (!fMarker) {
    LFile file;
    const LStr255 name(kMarkerStrings, kMarkerNameItem);
    auto picture = std::make_unique<TOpenGLTexture>();
    // The tests run in this order because Load needs the file that CreateLFile has just filled in.
    if (name.Length() == 0 ||
        UOptions::CreateLFile(TFolderModel::kDataLocation, LStr255(kMarkerStrings, kMarkerFolderItem), name, file,
                              false) != noErr ||
        !picture->Load(file, false)) {
      fMarkerMissing = true;
      return nullptr;
    }
    fMarker = std::move(picture);
  }
  return fMarker.get();
}

void UPlugins::DrawMarker(TScene* scene, const PDrawTimeObject& object) {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer == nullptr || scene == nullptr || scene->IsPrinting()) return;
  TOpenGLTexture* picture = MarkerPicture();

  if (picture == nullptr) return;
  const float width = float(picture->fWidth), height = float(picture->fHeight);
  // Centred under the object's point, its top edge a little below it.
  const float top = float(object.windowV) + kMarkerGap;
  const float left = float(object.windowH) - width / 2.0f;
  picture->Draw(drawer, FRect(top, left, top + height, left + width), TOpenGLDrawer::kTransparent, 1.0, 1.0, nullptr);
  // Texturing is switched off again so that whatever is drawn next does not come out textured.
  TOpenGLDrawer::StateSetTexturingOff();
  ++fMarkersDrawn;
}

// Runs the frame's functions on one object and draws a single marker if at least one function
// asked for it, however many did. With onlyFlagged set, functions registered without the flag are
// passed over. The result tells whether the object was marked.
bool UPlugins::DoDrawTimeFunctions(TScene* scene, PDrawTimeObject* object, bool onlyFlagged) {
  if (object == nullptr) return false;
  // The kept reference belongs to the frame's scene; another scene needs a lookup of its own.
  object->scene = scene == fFrameScene ? fFrameSceneReference
                                        : PluginReferences().Reference(scene, TPluginReferences::kScene);
  bool marked = false;
  for (std::size_t i = 0; i < fActiveDraw.size(); ++i) {
    if (onlyFlagged && fActiveFlagged[i] == 0) continue;
    // Before a call, mark tells the function whether an earlier one has marked the object;
    // afterwards it is the function's own answer. A later function cannot take a mark back: if the
    // first sets 1 and the second puts 0, marked stays true.
    object->mark = marked ? 1 : 0;
    fActiveDraw[i](object);
    if (object->mark != 0) marked = true;
  }
  if (marked) DrawMarker(scene, *object);
  return marked;
}
