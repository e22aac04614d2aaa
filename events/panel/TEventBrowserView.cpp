#include "events/panel/TEventBrowserView.h"

#include <algorithm>

#include "document/TSituation.h"
#include "events/TEventFilterWorker.h"
#include "events/TEventOptions.h"
#include "events/TEventSearchWorker.h"
#include "events/browser/TEventItem.h"
#include "events/browser/TEventItemComparator.h"
#include "events/browser/TEventsBrowser.h"
#include "events/panel/TEventsPanel.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFileDialog.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TTimer.h"
#include "framework/LControl.h"
#include "framework/LHelpTagAttachment.h"
#include "framework/LPushButton.h"
#include "layers/TLayerServices.h"
#include "location/TLocation.h"
#include "panels/time/TEditTimeView.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "side_panels/TFirstShowTask.h"
#include "time/OstrelDateTimeRec.h"
#include "time/TFlowingTime.h"
#include "ui/browser/StDataBrowserDeferAdjustment.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowserFrameAttachment.h"

namespace {

constexpr SInt16 kEventStrings = 10224;
constexpr SInt16 kDefaultFileNameItem = 12;
constexpr SInt16 kRefreshHelpItem = 17, kCalendarHelpItem = 18, kExportHelpItem = 19, kFilterHelpItem = 20;
constexpr SInt16 kLongSpanTitleItem = 21, kLongSpanMessageItem = 22, kSearchAnywayItem = 23, kSearchYearItem = 24;
using UAskUser::kCautionAlert;
using columnlists::kColumnTitles;
using columnlists::kColumnHelp;
constexpr SInt16 kNameTitle = 1, kDateTitle = 34;
// Pixels the list keeps beside its name column: the date column's 90 and the scroll bar's 16.
constexpr SInt16 kDateAndBarWidth = 106;
constexpr SInt16 kCancelTitleItem = 34, kCancelHelpItem = 35;
constexpr SInt16 kStartupStrings = 10041, kSearchingStatusItem = 28;
// How often the main thread looks at running searches (seconds).
constexpr double kWatchInterval = 0.05;
// The repeat of the date trigger while it is armed (seconds).
constexpr double kTriggerInterval = 0.1;
// How long Return shows the refresh button pressed (ticks).
constexpr SInt16 kPressTicks = 10;

template <class T>
T* FindPaneAs(LView* view, PaneIDT id) {
  return dynamic_cast<T*>(view->FindPaneByID(id));
}

// The file name the export proposes: the list's text without folder delimiters.
LStr255 ExportFileName() {
  LStr255 name(kEventStrings, kDefaultFileNameItem);
  LStr255 cleaned;
  for (UInt8 i = 1; i <= name.Length(); ++i)
    if (name[i] != '/' && name[i] != ':') cleaned += char(name[i]);
  return cleaned;
}

}  // namespace

bool* TEventBrowserView::sSearchWhenBound = nullptr;

// ---------------------------------------------------------------- TDateTrigger

TDateTrigger::TDateTrigger(TEventBrowserView* view) : LPeriodical(false), fView(view), fClock(std::make_unique<TTimer>()) {}

TDateTrigger::~TDateTrigger() = default;

void TDateTrigger::SetClock(std::unique_ptr<TTimer> clock) { fClock = std::move(clock); }

UInt32 TDateTrigger::NowTicks() {
  // Tick 0 means "not armed": the count starts at 1.
  return UInt32(fClock->ElapsedTicks()) + 1;
}

void TDateTrigger::Arm() {
  fFireTick = NowTicks() + UInt32(fDelayTicks);
  StartRepeating(kTriggerInterval);
}

void TDateTrigger::Disarm() {
  fFireTick = 0;
  StopRepeating();
}

void TDateTrigger::SpendTime(const EventRecord&) {
  if (fFireTick == 0 || NowTicks() < fFireTick) return;
  Disarm();
  if (fView != nullptr) fView->KeepEndAfterStart();
}

// ---------------------------------------------------------------- TSearchWatch

// Looks at the view's running searches on the main thread: their progress, and their end.
class TSearchWatch : public LPeriodical {
 public:
  explicit TSearchWatch(TEventBrowserView& view) : LPeriodical(false), fView(view) {
    // Progress and results keep coming while the user drags or holds a button.
    SetRunDuringInteraction(true);
  }
  void SpendTime(const EventRecord&) override { fView.LookAtSearch(); }

 private:
  TEventBrowserView& fView;
};

// ---------------------------------------------------------------- TEventBrowserView

TEventBrowserView::TEventBrowserView(LStream* stream)
    : LView(stream),
      fDateTrigger(new TDateTrigger(this)),
      fFirstSearch(std::make_unique<TFirstShowTask>(*this, [this] { RunFirstSearch(); })),
      fWatch(std::make_unique<TSearchWatch>(*this)) {
  fFirstSearch->SetAlsoWhen(
      [this] { return TScene::GetTotalScenesMade() - fFramesAtBinding >= kFramesBeforeUnseenSearch; });
}

TEventBrowserView::~TEventBrowserView() {
  fFirstSearch.reset();
  fWatch.reset();
  // Searches still running are stopped and waited for: they compute on objects of their
  // own, which go with them.
  if (fWorker) fWorker->Cancel();
  fWorker.reset();
  fStopping.clear();
  fFilter.reset();
  fFiltersStopping.clear();
  delete fDateTrigger;
  fDateTrigger = nullptr;
  // The browser's rows point into the start situation's searches' results only through
  // the browser's own list; the situations go last.
  delete fStartSituation;
  fStartSituation = nullptr;
  delete fEndSituation;
  fEndSituation = nullptr;
}

void TEventBrowserView::FinishCreateSelf() {
  LView::FinishCreateSelf();
  fStartSituation = new TSituation(LCommander::sTopCommander, true);
  fStartSituation->GetTime()->SetFlowState(kFlowStopped);
  fStartSituation->AddListener(this);
  TEventOptions::AddEventOptionsToSituation(fStartSituation);
  fEndSituation = new TSituation(LCommander::sTopCommander, true);
  fEndSituation->GetTime()->SetFlowState(kFlowStopped);
  fEndSituation->AddListener(this);

  if (auto* refresh = FindPaneAs<LControl>(this, kRefreshPane)) {
    refresh->AddListener(this);
    LHelpTagAttachment::SetHelpText(refresh, kEventStrings, kRefreshHelpItem);
    Str255 title;
    refresh->GetDescriptor(title);
    fSearchTitle = LStr255(title);
    if (auto* button = dynamic_cast<LPushButton*>(refresh)) button->SetDefaultButton(true);
  }
  if (auto* calendar = FindPaneAs<LControl>(this, kCalendarPane)) {
    const TProduct* product = TProduct::GetProduct(false);
    if (sShowCalendar != nullptr && product != nullptr && product->AllowCalendarUI()) {
      calendar->AddListener(this);
      LHelpTagAttachment::SetHelpText(calendar, kEventStrings, kCalendarHelpItem);
    } else {
      calendar->Disable();
      calendar->Hide();
    }
  }
  if (auto* exportButton = FindPaneAs<LControl>(this, kExportPane)) {
    exportButton->AddListener(this);
    LHelpTagAttachment::SetHelpText(exportButton, kEventStrings, kExportHelpItem);
  }
  if (auto* filter = FindPaneAs<LControl>(this, kFilterPane)) {
    filter->AddListener(this);
    LHelpTagAttachment::SetHelpText(filter, kEventStrings, kFilterHelpItem);
  }
}

void TEventBrowserView::SetScene(TScene* scene) {
  TSceneAssociationMixin::SetScene(scene);
  fFirstSearch->Disarm();
  if (scene == nullptr || fStartSituation == nullptr || fEndSituation == nullptr) return;
  TSituation* user = scene->GetSituation();
  if (user == nullptr) return;
  for (TSituation* own : {fStartSituation, fEndSituation}) {
    own->SynchronizeWith(user);
    own->GetTime()->SetFlowState(kFlowStopped);
    if (!own->HasListener(this)) own->AddListener(this);
  }
  // The span starts at the beginning of today at the observer's place.
  OstrelDateTimeRec civil;
  fStartSituation->GetLocation()->GetCivilDate(civil);
  civil.hour = civil.minute = civil.second = 0;
  const double start = fStartSituation->GetLocation()->Civil2Julian(civil);
  fStartSituation->GetTime()->SetJulianDate(start);
  fEndSituation->GetTime()->SetJulianDate(start + kDefaultSpan);
  // Setting the dates is not the user's editing.
  if (fDateTrigger != nullptr) fDateTrigger->Disarm();

  if (auto* startView = FindPaneAs<TEditTimeView>(this, kStartPane)) startView->SetSituation(fStartSituation);
  if (auto* endView = FindPaneAs<TEditTimeView>(this, kEndPane)) endView->SetSituation(fEndSituation);

  fEventsBrowser = FindPaneAs<TEventsBrowser>(this, kBrowserPane);
  if (fEventsBrowser == nullptr) return;
  fEventsBrowser->PutInsideScroller();
  fEventsBrowser->SetSituation(user);
  fEventsBrowser->fViewFlag = false;
  fEventsBrowser->fChartSelectedRows = false;
  StDataBrowserDeferAdjustment defer(fEventsBrowser);
  fEventsBrowser->fReserveDisclosureSpace = false;
  fEventsBrowser->RefreshWithHeader();
  if (LView* frame = FindPaneAs<LView>(this, kFramePane))
    frame->AddAttachment(new TDataBrowserFrameAttachment(frame, fEventsBrowser));
  SDimension16 size;
  fEventsBrowser->GetFrameSize(size);
  const SInt16 width = SInt16(size.width - kDateAndBarWidth);
  fEventsBrowser->RemoveAllColumns();
  fEventsBrowser->AddColumn(new TColumnInfo(kColumnEventIdealDate, LStr255(kColumnTitles, kDateTitle),
                                            LStr255(kColumnHelp, kDateTitle), 90, 180, 90, true, 0, false, true, true),
                            true);
  fEventsBrowser->AddColumn(new TColumnInfo(kColumnName, LStr255(kColumnTitles, kNameTitle),
                                            LStr255(kColumnHelp, kNameTitle), 90, SInt16(2 * width), width, true, 0,
                                            false, true, true),
                            true);
  fEventsBrowser->SetDisclosureColumn(0);
  fEventsBrowser->SetComparator(new TEventItemComparator, true);
  fEventsBrowser->SetSortColumn(kColumnEventIdealDate);
  fEventsBrowser->SetSortDirection(false);

  if (sSearchWhenBound == nullptr || *sSearchWhenBound) {
    fFramesAtBinding = TScene::GetTotalScenesMade();
    fFirstSearch->Arm();
  }
}

void TEventBrowserView::ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) {
  LView::ResizeFrameBy(widthDelta, heightDelta, refresh);
  if (widthDelta == 0 || fEventsBrowser == nullptr) return;
  // The view is bound while it still has its layout's width and only then takes the side
  // panel's: the names would stay cut at the first width with the rest of the list empty.
  TColumnInfo* name = fEventsBrowser->FindColumn(kColumnName);
  if (name == nullptr) return;
  SDimension16 size;
  fEventsBrowser->GetFrameSize(size);
  const SInt16 width = std::max<SInt16>(name->fMinWidth, SInt16(size.width - kDateAndBarWidth));
  name->fMaxWidth = std::max<SInt16>(name->fMaxWidth, SInt16(2 * width));
  name->SetCurrentWidth(width);
}

void TEventBrowserView::RunFirstSearch() {
  if (sSplashScreen != nullptr && *sSplashScreen != nullptr && (*sSplashScreen)->IsWindowShown())
    TLayerServices::Get().ReportStartupStatus(LStr255(kStartupStrings, kSearchingStatusItem), *sSplashScreen);
  RefreshEventsBrowser();
}

LWindow** TEventBrowserView::sSplashScreen = nullptr;

double TEventBrowserView::GetStartDate() {
  return fStartSituation != nullptr ? fStartSituation->GetTime()->GetJulianDate() : 0.0;
}

double TEventBrowserView::GetEndDate() {
  return fEndSituation != nullptr ? fEndSituation->GetTime()->GetJulianDate() : 0.0;
}

void TEventBrowserView::SetEndDate(double jd) {
  if (fEndSituation != nullptr) fEndSituation->GetTime()->SetJulianDate(jd);
}

void TEventBrowserView::KeepEndAfterStart() {
  if (GetEndDate() >= GetStartDate()) return;
  // The view's own correction is not an edit of the user's: it arms nothing.
  fCorrectingDates = true;
  SetEndDate(GetStartDate());
  fCorrectingDates = false;
}

void TEventBrowserView::RefreshEventsBrowser() {
  if (fEventsBrowser == nullptr || fStartSituation == nullptr) return;
  if (GetEndDate() - GetStartDate() > kLongestUnaskedSpan) {
    const SInt32 answer =
        UAskUser::AskUser(kCautionAlert, kEventStrings, LStr255(kEventStrings, kLongSpanTitleItem),
                          LStr255(kEventStrings, kLongSpanMessageItem), kSearchAnywayItem, UAskUser::kStandardButton,
                          kSearchYearItem, GetWindow());
    if (answer == kSearchYearItem || answer == UAskUser::kOtherAnswer) {
      fCorrectingDates = true;
      SetEndDate(GetStartDate() + kShortenedSpan);
      fCorrectingDates = false;
    }
    else if (answer != kSearchAnywayItem && answer != UAskUser::kOKAnswer)
      return;  // cancelled: the rows stay as they were
  }
  ++fSearchRuns;
  if (fPanel != nullptr) fEventsBrowser->SetInfoBrowser(fPanel->GetPanelBrowser(), GetStartDate(), GetEndDate());
  StartSearch();
}

void TEventBrowserView::StartSearch() {
  // A search still running is of a span the user no longer wants.
  if (fWorker) {
    fWorker->Cancel();
    fStopping.push_back(std::move(fWorker));
  }
  fWorker = std::make_unique<TEventSearchWorker>(fStartSituation, GetEndDate());
  ShowSearchButton(true);
  fWatch->StartRepeating(kWatchInterval);
}

void TEventBrowserView::LookAtSearch() {
  std::erase_if(fStopping, [](const std::unique_ptr<TEventSearchWorker>& worker) { return worker->IsDone(); });
  std::erase_if(fFiltersStopping, [](const std::unique_ptr<TEventFilterWorker>& worker) { return worker->IsDone(); });
  if (fWorker) {
    LStr255 text;
    if (fWorker->TakeProgress(text) && fEventsBrowser != nullptr) fEventsBrowser->ShowProgress(text);
    if (fWorker->IsDone()) ListFoundEvents();
  }
  if (fFilter && fFilter->IsDone()) ListFilteredEvents();
  if (!fWorker && fStopping.empty() && !fFilter && fFiltersStopping.empty()) fWatch->StopRepeating();
}

void TEventBrowserView::FinishSearch() {
  if (fWorker) {
    fWorker->Wait();
    ListFoundEvents();
  }
  if (fFilter) {
    fFilter->Wait();
    ListFilteredEvents();
  }
}

TSituation* TEventBrowserView::ObserverSituation() {
  TScene* scene = GetScene();
  return scene != nullptr ? scene->GetSituation() : fStartSituation;
}

void TEventBrowserView::StartFilter(SInt32 filter) {
  if (fEventsBrowser == nullptr) return;
  // A filter still being worked out is of a choice the user no longer wants.
  if (fFilter) {
    fFilter->Cancel();
    fFiltersStopping.push_back(std::move(fFilter));
  }
  TSituation* observer = ObserverSituation();
  if (filter != kVisibleEvents && filter != kVisibleDarkEvents) {
    // Every event: nothing to compute.
    ShowRows(fEventsBrowser->FilterEvents(observer, InterestingEventFilter(filter)));
    return;
  }
  // The visibility of each event is worked out beside the sky; the rows change when it is.
  fFilter = std::make_unique<TEventFilterWorker>(observer, fEventsBrowser->GetEvents(), filter == kVisibleDarkEvents);
  fFilterGeneration = fEventsBrowser->GetListGeneration();
  fWatch->StartRepeating(kWatchInterval);
}

void TEventBrowserView::ListFilteredEvents() {
  if (!fFilter || !fFilter->IsDone()) return;
  std::unique_ptr<TEventFilterWorker> filter = std::move(fFilter);
  std::vector<bool> kept;
  if (fEventsBrowser == nullptr || !filter->TakeKept(kept)) return;
  // A search that replaced the list meanwhile filters its own list.
  if (fEventsBrowser->GetListGeneration() != fFilterGeneration) return;
  ShowRows(fEventsBrowser->AddKeptEvents(ObserverSituation(), kept));
}

void TEventBrowserView::ShowRows(TEventItem* nearest) {
  fEventsBrowser->ReSort(&fEventsBrowser->GetItems());
  if (nearest != nullptr) {
    fEventsBrowser->SelectItem(nearest);
    fEventsBrowser->RevealItem(nearest, 0, true);
  }
  fEventsBrowser->Refresh();
}

void TEventBrowserView::CancelSearch() {
  if (!fWorker) return;
  fWorker->Cancel();
  fStopping.push_back(std::move(fWorker));
  if (fEventsBrowser != nullptr) fEventsBrowser->EndProgress();
  ShowSearchButton(false);
}

void TEventBrowserView::ListFoundEvents() {
  if (!fWorker || !fWorker->IsDone()) return;
  std::unique_ptr<TEventSearchWorker> worker = std::move(fWorker);
  ShowSearchButton(false);
  if (fEventsBrowser == nullptr) return;
  TEventItem* result = nullptr;
  const bool found = fEventsBrowser->TakeEventsFound(*worker, fStartSituation, result);
  // The progress text shown over the list goes.
  fEventsBrowser->EndProgress();
  worker.reset();
  if (!found) return;
  auto* filter = FindPaneAs<LControl>(this, kFilterPane);
  if (filter != nullptr && filter->GetValue() != kAllEvents && GetScene() != nullptr) {
    // The new list is shown filtered once its filter is worked out; until then it shows
    // no rows rather than rows the filter would hide.
    fEventsBrowser->AddKeptEvents(ObserverSituation(), {});
    fEventsBrowser->Refresh();
    StartFilter(filter->GetValue());
    return;
  }
  ShowRows(result);
}

void TEventBrowserView::ShowSearchButton(bool searching) {
  auto* refresh = FindPaneAs<LControl>(this, kRefreshPane);
  if (refresh == nullptr) return;
  const LStr255 title = searching ? LStr255(kEventStrings, kCancelTitleItem) : fSearchTitle;
  refresh->SetDescriptor(title);
  LHelpTagAttachment::SetHelpText(refresh, kEventStrings, searching ? kCancelHelpItem : kRefreshHelpItem);
}

bool TEventBrowserView::ExportToFile(LFile& file) {
  if (fEventsBrowser == nullptr) return false;
  if (fPanel != nullptr) fEventsBrowser->SetInfoBrowser(fPanel->GetPanelBrowser(), GetStartDate(), GetEndDate());
  return fEventsBrowser->ExportToTextFile(file);
}

void TEventBrowserView::ExportToText() {
  if (fEventsBrowser == nullptr) return;
  TFileDialog dialog;
  dialog.SetTypeToFilter('TEXT');
  LFile chosen;
  LStr255 chosenName;
  if (!dialog.GetFileToSave(chosen, chosenName, ExportFileName(), nullptr)) return;
  ExportToFile(chosen);
}

void TEventBrowserView::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const SInt32 number = message->GetMessage();
  if (number == msg_DateWasSet) {
    if (fDateTrigger != nullptr && !fCorrectingDates) fDateTrigger->Arm();
    return;
  }
  if (number != kRefreshPane && number != kExportPane && number != kFilterPane && number != kCalendarPane) return;
  if (number == kFilterPane && fEventsBrowser == nullptr) return;
  if (fDateTrigger != nullptr) fDateTrigger->Disarm();
  if (number == kRefreshPane && IsSearching()) {
    // While searches run the button reads Cancel.
    CancelSearch();
    return;
  }
  // A button works on the searched events: a first search still waiting runs now, except
  // that the refresh button runs it itself.
  if (number == kRefreshPane)
    fFirstSearch->Disarm();
  else
    fFirstSearch->RunNow();
  KeepEndAfterStart();
  switch (number) {
    case kRefreshPane:
      RefreshEventsBrowser();
      break;
    case kExportPane:
      // The export lists what the running search finds.
      FinishSearch();
      ExportToText();
      break;
    case kFilterPane: {
      auto* filter = FindPaneAs<LControl>(this, kFilterPane);
      StartFilter(filter != nullptr ? filter->GetValue() : kAllEvents);
      break;
    }
    case kCalendarPane:
      if (sShowCalendar != nullptr) sShowCalendar(GetScene());
      break;
    default:
      break;
  }
}

bool TEventBrowserView::HandleKeyPress(const EventRecord& event) {
  const char key = char(event.message & 0xFF);
  const bool escape = key == 27 && ((event.message >> 8) & 0xFF) == 0x35;
  if (IsSearching() && (escape || (key == '.' && (event.modifiers & cmdKey) != 0))) {
    CancelSearch();
    return true;
  }
  if (key == 13 || key == 3) {
    if (auto* refresh = FindPaneAs<LControl>(this, kRefreshPane)) {
      refresh->SimulateHotSpotClick(kPressTicks);
      return true;
    }
  }
  return LCommander::HandleKeyPress(event);
}
