#pragma once
// TEventsBrowser: the list in which found events are shown, one TEventItem a row. It owns
// the event list, runs the situation's searches into it, builds its rows (all events, those
// the observer can see, or those seen in a dark sky), shows the searches' progress while
// they run (redrawn at most every 0.2 seconds, however often a search reports), sorts its
// rows with a TEventItemComparator, and exports them as text for other programs: a header
// line (in the events panel only), the column titles, then one line a row with the name and
// the start and end dates and times.

#include <functional>
#include <memory>
#include <vector>

#include "events/TEventSearchProgress.h"
#include "events/UInterestingEvents.h"
#include "find/TSelectionBrowser.h"

class TEventItem;
class TInterestingEvent;
class TEventSearchWorker;
class TTimer;

// The filters of AddEvents.
enum InterestingEventFilter : SInt32 { kAllEvents = 1, kVisibleEvents = 2, kVisibleDarkEvents = 3 };

class TEventsBrowser : public TSelectionBrowser, public TEventSearchProgress {
 public:
  static constexpr OSType class_ID = 'evDB';
  // The progress display's pace (seconds).
  static constexpr double kSpinInterval = 0.2;

  explicit TEventsBrowser(LStream* stream);
  TEventsBrowser(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const LStr255& name,
                 LCommander* superCommander);
  ~TEventsBrowser() override;

  void DrawSelf() override;
  void SelectItem(TDataBrowserItem* item) override;
  void WriteHeaderToTextFile(TExportText& text) override;
  void WriteItemsToTextFile(TExportText& text) override;

  // Runs the situation's searches up to endTime (UT) and lists every event; the row whose
  // event starts nearest to now, or null.
  TEventItem* CreateAndAddEventsForSituation(TSituation* situation, double endTime);
  // Lists what the ended searches of the worker found, as CreateAndAddEventsForSituation
  // lists what it found, and answers the row nearest to now in `nearest`; false, with the
  // rows and the list left as they were, when the worker has nothing to give (cancelled or
  // failed).
  bool TakeEventsFound(TEventSearchWorker& worker, TSituation* situation, TEventItem*& nearest);
  // The rows again from the list, filtered; the row nearest to now, or null (also for a null
  // situation).
  TEventItem* AddEvents(TSituation* situation, bool visibleOnly, bool darkOnly);
  TEventItem* FilterEvents(TSituation* situation, InterestingEventFilter filter);
  // The rows again from the list: those of the events whose flag (one an event, in the
  // list's order, as TEventFilterWorker answers) is set; the row nearest to now, or null.
  TEventItem* AddKeptEvents(TSituation* situation, const std::vector<bool>& kept);
  // Changes whenever the list of events is replaced (by a search): a filter worked out over
  // an older list is not shown over a newer one.
  UInt32 GetListGeneration() const { return fListGeneration; }
  // The columns of the events browser (name, type, the three dates and times), sorted by
  // the ideal date.
  void AddEventColumns();
  // Puts the browser inside a scroller that takes its place in its frame, so that a list
  // longer than the frame shows scroll bars and follows the wheel; nothing when it is in
  // one already or has no superview.
  void PutInsideScroller();

  // ---- TEventSearchProgress
  void SpinChasingArrows(const LStr255& text) override;
  void SearchesEnded() override;

  // The same progress display for searches that run beside the event loop, shown by the
  // window's next drawing instead of at once (paced as SpinChasingArrows is); and its end.
  void ShowProgress(const LStr255& text);
  void EndProgress();

  // A row was selected: the interesting-events dialog that holds the browser hears of it.
  void RowSelected(TEventItem* row);

  UInterestingEvents& GetEvents() { return fEvents; }
  // The events panel's information browser, refreshed on every selection; the header
  // line's dates are the panel's span (UT). Set by the events panel.
  void SetInfoBrowser(LPane* info, double spanStart, double spanEnd);
  // Installs the stopwatch of the progress display (the tests' clock).
  void SetSpinTimer(std::unique_ptr<TTimer> timer);
  SInt32 GetSpinFrame() const { return fSpinFrame; }
  const LStr255& GetProgressText() const { return fProgressText; }
  // Where "now" is for the nearest row (the computer's clock when not set; the tests').
  using NowSource = double (*)();
  static NowSource sNow;
  // Told whenever the list of events is rebuilt (by a search or a filter): the calendars
  // install it to rebuild their calendar of interesting events. None by default.
  static void (*sEventsListChanged)();
  // The listener that hears a selected row (the interesting-events dialog); none by default.
  LListener* fSelectionListener = nullptr;

 private:
  void InitEventsBrowser();
  TEventItem* AddEventsWhere(TSituation* situation, const std::function<bool(ArrayIndexT, TInterestingEvent*)>& keep);

  std::unique_ptr<TTimer> fSpinTimer;
  SInt32 fSpinFrame = 0;
  UInterestingEvents fEvents;
  LPane* fInfoBrowser = nullptr;  // not owned
  double fSpanStart = 0.0, fSpanEnd = 0.0;
  LStr255 fProgressText;
  UInt32 fListGeneration = 0;
};
