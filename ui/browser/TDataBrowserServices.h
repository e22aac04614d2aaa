#pragma once
// What the data browsers need of the application shell above them: the preferences value
// list (column widths, visibility and order), the help-tag setting, and the options tree's
// hook on inserted rows (switching option rows off while all layers are disabled). The
// shell installs its own; the defaults have no preferences, show no help tags and leave
// inserted rows alone.

class TDataBrowser;
class TDataBrowserItem;
class TValueList;

class TDataBrowserServices {
 public:
  virtual ~TDataBrowserServices();

  // The preferences value list, or none.
  virtual TValueList* GetPreferences();
  // Data browsers show cell help tags only while this is on.
  virtual bool HelpTagsOn();
  // Called by InsertItem before a row goes in.
  virtual void WillInsertItem(TDataBrowser* browser, TDataBrowserItem* item);

  static void Set(TDataBrowserServices* services);  // not owned; null restores the defaults
  static TDataBrowserServices& Get();
};
