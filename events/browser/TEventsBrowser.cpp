/*
 * Runs a situation's event searches, shows the events as rows and writes them out as text. The
 * events live in fEvents and the rows only point to them, so the rows are removed before the list
 * is emptied or refilled. New events come from a search run here or from a worker that has
 * finished; filtering only rebuilds the rows and leaves the list alone. While a search runs, a
 * progress text is painted over the rows, and an empty text means that there is nothing to paint.
 * The methods that add rows return the one whose start is nearest to now.
 */
#include "events/browser/TEventsBrowser.h"

#include <cmath>

#include "document/TSituation.h"
#include "events/TEventSearchWorker.h"
#include "events/TInterestingEvent.h"
#include "foundation/geometry/FRect.h"
#include "events/browser/TEventItem.h"
#include "events/browser/TEventItemComparator.h"
#include "foundation/files/LStream.h"
#include "foundation/files/TExportText.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TTimer.h"
#include "framework/LScrollerView.h"
#include "framework/StPaneGLOrigin.h"
#include "framework/UThemeDrawing.h"
#include "location/TPlanetLocation.h"
#include "render/TOstrelGDI.h"
#include "ui/browser/StDataBrowserDeferAdjustment.h"
#include "ui/browser/TColumnInfo.h"

namespace {

// Column titles (string list 10155) and the events' texts (10224).
using columnlists::kColumnTitles;
constexpr SInt16 kNameTitle = 1, kStartDateTitle = 74, kStartTimeTitle = 75, kEndDateTitle = 76, kEndTimeTitle = 77;
constexpr SInt16 kEventStrings = 10224;
constexpr SInt16 kExportHeader = 13;
// Larger than any distance in days that can occur, so the first row added becomes the nearest to
// begin with.
constexpr double kFarAway = 1e30;

}  // namespace

TEventsBrowser::NowSource TEventsBrowser::sNow = nullptr;
void (*TEventsBrowser::sEventsListChanged)() = nullptr;

TEventsBrowser::TEventsBrowser(LStream* stream) : TSelectionBrowser(stream) { InitEventsBrowser(); }

TEventsBrowser::TEventsBrowser(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const LStr255& name,
                               LCommander* superCommander)
    : TSelectionBrowser(paneInfo, viewInfo, name, superCommander) {
  InitEventsBrowser();
}

void TEventsBrowser::PutInsideScroller() { LScrollerView::WrapView(this); }

void TEventsBrowser::InitEventsBrowser() {
  fSpinTimer = std::make_unique<TTimer>();
  SetComparator(new TEventItemComparator, true);
}

TEventsBrowser::~TEventsBrowser() {
  // The rows point into the list: they go first.
  RemoveAllRows();
  fEvents.DeleteAllEvents();
}

// A null timer is allowed: the progress methods then show every text they are given, without a
// pause between them.
void TEventsBrowser::SetSpinTimer(std::unique_ptr<TTimer> timer) { fSpinTimer = std::move(timer); }

// The info pane also governs the export: without one, WriteHeaderToTextFile writes nothing and the
// two dates are not used.
void TEventsBrowser::SetInfoBrowser(LPane* info, double spanStart, double spanEnd) {
  fInfoBrowser = info;
  fSpanStart = spanStart;
  fSpanEnd = spanEnd;
}

void TEventsBrowser::DrawSelf() {
  // The plain browser's drawing: the rows keep the order they were sorted in.
  TDataBrowser::DrawSelf();
  if (fProgressText.Length() == 0) return;
  // In the rows' own coordinates, as the rows are drawn: the part of the list that shows.
  StPaneGLOrigin origin(this);
  const VRect frame = GetImageFrame();
  const RGBColor white{0xFFFF, 0xFFFF, 0xFFFF}, ink{0, 0, 0};
  gGDI.RGBForeColor(&white);
  const FRect area(float(frame.top), float(frame.left), float(frame.bottom), float(frame.right));
  gGDI.PaintRect(area);
  // A turning mark beside the text: a quarter turn a frame.
  const float middle = float((frame.bottom - frame.top) / 2) + float(frame.top);
  const float left = float(frame.left) + 4.0f;
  static constexpr char kMarks[] = {'|', '/', '-', '\\'};
  LStr255 mark;
  // The mask keeps the last two bits, so the index runs 0, 1, 2, 3 and starts again: frame 5 shows
  // the second mark.
  mark += kMarks[fSpinFrame & 3];
  UThemeDrawing::DrawTextBox(mark, FRect(middle - 12.0f, left, middle + 13.0f, left + 25.0f), 1,
                             UThemeDrawing::kTruncateEnd, ink);
  UThemeDrawing::DrawTextBox(fProgressText, FRect(middle - 12.0f, left + 29.0f, middle + 13.0f, float(frame.right)),
                             0, UThemeDrawing::kTruncateEnd, ink);
}

void TEventsBrowser::SpinChasingArrows(const LStr255& text) {
  // A text that comes too soon after the last one is dropped, not kept for later, so a caller
  // cannot count on each text being seen.
  if (fSpinTimer && fSpinTimer->ElapsedSeconds() <= kSpinInterval) return;
  fProgressText = text;
  ++fSpinFrame;
  // Drawn at once, because a search started by CreateAndAddEventsForSituation holds control until
  // it ends.
  if (CanDraw() && FocusDraw()) Draw(nullptr);
  // Reset after the drawing, so that the time spent drawing does not count towards the interval.
  if (fSpinTimer) fSpinTimer->Reset();
}

void TEventsBrowser::SearchesEnded() {
  // The text is cleared before the drawing: DrawSelf then stops after the rows, and they show
  // again.
  fProgressText = "";
  if (CanDraw() && FocusDraw()) Draw(nullptr);
}

void TEventsBrowser::ShowProgress(const LStr255& text) {
  if (fSpinTimer && fSpinTimer->ElapsedSeconds() <= kSpinInterval) return;
  fProgressText = text;
  ++fSpinFrame;
  // Unlike SpinChasingArrows, this only asks for a redraw and returns.
  Refresh();
  if (fSpinTimer) fSpinTimer->Reset();
}

void TEventsBrowser::EndProgress() {
  fProgressText = "";
  Refresh();
}

void TEventsBrowser::SelectItem(TDataBrowserItem* item) {
  TSelectionBrowser::SelectItem(item);
  // The base class has changed the selection by now, so the info pane redraws with the new one.
  if (fInfoBrowser != nullptr) fInfoBrowser->Refresh();
}

void TEventsBrowser::RowSelected(TEventItem*) {
  if (fSelectionListener == nullptr) return;
  // The message lives on the stack, so a listener must not keep the pointer after the call.
  const TMessage message(msg_WentToEvent);
  fSelectionListener->ListenToMessage(&message);
}

TEventItem* TEventsBrowser::CreateAndAddEventsForSituation(TSituation* situation, double endTime) {
  if (fItems.GetCount() > 0) SetDataBrowserScrollPosition(0, 0);
  TEventItem* nearest = nullptr;
  {
    StDataBrowserDeferAdjustment defer(this);
    // The search below starts by deleting the old events, and a row left standing would point to a
    // deleted one.
    RemoveAllRows();
    // The number grows when the list gets new events; filtering does not change it.
    ++fListGeneration;
    // The browser passes itself as the progress, so it is redrawn during the search and told when
    // it ends.
    fEvents.CreateEventsForSituation(situation, endTime, this);
    nearest = AddEvents(situation, false, false);
  }
  Refresh();
  if (sEventsListChanged != nullptr) sEventsListChanged();
  return nearest;
}

bool TEventsBrowser::TakeEventsFound(TEventSearchWorker& worker, TSituation* situation, TEventItem*& nearest) {
  nearest = nullptr;
  // With nothing to take, the present rows and events stay as they are.
  if (!worker.HasEvents()) return false;
  if (fItems.GetCount() > 0) SetDataBrowserScrollPosition(0, 0);
  {
    StDataBrowserDeferAdjustment defer(this);
    // The rows point into the list: they go before the list's events do.
    RemoveAllRows();
    ++fListGeneration;
    worker.TakeEvents(fEvents);
    nearest = AddEvents(situation, false, false);
  }
  Refresh();
  if (sEventsListChanged != nullptr) sEventsListChanged();
  return true;
}

TEventItem* TEventsBrowser::AddEvents(TSituation* situation, bool visibleOnly, bool darkOnly) {
  return AddEventsWhere(situation, [&](ArrayIndexT, TInterestingEvent* event) {
    // The test for darkness comes first and overrides visibleOnly. Both tests look at the ideal
    // time, not the start.
    if (darkOnly) return event->IsLocalViewOk(situation, event->fIdealTime, true);
    if (visibleOnly) return event->IsLocalViewOk(situation, event->fIdealTime, false);
    return true;
  });
}

TEventItem* TEventsBrowser::AddKeptEvents(TSituation* situation, const std::vector<bool>& kept) {
  TEventItem* nearest = AddEventsWhere(situation, [&](ArrayIndexT index, TInterestingEvent*) {
    // The list counts from 1 and the flags from 0, so event 1 reads kept[0]. Events past the end
    // of the flags are left out.
    return std::size_t(index - 1) < kept.size() && kept[std::size_t(index - 1)];
  });
  if (sEventsListChanged != nullptr) sEventsListChanged();
  return nearest;
}

TEventItem* TEventsBrowser::AddEventsWhere(TSituation* situation,
                                           const std::function<bool(ArrayIndexT, TInterestingEvent*)>& keep) {
  if (situation == nullptr) return nullptr;
  // A caller may already hold such a deferral, so this one can be nested within it.
  StDataBrowserDeferAdjustment defer(this);
  RemoveAllRows();
  // Read once, so that all rows are measured against the same moment; sNow, when set, takes the
  // place of the clock.
  const double now = sNow != nullptr ? sNow() : TPlanetLocation::GetCurrentGMT();
  double best = kFarAway;
  TEventItem* nearest = nullptr;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(fEvents.fEvents.GetCount()); ++i) {
    TInterestingEvent* event = nullptr;
    fEvents.fEvents.FetchItemAt(i, event);
    if (event == nullptr || !keep(i, event)) continue;
    auto* row = new TEventItem(situation, event);
    InsertItem(row, nullptr);
    // Past and future count alike: an event that began two days ago is nearer than one that begins
    // in three. On a tie the earlier one in the list stays.
    const double distance = std::fabs(event->fStartTime - now);
    if (distance < best) {
      best = distance;
      nearest = row;
    }
  }
  return nearest;
}

TEventItem* TEventsBrowser::FilterEvents(TSituation* situation, InterestingEventFilter filter) {
  if (situation == nullptr) return nullptr;
  // Any other filter value shows all events. The dark filter sets both flags, and AddEvents looks
  // at the stricter one first.
  const bool visibleOnly = filter == kVisibleEvents || filter == kVisibleDarkEvents;
  TEventItem* nearest = AddEvents(situation, visibleOnly, filter == kVisibleDarkEvents);
  if (sEventsListChanged != nullptr) sEventsListChanged();
  return nearest;
}

void TEventsBrowser::AddEventColumns() {
  struct Column {
    DataBrowserPropertyID id;
    SInt16 title;
    SInt16 width;
  };
  // The column with the ideal date and time together is not added here, although TEventItem can
  // fill it.
  constexpr Column kColumns[] = {{kColumnName, kNameTitle, 170},
                                 {kColumnEventIdealDate, 54, 92},
                                 {kColumnEventIdealTime, 55, 108},
                                 {kColumnEventStartDate, kStartDateTitle, 92},
                                 {kColumnEventStartTime, kStartTimeTitle, 108},
                                 {kColumnEventEndDate, kEndDateTitle, 92},
                                 {kColumnEventEndTime, kEndTimeTitle, 108}};
  for (const Column& c : kColumns) {
    const LStr255 title(kColumnTitles, c.title);
    AddColumn(new TColumnInfo(c.id, title, title, 40, 400, c.width, true, 0, false, false, true), true);
  }
  // The sort column is chosen once the columns are there. TEventItemComparator reads it to decide
  // what to compare.
  SetSortColumn(kColumnEventIdealDate);
}

void TEventsBrowser::WriteHeaderToTextFile(TExportText& text) {
  if (fInfoBrowser == nullptr) return;
  LStr255 header(kEventStrings, kExportHeader), start, end, time;
  // Only the date goes into the heading; the time is fetched because the call gives both, and the
  // second call overwrites it.
  TEventItem::GetTimeAsString(fSpanStart, start, time);
  TEventItem::GetTimeAsString(fSpanEnd, end, time);
  header.ReplaceArg(1, start);
  header.ReplaceArg(2, end);
  text.AppendMacRoman(header);
  text.EndLine();
}

void TEventsBrowser::WriteItemsToTextFile(TExportText& text) {
  // The heading names the columns in the order the cells follow it, so that each title
  // stands over its own values (the start date under "Start Date", not "Start Time").
  for (SInt16 title : {kNameTitle, kStartDateTitle, kStartTimeTitle, kEndDateTitle, kEndTimeTitle}) {
    text.AppendMacRoman(LStr255(kColumnTitles, title));
    text.AppendUTF8("\t");
  }
  text.EndLine();
  // This list must match the titles above in number and order, so a new column needs a change in
  // both. The ideal times are not exported.
  constexpr DataBrowserPropertyID kExported[] = {kColumnName, kColumnEventStartDate, kColumnEventStartTime,
                                                 kColumnEventEndDate, kColumnEventEndTime};
  // The rows are written, not the event list, so events that a filter left out are missing from
  // the text too.
  for (ArrayIndexT i = 1; i <= ArrayIndexT(fItems.GetCount()); ++i) {
    TDataBrowserItem* item = nullptr;
    fItems.FetchItemAt(i, item);
    auto* row = dynamic_cast<TEventItem*>(item);
    if (row == nullptr) continue;
    for (DataBrowserPropertyID column : kExported) {
      LStr255 cell;
      SInt16 font = 0, truncation = 0, justification = 0;
      FRect rect{};
      row->GetItemDescriptor(column, cell, font, truncation, rect, justification);
      text.AppendMacRoman(cell);
      // A tab follows the last cell as well, just as in the heading, so each line has five.
      text.AppendUTF8("\t");
    }
    text.EndLine();
  }
}
