#include "app/TAppPreferencesDialogServices.h"

#include "app/TXApplication.h"
#include "app/UNetscape.h"
#include "bodies/TDynamicPlanet.h"
#include "document/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "foundation/strings/LString.h"
#include "layers/solar_system/TPlanetColours.h"
#include "selection/find/TFindPanel.h"

void TAppPreferencesDialogServices::WritePrefsToValueList(TValueList& list) {
  if (TXApplication* application = GetXApplication()) application->WritePrefsToValueList(list);
}

void TAppPreferencesDialogServices::SavePreferences() {
  if (TXApplication* application = GetXApplication()) application->SavePreferences();
}

WindowPosition& TAppPreferencesDialogServices::GetDialogPosition() {
  if (TXApplication* application = GetXApplication()) return application->GetDialogWindowPosition();
  return TPreferencesDialogServices::GetDialogPosition();
}

SInt16 TAppPreferencesDialogServices::GetRememberedPageHeight() {
  TXApplication* application = GetXApplication();
  return application != nullptr ? application->GetPreferences().preferenceDialogHeight
                                : TPreferencesDialogServices::GetRememberedPageHeight();
}

void TAppPreferencesDialogServices::SetRememberedPageHeight(SInt16 height) {
  if (TXApplication* application = GetXApplication()) application->GetPreferences().preferenceDialogHeight = height;
  else TPreferencesDialogServices::SetRememberedPageHeight(height);
}

LCommander* TAppPreferencesDialogServices::GetApplicationCommander() {
  TXApplication* application = GetXApplication();
  return application != nullptr ? application : TPreferencesDialogServices::GetApplicationCommander();
}

// The internet connection object keeps no preferences of its own yet: nothing to reset.
void TAppPreferencesDialogServices::ResetInternetPreferences() {}

void TAppPreferencesDialogServices::FactoryDefaultPrefs(bool resetFiles) {
  if (TXApplication* application = GetXApplication()) application->FactoryDefaultPrefs(resetFiles);
}

void TAppPreferencesDialogServices::ResetPlanetColours() {
  if (gPlanetColours != nullptr) gPlanetColours->UseFactoryDefaults();
}

void TAppPreferencesDialogServices::QuitAskingToSave() {
  if (TXApplication* application = GetXApplication()) application->DoQuit(kAEAsk);
}

void TAppPreferencesDialogServices::GetRenderMachineHost(LStr255& host) {
  TXApplication* application = GetXApplication();
  host = application != nullptr ? application->GetPreferences().remoteServerHost : LStr255();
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
  TSituation* situation = document != nullptr ? document->GetSituation() : nullptr;
  if (situation != nullptr && situation->GetRootPlanet() != nullptr)
    situation->GetRootPlanet()->ResetPlanetSurfacesToDefault(true, true);
}

TSelection* TAppPreferencesDialogServices::MakeSelectionByNameAndKey(TSituation* situation, const LStr255& name,
                                                                      UInt32 key) {
  return situation != nullptr ? TFindPanel::MakeSelectionByNameAndKey(situation, name, key) : nullptr;
}

void TAppPreferencesDialogServices::Install() {
  static TAppPreferencesDialogServices services;
  TPreferencesDialogServices::Set(&services);
  TLogPopupServices::Set(&services);
}
