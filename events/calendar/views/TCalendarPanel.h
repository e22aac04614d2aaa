#pragma once
// The two hosts of the calendar: the calendar side panel of every sky window (three sections
// of one outline list: the month, the calendars and their events, the details) and the
// calendar window. Both build their parts from layouts, find them by pane id and hand them to
// their calendar controller, which does the work.

#include <vector>

#include "info/TViewDataBrowserItem.h"
#include "render/LView.h"
#include "scene/TSceneAssociationMixin.h"
#include "side_panels/TPanel.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/TGroupHeadingPopup.h"
#include "ui/popup/TPopupHelper.h"

class TCalendarController;
class TCalendarEventBrowser;
class TCalendarView;
class TGroupHeading;
class TValueList;

// The outline list of the panel and the window: rows of their own heights, the views in
// rows following its width.
class TCalendarPanelBrowser : public TDataBrowser {
 public:
  static constexpr OSType class_ID = 'DBcp';
  static constexpr DataBrowserPropertyID kColumn = 'Cldr';
  explicit TCalendarPanelBrowser(LStream* stream);
  ~TCalendarPanelBrowser() override;
  void DrawBackground(const FRect& rect, SInt32 row) override;
  void AdjustImageSize(bool refreshHeader) override;
  void AdjustImageSizeForItems(DataBrowserItemArray* rows, bool refresh);
  // The one column, as wide as the browser.
  void AddCalendarColumn();
};

// A row that shows a view built from a layout.
class TCalendarViewItem : public TViewDataBrowserItem {
 public:
  explicit TCalendarViewItem(SInt16 layout) : TViewDataBrowserItem(layout) {}
};

// The popup of the month section's heading: the month view's display switches.
class TCalendarControllerPopup : public TPopupHelper {
 public:
  enum : CommandT { cmd_MoonHeading = 878, cmd_MarkersHeading = 879 };
  explicit TCalendarControllerPopup(TCalendarController* controller);
  void BuildPopup(LMenu* menu) override;
  bool DoPopup(SInt32 command) override;
  TCalendarController* fController;
};

class TCalendarInfoGroupButton : public TGroupHeadingPopup {
 public:
  explicit TCalendarInfoGroupButton(const LStr255& title);
  void RedoPopup() override;
  TCalendarController* fController = nullptr;
};

class TCalendarPanel : public TPanel {
 public:
  static constexpr OSType class_ID = 'Clnd';
  static constexpr SInt16 kLayout = 926, kEventsLayout = 1304, kMonthLayout = 1305;

  explicit TCalendarPanel(LStream* stream);
  ~TCalendarPanel() override;

  void FinishCreateSelf() override;
  void SetScene(TScene* scene) override;
  LCommander* GetTargetWeShouldUse() override;

  static void ReadPreferences(TValueList* list);
  static void WritePreferences(TValueList* list);
  // Enables the tab of every calendar panel (once the calendars are loaded).
  static void EnableAllPanels();
  static const std::vector<TCalendarPanel*>& GetPanels() { return sPanels; }

  TCalendarController* GetController() const { return fController; }
  TCalendarView* GetCalendarView() const { return fCalendarView; }
  TCalendarEventBrowser* GetEventBrowser() const { return fEventBrowser; }
  TCalendarPanelBrowser* GetPanelBrowser() const { return fBrowser; }
  TGroupHeading* GetViewerHeading() const { return fViewerHeading; }
  TCalendarInfoGroupButton* GetCalendarHeading() const { return fCalendarGroup; }
  TGroupHeading* GetBrowserHeading() const { return fBrowserHeading; }

  static bool sBrowserOpen, sViewerOpen, sCalendarOpen;

 private:
  TCalendarController* fController = nullptr;
  TCalendarEventBrowser* fEventBrowser = nullptr;
  LView* fCalendarItemView = nullptr;
  TCalendarView* fCalendarView = nullptr;
  TCalendarInfoGroupButton* fCalendarGroup = nullptr;
  TGroupHeading* fBrowserHeading = nullptr;
  TGroupHeading* fViewerHeading = nullptr;
  TCalendarViewItem* fCalendarViewItem = nullptr;
  TCalendarViewItem* fBrowserItem = nullptr;
  TCalendarPanelBrowser* fBrowser = nullptr;
  static std::vector<TCalendarPanel*> sPanels;
};

class TCalendarWindow : public LView, public TSceneAssociationMixin {
 public:
  static constexpr OSType class_ID = 'ClnW';
  // The calendar page of the multi-feature window; its links name the month view's switches.
  static constexpr SInt16 kLayout = 1221;
  explicit TCalendarWindow(LStream* stream);
  ~TCalendarWindow() override;
  void FinishCreateSelf() override;
  void SetScene(TScene* scene) override;

  TCalendarController* GetController() const { return fController; }
  TCalendarView* GetCalendarView() const { return fCalendarView; }
  TCalendarEventBrowser* GetEventBrowser() const { return fEventBrowser; }

 private:
  TCalendarController* fController = nullptr;
  TCalendarEventBrowser* fEventBrowser = nullptr;
  LView* fBottomView = nullptr;
  TCalendarView* fCalendarView = nullptr;
  TDataBrowser* fBrowser = nullptr;
};
