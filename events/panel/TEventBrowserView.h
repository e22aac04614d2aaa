#pragma once
// TEventBrowserView: the view of the events panel in which the user picks the span of the
// search (a start date 'StaT' and an end date 'EndT'), runs the searches switched on in the
// panel's search list over it ('RefR', or Return), filters what they found ('ShwE': all, those
// visible from the observer's place, those visible in a dark sky) and exports the list
// ('Expt'). The dates live on two private situations, so a search never moves the user's
// own; the start situation carries the six searches. A span of more than 366 days is run only
// after asking. While the user edits the dates a trigger (TDateTrigger) moves the end date up
// to the start date half a second after the last change, without searching.
//
// The searches run on a worker thread (TEventSearchWorker): the sky keeps drawing and the
// window answers while they compute. A timer of the main thread shows their progress over the
// list and, when they end, lists what they found; while they run the refresh button reads
// Cancel, and it, Escape or Command-period stop them, leaving the list as it was. A new
// refresh stops the searches still running first. The visibility filters work out which
// events the observer can see on a worker too (TEventFilterWorker); the rows change when it
// ends, and a newer choice of filter stops an older one.
//
// The first search of a binding (when the user's preference asks for one) waits until the
// view is first seen, or until the sky has drawn a few frames since, whichever comes first: a
// new sky window shows its sky without waiting for the searches of a panel that is hidden,
// and the calendar of interesting events, made from what the panel found, fills soon after.

#include <memory>
#include <vector>

#include "foundation/strings/LString.h"
#include "foundation/system/LListener.h"
#include "foundation/system/LPeriodical.h"
#include "render/LCommander.h"
#include "render/LView.h"
#include "scene/TSceneAssociationMixin.h"

class LFile;
class LWindow;
class TEventBrowserView;
class TEventsBrowser;
class TEventsPanel;
class TEventFilterWorker;
class TEventItem;
class TEventSearchWorker;
class TFirstShowTask;
class TSearchWatch;
class TSituation;
class TTimer;

// Moves the end date of its view up to the start date when the delay has passed since it was
// last armed; it never searches.
class TDateTrigger : public LPeriodical {
 public:
  explicit TDateTrigger(TEventBrowserView* view);
  ~TDateTrigger() override;

  void SpendTime(const EventRecord& event) override;
  // Fires fDelayTicks from now (and starts repeating every 0.1 second).
  void Arm();
  void Disarm();
  bool IsArmed() const { return fFireTick != 0; }
  // The clock the trigger counts ticks on (the tests' own).
  void SetClock(std::unique_ptr<TTimer> clock);

  TEventBrowserView* fView;  // not owned
  SInt32 fDelayTicks = 30;
  UInt32 fFireTick = 0;  // 0: not armed

 private:
  UInt32 NowTicks();
  std::unique_ptr<TTimer> fClock;
};

class TEventBrowserView : public LView, public TSceneAssociationMixin, public LListener, public LCommander {
 public:
  static constexpr OSType class_ID = 'EbvI';
  // Panes.
  static constexpr PaneIDT kBrowserPane = 'evDB';
  static constexpr PaneIDT kFramePane = 'dbF1';
  static constexpr PaneIDT kStartPane = 'StaT';
  static constexpr PaneIDT kEndPane = 'EndT';
  static constexpr PaneIDT kRefreshPane = 'RefR';
  static constexpr PaneIDT kCalendarPane = 'Cald';
  // Shows the calendar of interesting events for the scene (the calendar window, or the
  // calendar side panel); set by the calendar views. Without it the calendar button is hidden.
  static inline void (*sShowCalendar)(TScene* scene) = nullptr;
  static constexpr PaneIDT kExportPane = 'Expt';
  static constexpr PaneIDT kFilterPane = 'ShwE';
  // A situation's date was set.
  static constexpr SInt32 msg_DateWasSet = 9700;
  // Spans longer than this (days) are searched only after asking.
  static constexpr double kLongestUnaskedSpan = 366.0;
  static constexpr double kShortenedSpan = 365.0;
  static constexpr double kDefaultSpan = 30.0;
  // Sky frames (of the program's, after the binding) after which a first search still
  // waiting runs unseen.
  static constexpr SInt32 kFramesBeforeUnseenSearch = 5;

  explicit TEventBrowserView(LStream* stream);
  ~TEventBrowserView() override;

  void FinishCreateSelf() override;
  void SetScene(TScene* scene) override;
  void ListenToMessage(const TMessage* message) override;
  bool HandleKeyPress(const EventRecord& event) override;
  // The list's name column keeps the width the date column and the scroll bar leave.
  void ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) override;

  // Runs the switched-on searches over the span and lists what they find; asks first when
  // the span is longer than 366 days.
  void RefreshEventsBrowser();
  // Asks for a file and writes the listed events into it.
  void ExportToText();
  // Writes the listed events into the file (the export's own header line with the span);
  // false when it could not be written.
  bool ExportToFile(LFile& file);

  double GetStartDate();
  double GetEndDate();
  void SetEndDate(double jd);
  // The end date moved up to the start date when it lies before it.
  void KeepEndAfterStart();

  TEventsPanel* fPanel = nullptr;           // not owned
  TEventsBrowser* fEventsBrowser = nullptr;  // the 'evDB' pane, not owned
  TSituation* fStartSituation = nullptr;     // owned
  TSituation* fEndSituation = nullptr;       // owned
  TDateTrigger* fDateTrigger = nullptr;      // owned

  // The first search of the binding, waiting to be seen (see the class comment).
  TFirstShowTask& GetFirstSearch() { return *fFirstSearch; }

  // The user's preference: search when the panel is bound to a scene (true when the
  // application installs none).
  static bool* sSearchWhenBound;
  // The application's splash window, told of the first search while it shows (none when
  // not installed).
  static LWindow** sSplashScreen;
  // How many searches the view has run (a refresh the user cancelled runs none).
  UInt32 GetSearchRuns() const { return fSearchRuns; }
  // Whether searches run now.
  bool IsSearching() const { return fWorker != nullptr; }
  // Whether the visibility filter chosen is still being worked out.
  bool IsFiltering() const { return fFilter != nullptr; }
  // Whether cancelled searches are still ending.
  bool HasSearchesEnding() const { return !fStopping.empty(); }
  // Stops the running searches; the list stays as it was.
  void CancelSearch();
  // Waits until the running searches (and the filter being worked out) end and lists what
  // they found (a user's action that needs their result).
  void FinishSearch();
  // The main thread's look at the running searches: their progress shown, and what they
  // found listed once they end (the watch's timer calls it).
  void LookAtSearch();

 private:
  void RunFirstSearch();
  void StartSearch();
  void ListFoundEvents();
  void ShowSearchButton(bool searching);
  void DropWorker();
  // The situation the filters see the events from: the sky's, or the view's own.
  TSituation* ObserverSituation();
  // Lists the events the filter keeps: at once for every event, from a worker otherwise.
  void StartFilter(SInt32 filter);
  void ListFilteredEvents();
  // Sorts the rows and selects and reveals the row nearest to now.
  void ShowRows(TEventItem* nearest);

  UInt32 fSearchRuns = 0;
  bool fCorrectingDates = false;  // the view sets a date itself
  std::unique_ptr<TFirstShowTask> fFirstSearch;
  SInt32 fFramesAtBinding = 0;  // the program's sky frames when the first search was put off
  std::unique_ptr<TEventSearchWorker> fWorker;  // the searches running now
  // Cancelled searches not yet ended: they are waited for once they have.
  std::vector<std::unique_ptr<TEventSearchWorker>> fStopping;
  std::unique_ptr<TEventFilterWorker> fFilter;  // the filter being worked out
  UInt32 fFilterGeneration = 0;                 // the browser's list it filters
  std::vector<std::unique_ptr<TEventFilterWorker>> fFiltersStopping;
  std::unique_ptr<TSearchWatch> fWatch;
  LStr255 fSearchTitle;  // the refresh button's own title
};
