#pragma once
// What the preferences window, its pages, its questions and the toolbar's observing-log pane
// ask of the application shell, answered by the application object: its preferences record
// and files (a page's change list, the record's current values, night viewing), the dialogs'
// saved place, quitting, commands, the web browser, the front window, the plug-ins, the star
// and planet colours, the top document's bodies, and the find panel's lookup of a log entry's
// object. The program has no dome network: the render machine's messages go nowhere.
// Installed once at start-up.

#include "panels/preferences/TPreferencesDialogServices.h"
#include "panels/toolbar/TLogPopupServices.h"

class TXApplication;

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
  // The purgeable chunk files of the star handler's catalogues kept as chunk files.
  void DeletePurgeableStarFiles() override;
  void QuitAskingToSave() override;
  void GetRenderMachineHost(LStr255& host) override;
  // The active sky view's controller port; the dome network's sender; the active sky view's
  // document for command lists.
  SInt32 GetControllerPort() override;
  void SendDomeMessage(const TDomeMessage& message) override;
  void SendCommandsThroughDocument(const TValueList& commands) override;
  double GetDefaultAzimuth() override;
  double GetDefaultAltitude() override;
  void ResetPlanetSurfacesToDefault() override;
  // The shared settings: the town glows, the top document's indicators, the home location and
  // the heads-up display's render-machine set, each when this machine has it.
  void WriteSharedRenderMachineSettings(TValueList& list) override;

  // A page's change list holds only the keys it changes. Some holders of preferences take a
  // missing key as "back to the default" (the delta-T mode, the user's time units), so the
  // list is read over a copy of everything the application holds now: what the page did not
  // touch stays as it is.
  void ReadPrefsFromValueList(TValueList& list) override;
  bool GetApplicationPreference(SInt16 list, SInt16 index, LStr255& value) override;
  // The side-panel switch (10108, 102), the frame-rate switch (10108, 47) and the swap
  // interval (10108, 188); other keys are left to ReadPrefsFromValueList.
  void SetApplicationPreference(SInt16 list, SInt16 index, const LStr255& value) override;
  bool IsNightViewing() override;
  void ObeyApplicationCommand(SInt32 command) override;
  void OpenURL(const LStr255& url) override;
  void RefreshTopDocumentWindow() override;
  bool HasPluginManager() override;
  bool HasEnclosurePlugin() override;

  TSelection* MakeSelectionByNameAndKey(TSituation* situation, const LStr255& name, UInt32 key) override;

  // Installs the one instance for the preferences window, its pages and the log pane.
  static void Install();

  // The full list a change list is read over (exposed for tests).
  static void MergeOverCurrent(TXApplication& application, const TValueList& changes, TValueList& merged);
};
