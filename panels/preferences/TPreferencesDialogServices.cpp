#include "panels/preferences/TPreferencesDialogServices.h"

#include "foundation/strings/LString.h"
#include "render/LCommander.h"

namespace {
TPreferencesDialogServices* sInstalled = nullptr;
}

TPreferencesDialogServices::~TPreferencesDialogServices() = default;

void TPreferencesDialogServices::WritePrefsToValueList(TValueList&) {}
void TPreferencesDialogServices::SavePreferences() {}
WindowPosition& TPreferencesDialogServices::GetDialogPosition() { return fPosition; }
SInt16 TPreferencesDialogServices::GetRememberedPageHeight() { return fPageHeight; }
void TPreferencesDialogServices::SetRememberedPageHeight(SInt16 height) { fPageHeight = height; }
LCommander* TPreferencesDialogServices::GetApplicationCommander() { return LCommander::sTopCommander; }
void TPreferencesDialogServices::ResetInternetPreferences() {}
void TPreferencesDialogServices::FactoryDefaultPrefs(bool) {}
void TPreferencesDialogServices::ResetPlanetColours() {}
void TPreferencesDialogServices::QuitAskingToSave() {}
void TPreferencesDialogServices::DeletePurgeableStarFiles() {}
void TPreferencesDialogServices::GetRenderMachineHost(LStr255& host) { host = LStr255(); }
SInt32 TPreferencesDialogServices::GetControllerPort() { return 0; }
double TPreferencesDialogServices::GetDefaultAzimuth() { return 0.0; }
double TPreferencesDialogServices::GetDefaultAltitude() { return 0.0; }
void TPreferencesDialogServices::SendDomeMessage(const TDomeMessage&) {}
void TPreferencesDialogServices::SendCommandsThroughDocument(const TValueList&) {}
void TPreferencesDialogServices::WriteSharedRenderMachineSettings(TValueList&) {}
void TPreferencesDialogServices::ResetPlanetSurfacesToDefault() {}

void TPreferencesDialogServices::Set(TPreferencesDialogServices* services) { sInstalled = services; }

TPreferencesDialogServices& TPreferencesDialogServices::Get() {
  static TPreferencesDialogServices defaults;
  return sInstalled != nullptr ? *sInstalled : defaults;
}
