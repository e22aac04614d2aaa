#include "events/panel/TInterestingDialog.h"

#include <algorithm>
#include <cmath>

#include "document/TOptionsList.h"
#include "document/TSituation.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "events/TEventOptions.h"
#include "events/TEventSearchWorker.h"
#include "events/TInterestingEvent.h"
#include "events/browser/TEventItem.h"
#include "events/browser/TEventItemComparator.h"
#include "events/browser/TEventsBrowser.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/LPeriodical.h"
#include "foundation/system/TMessage.h"
#include "foundation/geometry/FRect.h"
#include "framework/UControlAppearance.h"
#include "framework/UReanimator.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TLocation.h"
#include "selection/TSelection.h"
#include "time/OstrelDateTimeRec.h"
#include "time/UTimeUtilities.h"
#include "scene/TScene.h"
#include "scene/TScenePreferences.h"
#include "side_panels/TSceneTabs.h"
#include "time/TFlowingTime.h"
#include "ui/browser/StDataBrowserDeferAdjustment.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowserFrameAttachment.h"

namespace {

constexpr SInt16 kNameTitle = 1;
constexpr SInt16 kWhenTitle = 90;
// Pixels: room for a date and a time of day.
constexpr SInt16 kWhenWidth = 120;
// The texts that say where the sky went (string list 10224).
constexpr SInt16 kEventStrings = 10224;
constexpr SInt16 kShowingText = 36, kWhereText = 37, kDaylightText = 38;
// Days: the sky's time and an event's moment are the same moment within this.
constexpr double kSameMoment = 1.0 / 86400.0;
using columnlists::kColumnTitles;
using columnlists::kColumnHelp;
constexpr SInt16 kTabTitles = 10132;
constexpr PaneIDT kSideTabsPane = 'TabP';

void OpenAtStart(TScene* scene) {
  if (TInterestingDialog::ShouldOpenAtStart(scene)) TInterestingDialog::CreateInterestingDialogForScene(scene);
}

// How often the dialog looks at its search (seconds).
constexpr double kWatchInterval = 0.05;

// Looks at the dialog's search from the event loop's timers, dragging included.
class SearchWatch : public LPeriodical {
 public:
  explicit SearchWatch(TInterestingDialog& dialog) : LPeriodical(false), fDialog(dialog) {
    SetRunDuringInteraction(true);
  }
  // May delete the dialog, and this with it: nothing follows.
  void SpendTime(const EventRecord&) override { fDialog.LookAtSearch(); }

 private:
  TInterestingDialog& fDialog;
};

}  // namespace

bool* TInterestingDialog::sShowPreference = nullptr;
void (*TInterestingDialog::sShowPreferenceChanged)(bool) = nullptr;
void (*TInterestingDialog::sAddSearches)(TSituation*) = &TEventOptions::AddEventOptionsToSituation;

TInterestingDialog::TInterestingDialog(LStream* stream) : LDialogBox(stream) {}

TInterestingDialog::~TInterestingDialog() {
  fWatch.reset();
  // A search still running reads the searches of fSearchSituation: it is stopped and waited
  // for before they go.
  fWorker.reset();
  // The rows point into the browser's list, not into the searches: the situation may go first.
  if (TScene* active = TScene::GetActiveScene()) LCommander::SwitchTarget(active);
}

void TInterestingDialog::InstallStartUpHook() { TScene::sInterestingEventsOpener = OpenAtStart; }

bool TInterestingDialog::OpensAtStart(bool preference, SInt32 documentsCreated, bool hasEventsTab) {
  return preference && documentsCreated <= 1 && hasEventsTab;
}

bool TInterestingDialog::HasEventsTab(TScene* scene) {
  LWindow* window = scene != nullptr ? scene->GetWindow() : nullptr;
  auto* tabs = window != nullptr ? dynamic_cast<TSceneTabs*>(window->FindPaneByID(kSideTabsPane)) : nullptr;
  if (tabs == nullptr) return false;
  const LStr255 title(kTabTitles, kEventsTabTitleItem);
  return tabs->FindTabButtonByTitle(title) != nullptr;
}

bool TInterestingDialog::ShouldOpenAtStart(TScene* scene) {
  if (scene == nullptr) return false;
  const bool preference =
      gScenePreferences.fShowInterestingEventsAtStart && (sShowPreference == nullptr || *sShowPreference);
  return OpensAtStart(preference, TCorvantisDoc::GetTotalDocumentsCreated(), HasEventsTab(scene));
}

TInterestingDialog* TInterestingDialog::CreateInterestingDialogForScene(TScene* scene) {
  if (scene == nullptr) return nullptr;
  LWindow* window = nullptr;
  try {
    window = UReanimator::CreateWindow(kLayoutID, LCommander::sTopCommander);
  } catch (...) {
    return nullptr;
  }
  auto* dialog = dynamic_cast<TInterestingDialog*>(window);
  if (dialog == nullptr) {
    delete window;
    return nullptr;
  }
  UReanimator::LinkListenerToControls(dialog, dialog, kLayoutID);
  dialog->SetSuperCommander(scene);
  dialog->SetScene(scene);
  if (dialog->GetBrowser() == nullptr || !dialog->IsSearching()) {
    dialog->DoClose();
    return nullptr;
  }
  return dialog;
}

void TInterestingDialog::FinishCreateSelf() {
  LDialogBox::FinishCreateSelf();
  if (LPane* show = FindPaneByID(kShowPane)) show->SetValue(sShowPreference == nullptr || *sShowPreference ? 1 : 0);
}

void TInterestingDialog::SetScene(TScene* scene) {
  if (scene == nullptr) {
    DoClose();
    return;
  }
  TSceneAssociationMixin::SetScene(scene);
  fBrowser = dynamic_cast<TEventsBrowser*>(FindPaneByID(kBrowserPane));
  if (fBrowser == nullptr) return;
  fBrowser->PutInsideScroller();
  TSituation* user = scene->GetSituation();
  if (user == nullptr) return;
  fBrowser->fSelectionListener = this;
  if (fHeard != user) {
    if (fHeard != nullptr && fHeard->HasListener(this)) fHeard->RemoveListener(this);
    user->AddListener(this);
    fHeard = user;
  }
  {
    StDataBrowserDeferAdjustment defer(fBrowser);
    fBrowser->fReserveDisclosureSpace = false;
    fBrowser->RefreshWithHeader();
    LCommander::SwitchTarget(fBrowser);
    if (auto* frame = dynamic_cast<LView*>(FindPaneByID(kFramePane)))
      frame->AddAttachment(new TDataBrowserFrameAttachment(frame, fBrowser));
    SDimension16 size;
    fBrowser->GetFrameSize(size);
    fBrowser->RemoveAllColumns();
    // When each event happens, then its name over the rest of the width: a name alone does
    // not tell tonight's event from this morning's.
    const SInt16 nameWidth = SInt16(std::max<SInt32>(size.width - kWhenWidth, kWhenWidth));
    fBrowser->AddColumn(new TColumnInfo(kColumnEventIdealLocal, LStr255(kColumnTitles, kWhenTitle),
                                        LStr255(kColumnHelp, kWhenTitle), kWhenWidth, kWhenWidth, kWhenWidth, true, 0,
                                        false, true, true),
                        true);
    fBrowser->AddColumn(new TColumnInfo(kColumnName, LStr255(kColumnTitles, kNameTitle), LStr255(kColumnHelp, kNameTitle),
                                        nameWidth, nameWidth, nameWidth, true, 0, false, true, true),
                        true);
    fBrowser->SetDisclosureColumn(0);
    SayWhereWeWent(nullptr);

    // The searches run from 18 hours before now to 18 after, on a situation of the dialog's
    // own: the searches themselves compute on the program's calculating situation, which
    // therefore cannot carry their span.
    const double now = user->GetTime()->GetJulianDate();
    if (fSearchSituation == nullptr) {
      fSearchSituation = std::make_unique<TSituation>(LCommander::sTopCommander, true);
      if (sAddSearches != nullptr) sAddSearches(fSearchSituation.get());
    }
    fSearchSituation->SynchronizeWith(user);
    fSearchSituation->GetTime()->SetFlowState(kFlowStopped);
    fSpanStart = now - kHalfSpan;
    fSearchSituation->GetTime()->SetJulianDate(fSpanStart);
    // A search of an earlier scene's span is no longer wanted.
    fWorker.reset();
    fWorker = std::make_unique<TEventSearchWorker>(fSearchSituation.get(), now + kHalfSpan);
  }
  if (fWatch == nullptr) fWatch = std::make_unique<SearchWatch>(*this);
  fWatch->StartRepeating(kWatchInterval);
  SetLocalViewButton();
}

void TInterestingDialog::LookAtSearch() {
  if (fWorker != nullptr && fWorker->IsDone()) ListFoundEvents();
}

bool TInterestingDialog::FinishSearch() {
  if (fWorker == nullptr) return true;
  fWorker->Wait();
  return ListFoundEvents();
}

bool TInterestingDialog::ListFoundEvents() {
  if (fWatch != nullptr) fWatch->StopRepeating();
  std::unique_ptr<TEventSearchWorker> worker = std::move(fWorker);
  TScene* scene = GetScene();
  TSituation* user = scene != nullptr ? scene->GetSituation() : nullptr;
  if (worker != nullptr && fBrowser != nullptr && user != nullptr) {
    TEventItem* nearest = nullptr;
    {
      StDataBrowserDeferAdjustment defer(fBrowser);
      // The rows point into the list: they go before the list's events do.
      fBrowser->RemoveAllRows();
      worker->TakeEvents(fBrowser->GetEvents());
      DropEventsOutsideTheSpan(fSpanStart);
      nearest = fBrowser->AddEvents(user, true, false);
      fBrowser->SetComparator(new TEventItemComparator, true);
      // In the order they happen.
      fBrowser->SetSortColumn(kColumnEventIdealLocal);
      fBrowser->ReSort(&fBrowser->GetItems());
    }
    FitWhenColumn();
    if (nearest != nullptr) {
      fBrowser->SelectItem(nearest);
      fBrowser->RevealItem(nearest, 0, true);
    }
  }
  worker.reset();
  SetLocalViewButton();
  if (IsVisible()) return true;
  if (fBrowser == nullptr || fBrowser->GetItems().GetCount() == 0) {
    DoClose();
    return false;
  }
  Show();
  Select();
  return true;
}

void TInterestingDialog::SetLocalViewButton() {
  LPane* button = FindPaneByID(kLocalViewPane);
  if (button == nullptr) return;
  bool enable = false;
  TScene* scene = GetScene();
  auto* row = fBrowser != nullptr ? dynamic_cast<TEventItem*>(fBrowser->GetSelectedItem()) : nullptr;
  if (row != nullptr && row->GetEvent() != nullptr && scene != nullptr && scene->GetSituation() != nullptr)
    enable = row->GetEvent()->IsLocalViewOk(scene->GetSituation(), row->GetEvent()->fIdealTime, false);
  if (enable)
    button->Enable();
  else
    button->Disable();
}

void TInterestingDialog::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  switch (message->GetMessage()) {
    case msg_WentToEvent:
      SetLocalViewButton();
      SayWhereWeWent(fBrowser != nullptr ? dynamic_cast<TEventItem*>(fBrowser->GetSelectedItem()) : nullptr);
      break;
    case msg_Close:
      DoClose();
      break;
    case kLocalViewPane: {
      auto* row = fBrowser != nullptr ? dynamic_cast<TEventItem*>(fBrowser->GetSelectedItem()) : nullptr;
      if (row != nullptr && row->GetEvent() != nullptr && GetScene() != nullptr) row->GetEvent()->GoToEvent(GetScene(), false);
      break;
    }
    case kShowPane: {
      const bool show = message->GetValue() == 1;
      if (sShowPreference != nullptr) *sShowPreference = show;
      if (sShowPreferenceChanged != nullptr) sShowPreferenceChanged(show);
      break;
    }
    default:
      break;
  }
}

void TInterestingDialog::DropEventsOutsideTheSpan(double spanStart) {
  // Some searches step by whole phases or orbits and hand back the neighbours of the span
  // too: the list keeps the events that happen within it (a ranged event, when its range
  // meets it).
  TArray<TInterestingEvent*>& events = fBrowser->GetEvents().fEvents;
  const double spanEnd = spanStart + 2.0 * kHalfSpan;
  for (ArrayIndexT i = ArrayIndexT(events.GetCount()); i >= 1; --i) {
    TInterestingEvent* event = nullptr;
    events.FetchItemAt(i, event);
    if (event == nullptr) continue;
    const double first = event->fStartTime != kNoEventTime ? event->fStartTime : event->fIdealTime;
    const double last = event->fEndTime != kNoEventTime ? event->fEndTime : event->fIdealTime;
    if (last >= spanStart && first <= spanEnd) continue;
    events.RemoveItemsAt(1, i);
    delete event;
  }
}

void TInterestingDialog::FitWhenColumn() {
  // As wide as the widest date and time it shows; the name takes the rest of the list.
  TColumnInfo* when = fBrowser != nullptr ? fBrowser->FindColumn(kColumnEventIdealLocal) : nullptr;
  TColumnInfo* name = fBrowser != nullptr ? fBrowser->FindColumn(kColumnName) : nullptr;
  if (when == nullptr || name == nullptr) return;
  SInt32 widest = kWhenWidth;
  DataBrowserItemArray& rows = fBrowser->GetItems();
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows.FetchItemAt(i, row);
    auto* event = dynamic_cast<TEventItem*>(row);
    if (event == nullptr) continue;
    LStr255 text;
    SInt16 font = 3, truncation = 0, justification = 0;
    FRect cell(0.0f, 0.0f, 20.0f, 1000.0f);
    if (event->GetItemDescriptor(kColumnEventIdealLocal, text, font, truncation, cell, justification) !=
        TDataBrowserItem::kSupplied)
      continue;
    widest = std::max<SInt32>(widest, UControlAppearance::TextWidth(text) + 4 + 2 * fBrowser->fCellMarginH);
  }
  SDimension16 size;
  fBrowser->GetFrameSize(size);
  widest = std::min<SInt32>(widest, size.width / 2);
  const SInt32 rest = std::max<SInt32>(size.width - widest, kWhenWidth);
  when->fMinWidth = when->fMaxWidth = SInt16(widest);
  when->SetCurrentWidth(SInt16(widest));
  name->fMinWidth = name->fMaxWidth = SInt16(rest);
  name->SetCurrentWidth(SInt16(rest));
  fBrowser->RefreshWithHeader();
}

void TInterestingDialog::SayWhereWeWent(TEventItem* row) {
  LPane* line = FindPaneByID(kWentPane);
  if (line == nullptr) return;
  TScene* scene = GetScene();
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  TInterestingEvent* event = row != nullptr ? row->GetEvent() : nullptr;
  LStr255 text;
  // Said only when the sky went to one of the event's moments (not when it was not to be seen
  // and the user was asked instead).
  const double jd = situation != nullptr ? situation->GetTime()->GetJulianDate() : kNoEventTime;
  bool went = false;
  for (double t : {event != nullptr ? event->fIdealTime : kNoEventTime, event != nullptr ? event->fStartTime : kNoEventTime,
                   event != nullptr ? event->fEndTime : kNoEventTime})
    if (t != kNoEventTime && std::fabs(t - jd) < kSameMoment) went = true;
  if (went) {
    LStr255 name, when;
    event->GetDescriptor(name);
    double local = jd;
    if (situation->GetLocation() != nullptr) situation->GetLocation()->AdjustTimeToLocalAt(local);
    OstrelDateTimeRec civil;
    UTimeUtilities::Julian2Civil(local, civil);
    UTimeUtilities::Civil2String(civil, when, 0, UTimeFormatting::kLocalTimeFormat);
    text.Assign(kEventStrings, kShowingText);
    text.ReplaceArg(1, name);
    text.ReplaceArg(2, when);
    TPolar place;
    if (const TSelection* target = event->GetTarget(); target != nullptr && target->GetAltAz(place, situation)) {
      LStr255 where(kEventStrings, kWhereText), targetName, altitude, azimuth;
      target->GetName(targetName, situation);
      // Whole degrees: enough to find it, short enough to read at a glance.
      UStrings::Float2DegreesString(place.theta, altitude, 0);
      UStrings::Float2DegreesString(std::fmod(k2Pi - place.phi + k2Pi, k2Pi), azimuth, 0);
      where.ReplaceArg(1, targetName);
      where.ReplaceArg(2, altitude);
      where.ReplaceArg(3, azimuth);
      text += " ";
      text += where;
    }
    const TPlanetSelection sun(kSunID);
    TPolar sunPlace;
    if (sun.GetAltAz(sunPlace, situation) && sunPlace.theta > 0.0) {
      text += " ";
      text += LStr255(kEventStrings, kDaylightText);
    }
  }
  line->SetDescriptor(text);
}

void TInterestingDialog::CheckQuitStatusForWindow() { DoClose(); }
