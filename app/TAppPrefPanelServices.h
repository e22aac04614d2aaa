#pragma once
// What the preference pages ask of the application shell, answered from the application
// object and its preferences record: reading a page's change list, the record's current
// values, night viewing, commands, the web browser, the front window, the plug-ins. Installed
// once at start-up.

#include "panels/preferences/TPrefPanelServicesStandIn.h"

class TXApplication;

class TAppPrefPanelServices : public TPrefPanelServices {
 public:
  // A page's change list holds only the keys it changes. Some holders of preferences take a
  // missing key as "back to the default" (the delta-T mode, the user's time units), so the
  // list is read over a copy of everything the application holds now: what the page did not
  // touch stays as it is.
  void ReadPrefsFromValueList(TValueList& list) override;
  void WritePrefsToValueList(TValueList& list) override;
  bool GetApplicationPreference(SInt16 list, SInt16 index, LStr255& value) override;
  // The side-panel switch (10108, 102), the frame-rate switch (10108, 47) and the swap
  // interval (10108, 188); other keys are left to ReadPrefsFromValueList.
  void SetApplicationPreference(SInt16 list, SInt16 index, const LStr255& value) override;
  bool IsNightViewing() override;
  void ObeyCommand(SInt32 command) override;
  void OpenURL(const LStr255& url) override;
  void RefreshTopDocumentWindow() override;
  bool HasPluginManager() override;

  static void Install();

  // The full list a change list is read over (exposed for tests).
  static void MergeOverCurrent(TXApplication& application, const TValueList& changes, TValueList& merged);
};
