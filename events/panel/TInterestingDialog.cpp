#include "events/panel/TInterestingDialog.h"

#include "document/TOptionsList.h"
#include "document/TSituation.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "events/TEventOptions.h"
#include "events/TEventSearchWorker.h"
#include "events/TInterestingEvent.h"
#include "events/browser/TEventItem.h"
#include "events/browser/TEventItemComparator.h"
#include "events/browser/TEventsBrowser.h"
#include "foundation/strings/LString.h"
#include "foundation/system/LPeriodical.h"
#include "foundation/system/TMessage.h"
#include "framework/UReanimator.h"
#include "scene/TScene.h"
#include "scene/TScenePreferences.h"
#include "side_panels/TSceneTabs.h"
#include "time/TFlowingTime.h"
#include "ui/browser/StDataBrowserDeferAdjustment.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowserFrameAttachment.h"

namespace {

constexpr SInt16 kNameTitle = 1;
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
    fBrowser->AddColumn(new TColumnInfo(kColumnName, LStr255(kColumnTitles, kNameTitle), LStr255(kColumnHelp, kNameTitle),
                                        size.width, size.width, size.width, true, 0, false, true, true),
                        true);
    fBrowser->SetDisclosureColumn(0);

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
    fSearchSituation->GetTime()->SetJulianDate(now - kHalfSpan);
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
      nearest = fBrowser->AddEvents(user, true, false);
      fBrowser->SetComparator(new TEventItemComparator, true);
      fBrowser->SetSortColumn(kColumnName);
      fBrowser->ReSort(&fBrowser->GetItems());
    }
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

void TInterestingDialog::CheckQuitStatusForWindow() { DoClose(); }
