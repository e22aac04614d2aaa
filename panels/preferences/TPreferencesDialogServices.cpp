/*
 * Supplies the default answers the preferences window and its pages get when no application shell
 * has installed its own. Callers go through Get, which returns the object given to Set or else a
 * built-in instance of this class. The dialog's place and the page height live in the instance, so
 * they do not carry over when another one is installed. Scene, document and theme requests are
 * passed straight on to the classes that hold that state.
 */
#include "panels/preferences/TPreferencesDialogServices.h"

#include <vector>

#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/strings/LString.h"
#include "render/LCommander.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "render/TThemeManager.h"

namespace {
// Null means that Get falls back to its built-in instance.
TPreferencesDialogServices* sInstalled = nullptr;
}

TPreferencesDialogServices::~TPreferencesDialogServices() = default;

void TPreferencesDialogServices::WritePrefsToValueList(TValueList&) {}
void TPreferencesDialogServices::SavePreferences() {}
// Returns a reference to the member, so a caller that writes through it changes the remembered
// place directly.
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

void TPreferencesDialogServices::ReadPrefsFromValueList(TValueList&) {}
// The false answer leaves the caller's string untouched, so the string may be read only after a
// true answer.
bool TPreferencesDialogServices::GetApplicationPreference(SInt16, SInt16, LStr255&) { return false; }
void TPreferencesDialogServices::SetApplicationPreference(SInt16, SInt16, const LStr255&) {}
bool TPreferencesDialogServices::IsNightViewing() { return false; }
void TPreferencesDialogServices::ObeyApplicationCommand(SInt32) {}
void TPreferencesDialogServices::OpenURL(const LStr255&) {}
void TPreferencesDialogServices::RefreshAllScenes(bool now) { TScene::RefreshAllScenes(now); }

void TPreferencesDialogServices::RecomputeFrameRates() {
  // Loops over a copy of the scene list, so that a change to the list during SetFrameRate cannot
  // invalidate the loop's iterators.
  for (TScene* scene : std::vector<TScene*>(TScene::GetSceneList())) scene->SetFrameRate(false);
}

void TPreferencesDialogServices::RefreshTopDocumentWindow() {
  if (TCorvantisDoc* document = TCorvantisDoc::GetTopDocument(); document != nullptr) {
    if (LWindow* window = document->GetWindow(); window != nullptr) window->Refresh();
  }
}

bool TPreferencesDialogServices::HasEnclosurePlugin() { return false; }
bool TPreferencesDialogServices::HasPluginManager() { return false; }
void TPreferencesDialogServices::RemoveAll3DModels() {}
// The current theme's own settings, as the theme manager keeps them (whether they are in force
// depends on the edition and the start-up, not on what the panel shows).
bool TPreferencesDialogServices::OverrideBackground() { return TThemeManager::GetOverrideBackgroundSetting(); }
void TPreferencesDialogServices::SetOverrideBackground(bool on) { TThemeManager::SetOverrideBackground(on); }
// A value outside the three enumerators matches no case and leaves colour as the caller passed it.
void TPreferencesDialogServices::GetThemeColour(EThemeColour which, RGBColor& colour) {
  switch (which) {
    case kOverrideBackground: TThemeManager::GetThemeOverrideBGColourSetting(colour); return;
    case kFont: TThemeManager::GetThemeOwnFontColour(colour); return;
    case kGroupFont: TThemeManager::GetThemeDBGroupFontColour(colour); return;
  }
}
void TPreferencesDialogServices::SetThemeColour(EThemeColour which, const RGBColor& colour) {
  switch (which) {
    case kOverrideBackground: TThemeManager::SetThemeOverrideBGColour(colour); return;
    case kFont: TThemeManager::SetThemeFontColour(colour); return;
    case kGroupFont: TThemeManager::SetThemeDBGroupFontColour(colour); return;
  }
}

// The pointer is kept without taking ownership, so the installer must keep the object alive until
// it installs another or passes null.
void TPreferencesDialogServices::Set(TPreferencesDialogServices* services) { sInstalled = services; }

TPreferencesDialogServices& TPreferencesDialogServices::Get() {
  // Made on the first call and kept for the rest of the program, so its place and page height
  // survive while another object is installed.
  static TPreferencesDialogServices defaults;
  return sInstalled != nullptr ? *sInstalled : defaults;
}
