#pragma once
// What the data browsers ask of the application shell, answered from the application's
// preferences: the column file's value list (the browsers' column widths, visibility and
// order, and the options tree's open groups), written back with the preferences at quit, and
// the help-tag preference (10070, 36). Installed once at start-up.

#include "ui/browser/TDataBrowserServices.h"

class TAppDataBrowserServices : public TDataBrowserServices {
 public:
  // None without an application object or before its column file is loaded.
  TValueList* GetPreferences() override;
  bool HelpTagsOn() override;

  // Installs the one instance for every data browser.
  static void Install();
};
