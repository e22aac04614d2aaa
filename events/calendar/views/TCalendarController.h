#pragma once
// TCalendarController: the invisible view that runs the calendar panel and the calendar
// window. It finds its sibling panes (the calendar browser, the month view, the buttons, the
// show popup with its search field and the click-action popup), decides which events the
// browser lists, keeps the browser in step with the calendar manager as one of its watchers,
// enables the buttons for the selection, asks before deleting, copies calendars and events as
// iCalendar text, passes the month view's commands on and sets the sky's date from it.
//
// It holds no calendars of its own; every operation that reads the manager's list waits until
// the calendars are loaded (a panel stays disabled until then).

#include <vector>

#include "events/calendar/TCalendarWatcher.h"
#include "foundation/files/TCVString.h"
#include "foundation/system/LListener.h"
#include "render/LCommander.h"
#include "render/LView.h"
#include "scene/TSceneAssociationMixin.h"
#include "time/SLongDateRec.h"

class LControl;
class LEditText;
class LPopupButton;
class LWindow;
class TCalendarEvent;
class TCalendarEventBrowser;
class TCalendarList;
class TCalendarView;
class TDataBrowser;
class TDataBrowserItem;

class TCalendarController : public LView,
                            public LCommander,
                            public TSceneAssociationMixin,
                            public TCalendarWatcher,
                            public LListener {
 public:
  static constexpr OSType class_ID = 'ClCt';
  // The show popup's stored values.
  enum : SInt32 {
    kShowAll = 0,
    kShowBeforeToday = 2,
    kShowToday = 3,
    kShowThisWeek = 7,
    kShowThisMonth = 8,
    kShowThisYear = 9,
    kShowContains = 10,
    kShowStartsWith = 11,
    kShowEndsWith = 12,
    kShowNotContains = 13,
    kShowSelectedDates = 25,
  };
  // Commands of the browser's popup menus and of the detail viewer.
  enum : SInt32 {
    cmd_NewEvent = 4200,
    cmd_EditEvent = 4201,
    cmd_DeleteEvent = 4202,
    cmd_ShowSkyView = 4203,
    cmd_NewCalendar = 4210,
    cmd_EditCalendar = 4211,
    cmd_DeleteCalendar = 4212,
    cmd_RefreshCalendar = 4213,
    cmd_OpenAddress = 4220,
    cmd_OpenLogEntry = 4221,
    cmd_CentreLogged = 4222,
    cmd_GoFromHere = 4223,
    cmd_GoFromBestPlace = 4224,
  };
  // The edit commands the controller answers.
  enum : CommandT { cmd_CutRow = 112, cmd_CopyRow = 113, cmd_PasteRow = 114 };

  explicit TCalendarController(LStream* stream);
  ~TCalendarController() override;

  void FinishCreateSelf() override;
  void ShowSelf() override;
  void UpdateCalendars(SInt32 code, TCalendarEvent* event, TCalendarList* list) override;
  void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                         StringPtr outName) override;
  bool ObeyCommand(CommandT command, void* ioParam) override;
  void SetScene(TScene* scene) override;
  void ListenToMessage(const TMessage* message) override;

  void HookUpControls(LView* container);
  void SetBrowser(TCalendarEventBrowser* browser);
  void SetCalendar(TCalendarView* view);
  void SetViewer(TDataBrowser* viewer, TDataBrowserItem* parent);

  bool FilterEvent(const TCalendarEvent* event) const;
  void FilterList(TCalendarList* list, bool openWhenFilled);
  void FilterLists(bool openWhenFilled);
  void ParseCalendarDBItems(TDataBrowserItem* row, TDataBrowserItem*& listRow, TDataBrowserItem*& eventRow,
                            TCalendarList*& list, TCalendarEvent*& event) const;
  void CalendarEventClicked(TCalendarEvent* event, TCalendarList* list, bool doubleClick);
  void CalendarListClicked(TCalendarList* list, bool doubleClick);
  void DeleteCalendar(TCalendarList* list);
  void DeleteEvent(TCalendarEvent* event);
  void DeleteSelectedItems();
  void CopySelectedItems();
  // Opens a calendar window, with the calendar's row chosen when one is given.
  static LWindow* OpenCalendarWindow(TCalendarList* list);

  // The detail viewer comes with the event viewer; until then these keep its count only.
  void RedoViewerEvent(TCalendarEvent* event, bool append);
  void RedoViewerList(TCalendarList* list);

  TCalendarEventBrowser* GetBrowser() const { return fBrowser; }
  TCalendarView* GetCalendarView() const { return fCalendarView; }
  SInt32 GetShowSelection() const { return fShowSelection; }
  SInt32 GetClickAction() const { return fClickAction; }
  const std::vector<SLongDateRec>& GetSelectedDates() const { return fSelectedDates; }
  LWindow* GetControllerWindow() const { return fWindow; }
  // The filter, set as the show popup and the search field would (tests and scripting).
  void SetShowSelection(SInt32 value);
  void SetPattern(const char* text);
  void SetClickAction(SInt32 value) { fClickAction = value; }
  LControl* GetButton(PaneIDT id) const;

  // "Today" for the filters; tests install their own.
  static void (*sToday)(SLongDateRec& out);

 private:
  void SetDateOfSky();
  void MonthSelectionChanged(const TMessage* message);
  void Able(LControl* control, bool enable);
  TCalendarList* SelectedRowCalendar() const;

  TCalendarEventBrowser* fBrowser = nullptr;
  TCalendarView* fCalendarView = nullptr;
  TDataBrowser* fViewer = nullptr;
  TDataBrowserItem* fViewerParent = nullptr;
  UInt16 fViewerEventCount = 0;
  LControl* fNewCalendarButton = nullptr;
  LControl* fNewEventButton = nullptr;
  LControl* fEditCalendarButton = nullptr;
  LControl* fEditEventButton = nullptr;
  LControl* fDeleteCalendarButton = nullptr;
  LControl* fDeleteEventButton = nullptr;
  LControl* fCalendarWindowButton = nullptr;
  LControl* fExportButton = nullptr;
  LPopupButton* fShowPopup = nullptr;
  LEditText* fPatternField = nullptr;
  LPopupButton* fClickActionPopup = nullptr;
  SInt32 fClickAction = 0;
  SInt32 fShowSelection = kShowAll;
  TCVString fPattern;
  std::vector<SLongDateRec> fSelectedDates;
  LWindow* fWindow = nullptr;
};
