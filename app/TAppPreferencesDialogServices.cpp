/*
 * Connects the preferences window, its pages and the observing-log pane to the running program.
 * Simple requests go to the application object or its preferences record, and others to the top
 * document, the active sky view, the layer registry or a program-wide object. Each of these is
 * looked up at the time of the call, so a request made before it exists, or after it is gone,
 * falls back to the base class, a neutral value or no action. Page changes are merged over the
 * current preferences before the application reads them, while three switches can be set directly
 * in the record.
 */
#include "app/TAppPreferencesDialogServices.h"

#include "app/TDomeSceneSharing.h"
#include "presentation/TDomeTCPMessageSender.h"

#include <cstdlib>

#include "app/TBaseWindow.h"
#include "panels/preferences/PreferenceKeys.h"
#include "scene/TPluginHost.h"
#include "app/TXApplication.h"
#include "internet/UNetscape.h"
#include "bodies/TDynamicPlanet.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "observing/enclosures/TDudiPlugin.h"
#include "document/TSituation.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLHList.h"
#include "layers/background/TBackgroundLH.h"
#include "layers/background/TDistantLightPollutionSource.h"
#include "layers/background/TIndicatorBase.h"
#include "layers/background/TTelradLayer.h"
#include "location/TPlanetLocation.h"
#include "layers/solar_system/TPlanetColours.h"
#include "layers/stars/TStarLH.h"
#include "plugins/THUDPlugin.h"
#include "scene/TScene.h"
#include "find/TFindPanel.h"

namespace {

using preferencekeys::kAdvancedKeys;
using preferencekeys::kSidePanelTabsKey;
using preferencekeys::kSwapIntervalKey;
using preferencekeys::kUseFrameRateKey;

// The key that tells a receiving machine that the list carries the chart's indicators.
constexpr SInt16 kCarriesIndicatorsKey = 21;

}  // namespace

void TAppPreferencesDialogServices::WritePrefsToValueList(TValueList& list) {
  if (TXApplication* application = GetXApplication()) application->WritePrefsToValueList(list);
}

void TAppPreferencesDialogServices::SavePreferences() {
  if (TXApplication* application = GetXApplication()) application->SavePreferences();
}

// Returns a reference, so a caller that moves the dialog writes straight into the application's
// stored position. Without an application the base class supplies the storage, since a reference
// must always refer to something.
WindowPosition& TAppPreferencesDialogServices::GetDialogPosition() {
  if (TXApplication* application = GetXApplication()) return application->GetDialogWindowPosition();
  return TPreferencesDialogServices::GetDialogPosition();
}

SInt16 TAppPreferencesDialogServices::GetRememberedPageHeight() {
  TXApplication* application = GetXApplication();
  return application != nullptr ? application->GetPreferences().preferenceDialogHeight
                                : TPreferencesDialogServices::GetRememberedPageHeight();
}

// Has to choose between application and base class by the same test as GetRememberedPageHeight, or
// a height would be stored in one place and read from the other. The record is changed in memory
// here; SavePreferences is a separate call.
void TAppPreferencesDialogServices::SetRememberedPageHeight(SInt16 height) {
  if (TXApplication* application = GetXApplication()) application->GetPreferences().preferenceDialogHeight = height;
  else TPreferencesDialogServices::SetRememberedPageHeight(height);
}

LCommander* TAppPreferencesDialogServices::GetApplicationCommander() {
  TXApplication* application = GetXApplication();
  return application != nullptr ? application : TPreferencesDialogServices::GetApplicationCommander();
}

// The internet preferences go back to their factory values (none on a render machine).
void TAppPreferencesDialogServices::ResetInternetPreferences() {
  if (gInternetConnection != nullptr) gInternetConnection->FactoryDefaultPrefs();
}

void TAppPreferencesDialogServices::FactoryDefaultPrefs(bool resetFiles) {
  if (TXApplication* application = GetXApplication()) application->FactoryDefaultPrefs(resetFiles);
}

void TAppPreferencesDialogServices::DeletePurgeableStarFiles() {
  TLHList* registry = TLHList::GetApplicationRegistry();
  // A missing registry and a handler of another type both end as a null pointer, and then no files
  // are touched.
  if (auto* stars = registry != nullptr ? dynamic_cast<TStarLH*>(registry->FindLayerHandler(TStarLH::kStarHandlerID))
                                        : nullptr)
    stars->DeletePurgeableLocalFiles();
}

void TAppPreferencesDialogServices::ResetPlanetColours() {
  if (gPlanetColours != nullptr) gPlanetColours->UseFactoryDefaults();
}

void TAppPreferencesDialogServices::QuitAskingToSave() {
  if (TXApplication* application = GetXApplication()) application->DoQuit(kAEAsk);
}

// The host is overwritten in both cases, so without an application the caller gets an empty string
// and not its earlier contents.
void TAppPreferencesDialogServices::GetRenderMachineHost(LStr255& host) {
  TXApplication* application = GetXApplication();
  host = application != nullptr ? application->GetPreferences().remoteServerHost : LStr255();
}

// Returns 0 when no sky view is active, so a caller has to treat 0 as having no port.
SInt32 TAppPreferencesDialogServices::GetControllerPort() {
  TScene* active = TScene::GetActiveScene();
  return active != nullptr ? active->GetControllerPortNum() : 0;
}

void TAppPreferencesDialogServices::SendDomeMessage(const TDomeMessage& message) {
  if (message.host == nullptr) return;
  // The sender is a temporary that is created and destroyed within this statement, so its
  // constructor and destructor do all the work and no result comes back. The casts are there
  // because the message holds its lists as const while the sender's parameters are not.
  TDomeTCPMessageSender(LStr255(message.host), message.port, message.replyPort, 0,
                        const_cast<TValueList*>(message.first), nullptr, const_cast<TValueList*>(message.third));
}

void TAppPreferencesDialogServices::SendCommandsThroughDocument(const TValueList& commands) {
  TDomeSceneSharing::SendCommandsViaTCP(TScene::GetActiveScene(), &commands, false);
}

double TAppPreferencesDialogServices::GetDefaultAzimuth() {
  TXApplication* application = GetXApplication();
  return application != nullptr ? application->GetPreferences().defaultGazeAzimuth : 0.0;
}

double TAppPreferencesDialogServices::GetDefaultAltitude() {
  TXApplication* application = GetXApplication();
  return application != nullptr ? application->GetPreferences().defaultGazeAltitude : 0.0;
}

void TAppPreferencesDialogServices::ResetPlanetSurfacesToDefault() {
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  // The chain runs from document to situation to root planet, and a null at any step ends the
  // request quietly.
  TSituation* situation = document != nullptr ? document->GetSituation() : nullptr;
  if (situation != nullptr && situation->GetRootPlanet() != nullptr)
    situation->GetRootPlanet()->ResetPlanetSurfacesToDefault(true, true);
}

// The four parts are independent: one that is missing on this machine is left out and the later
// ones are still written. The list is added to and not cleared, so the caller's own entries may
// already be in it.
void TAppPreferencesDialogServices::WriteSharedRenderMachineSettings(TValueList& list) {
  // The town glows beyond the horizon: the count, then each source at its position from 1.
  TLHList* layers = TLHList::GetApplicationRegistry();
  if (auto* background = layers != nullptr ? dynamic_cast<TBackgroundLH*>(layers->FindLayerHandler(kBackgroundLayerID))
                                           : nullptr)
    TDistantLightPollutionSource::WriteList(&list, background->GetDistantSources());
  // The chart's field-of-view indicators, with the flag that tells the receiver to take them.
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  TSituation* situation = document != nullptr ? document->GetSituation() : nullptr;
  auto* indicators = situation != nullptr ? dynamic_cast<TTelradLayer*>(situation->FindLayer(kTelradLayerID)) : nullptr;
  // The flag depends on the layer being there, not on how many indicators it holds. An empty layer
  // therefore still sends the flag, while a chart without the layer sends neither flag nor
  // indicators.
  if (indicators != nullptr) {
    list.SetBoolean(LStr255(kIndicatorKeyStrings, kCarriesIndicatorsKey), true, 0);
    indicators->WriteAllIndicators(&list);
  }
  if (TPlanetLocation::sHomeLocation != nullptr) TPlanetLocation::sHomeLocation->WriteToValueList(&list);
  if (gMouseInfo != nullptr) gMouseInfo->WriteLumenvaultHUDPrefsToValueList(&list);
}

TSelection* TAppPreferencesDialogServices::MakeSelectionByNameAndKey(TSituation* situation, const LStr255& name,
                                                                      UInt32 key) {
  return situation != nullptr ? TFindPanel::MakeSelectionByNameAndKey(situation, name, key) : nullptr;
}

// ---- the preference pages

void TAppPreferencesDialogServices::MergeOverCurrent(TXApplication& application, const TValueList& changes, TValueList& merged) {
  application.WritePrefsToValueList(merged);
  for (const TValuePair* pair : changes.GetPairs()) {
    LStr255 name;
    pair->GetLabel(name);
    // Built from pointer and length, because the value is a counted run of bytes that may contain
    // a zero.
    const std::string value(reinterpret_cast<const char*>(pair->GetValueBytes()), pair->GetValueLength());
    merged.Set(name, value, 0);
  }
  merged.fRecording = changes.fRecording;
}

void TAppPreferencesDialogServices::ReadPrefsFromValueList(TValueList& list) {
  TXApplication* application = GetXApplication();
  if (application == nullptr) return;
  // A separate list is used so that the caller's change list keeps just the keys the page put in
  // it.
  TValueList merged(list.fRecording, 2);
  MergeOverCurrent(*application, list, merged);
  application->ReadPrefsFromValueList(merged);
}

// Writes the whole record into a temporary list for each key asked, so the answer is always
// current but a page asking for many keys repeats that work. False means there is no application
// or the key is not in the list.
bool TAppPreferencesDialogServices::GetApplicationPreference(SInt16 list, SInt16 index, LStr255& value) {
  TXApplication* application = GetXApplication();
  if (application == nullptr) return false;
  TValueList record(1, 2);
  application->GetPreferences().WriteToValueList(record);
  application->GetPreferences().WriteLayoutToValueList(record);  // the side-panel keys
  return record.Get(list, index, value);
}

// Writes into the live record without going through the merged list, and makes no call to save it.
// A key of another list, or one the switch does not name, is ignored without any sign to the
// caller.
void TAppPreferencesDialogServices::SetApplicationPreference(SInt16 list, SInt16 index, const LStr255& value) {
  TXApplication* application = GetXApplication();
  if (application == nullptr || list != kAdvancedKeys) return;
  TPreferences& record = application->GetPreferences();
  // Anything that does not compare equal to "Yes" counts as off, including an empty value.
  const bool yes = value == LStr255("Yes");
  switch (index) {
    case kSidePanelTabsKey:
      record.sidePanelTabsFlag = yes;
      break;
    case kUseFrameRateKey:
      record.useSpecificFrameRate = yes;
      record.CopyToScenePreferences();  // the sky views compute their rate from this copy
      break;
    case kSwapIntervalKey: {
      const std::string text = ToStdString(value);
      // Parsing stops at the first character that is not part of the number: "2" and "2x" both
      // give 2, while text without a leading number gives 0. The result is stored in the record
      // and then also applied, as storing alone would not pass it to SetSwapInterval.
      record.swapInterval = SInt32(std::strtol(text.c_str(), nullptr, 10));
      application->SetSwapInterval(record.swapInterval);
      break;
    }
    default:
      break;
  }
}

bool TAppPreferencesDialogServices::IsNightViewing() {
  TXApplication* application = GetXApplication();
  return application != nullptr && application->GetPreferences().nightViewing;
}

void TAppPreferencesDialogServices::ObeyApplicationCommand(SInt32 command) {
  if (TXApplication* application = GetXApplication()) application->ProcessCommand(command, nullptr);
}

void TAppPreferencesDialogServices::OpenURL(const LStr255& url) {
  if (gInternetConnection != nullptr) gInternetConnection->EncodeAndOpenURL(url);
}

void TAppPreferencesDialogServices::RefreshTopDocumentWindow() {
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  if (document == nullptr) return;
  // The cast gives null both for a document without a window and for a window of another class, so
  // neither is refreshed.
  if (auto* window = dynamic_cast<TBaseWindow*>(document->GetWindow())) window->Refresh();
}

bool TAppPreferencesDialogServices::HasPluginManager() { return gPlugins != nullptr; }

bool TAppPreferencesDialogServices::HasEnclosurePlugin() { return TDudiPlugin::sOnlyInstance != nullptr; }

void TAppPreferencesDialogServices::Install() {
  // One object serves both registries, each receiving the pointer to its own base class. Being
  // static, it outlives this call, which the stored pointers rely on.
  static TAppPreferencesDialogServices services;
  TPreferencesDialogServices::Set(&services);
  TLogPopupServices::Set(&services);
}
