#pragma once
// TCalendarController: the invisible view that runs the calendar panel and the calendar
// window. It finds its sibling panes (the calendar browser, the month view, the buttons, the
// show popup with its search field and the click-action popup), decides which events the
// browser lists, keeps the browser in step with the calendar manager as one of its watchers,
// enables the buttons for the selection, asks before deleting, copies calendars and events as
// iCalendar text, passes the month view's commands on and sets the sky's date from it. It
// fills the detail viewer its panel or window hands it, acts on the viewer's buttons and opens
// the event, calendar and new-calendar sheets.
//
// It holds no calendars of its own; every operation that reads the manager's list waits until
// the calendars are loaded (a panel stays disabled until then).

#include <vector>

#include "events/calendar/TCalendarWatcher.h"
#include "foundation/files/TCVString.h"
#include "foundation/strings/LString.h"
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
class TValueList;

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
  // The export button: asks where to save the calendar (its iCalendar text, named after it)
  // and writes it there; a failed write is told in an alert.
  void ExportCalendar(TCalendarList* list);
  // Opens a calendar window, with the calendar's row chosen when one is given.
  static LWindow* OpenCalendarWindow(TCalendarList* list);
  // Places a new calendar window where the window of its layout was last closed (installed
  // by the window's own code; none: where the layout puts it).
  static inline void (*sPlaceWindow)(LWindow* window) = nullptr;

  // ---- the detail viewer (TCalendarControllerDetails.cpp)
  // Shows the event (without append the viewer is cleared first; null only clears).
  void RedoViewerEvent(TCalendarEvent* event, bool append);
  // Clears the viewer and shows the calendar (null only clears).
  void RedoViewerList(TCalendarList* list);
  // The events of the days chosen in the month view, of the calendars whose box is on.
  void ShowChosenDays();
  // One field of an event as text (1 summary, 2 start, 3 end or "all day", 4 duration,
  // 5 place, 6 address, 7 description, 8 seeing, 9 transparency), cut to 255 characters.
  static void TranslateString(unsigned long field, TCalendarEvent* event, LStr255& out);
  // Runs an event's recorded sky view on the sky (undoably): time, place, view and options,
  // never remote commands or show-control states.
  void ExecuteCVFCommand(TCVString& command);
  // The value list of a recorded sky view, without the keys it may not carry (remote
  // commands, the show-control program's reports); the caller owns it.
  static TValueList* MakeCommandList(const TCVString& command);
  // The actions of the viewer's buttons and the popup commands; false for another message.
  bool DoDetailAction(SInt32 number, TCalendarEvent* event, TCalendarList* list);
  // The event's address, else the calendar's, through the program's opener; an address of a
  // kind that never opens is reported. True when it was handed over.
  bool OpenAddress(TCalendarEvent* event, TCalendarList* list);
  UInt16 GetViewerEventCount() const { return fViewerEventCount; }
  TDataBrowser* GetViewer() const { return fViewer; }
  TDataBrowserItem* GetViewerParent() const { return fViewerParent; }
  // How a refused address is reported (a note alert); tests install their own.
  static void (*sReportRefusal)(const LStr255& title, const LStr255& explanation);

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
  // The Julian date of the controller's sky; 0 without one.
  double SkyJulianDate() const;
  void MonthSelectionChanged(const TMessage* message);
  void Able(LControl* control, bool enable);
  TCalendarList* SelectedRowCalendar() const;
  void AddViewerRow(TDataBrowserItem* row);
  void AddStatus(SInt16 title, const LStr255& text, bool onlyWhenShown);
  void AddStatus(SInt16 title, const TCVString& text);
  void AddButton(SInt16 title, const LStr255& text, SInt32 command, TCalendarEvent* event);
  void AddSpacer(SInt16 height);
  void ClearViewer();
  LStr255 LocalDateText(const SLongDateRec& date) const;
  void GoToCalendarEvent(TCalendarEvent* event, bool fromBestPlace);
  void ActOnLogEntry(TCalendarEvent* event, bool open);

  TCalendarEventBrowser* fBrowser = nullptr;
  TCalendarView* fCalendarView = nullptr;
  // The month view as the broadcaster it is: its death notice names it so, and by then it is
  // no longer a calendar view to convert from.
  LBroadcaster* fCalendarBroadcaster = nullptr;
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
