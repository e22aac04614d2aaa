#pragma once
// What the preferences window, its questions and the toolbar's observing-log pane ask of the
// application shell, answered by the application object: its preferences record and files,
// the dialogs' saved place, quitting, the star and planet colours, the top document's bodies,
// and the find panel's lookup of a log entry's object. The program has no dome network: the
// render machine's messages go nowhere. Installed once at start-up.

#include "panels/preferences/TPreferencesDialogServices.h"
#include "panels/toolbar/TLogPopupServices.h"

class TAppPreferencesDialogServices : public TPreferencesDialogServices, public TLogPopupServices {
 public:
  void WritePrefsToValueList(TValueList& list) override;
  void SavePreferences() override;
  WindowPosition& GetDialogPosition() override;
  SInt16 GetRememberedPageHeight() override;
  void SetRememberedPageHeight(SInt16 height) override;
  LCommander* GetApplicationCommander() override;
  void ResetInternetPreferences() override;
  void FactoryDefaultPrefs(bool resetFiles) override;
  void ResetPlanetColours() override;
  void QuitAskingToSave() override;
  void GetRenderMachineHost(LStr255& host) override;
  double GetDefaultAzimuth() override;
  double GetDefaultAltitude() override;
  void ResetPlanetSurfacesToDefault() override;

  TSelection* MakeSelectionByNameAndKey(TSituation* situation, const LStr255& name, UInt32 key) override;

  // Installs the one instance for the preferences window and the log pane.
  static void Install();
};
