// The background settings dialog (1117): local light pollution and its level, distant light
// pollution and the town-glow browser with its add and remove buttons. The controls change
// the layer's own set at once and without undo; the sky redraws after each.

#include "document/TSituation.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "layers/background/TBackgroundDialogServices.h"
#include "layers/background/TBackgroundLH.h"
#include "layers/background/TBackgroundOptions.h"
#include "layers/background/TBackgroundOptionsDialog.h"
#include "layers/background/TDistantLightPollutionSourceItem.h"
#include "layers/background/TLightPollutionSourceDialog.h"
#include "render/LView.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/TDataBrowserFrameAttachment.h"
#include "ui/sliders/TNeoSlider.h"
#include "render/UPaneLookup.h"

namespace {

using UPaneLookup::PaneIn;

// Column titles (string list 10155) and help (string list 10205).
constexpr SInt16 kColumnTitleStrings = 10155, kColumnHelpStrings = 10205;
// Each number picks a column's title from one string list and its help from the other, so the two
// lists must keep the same order.
constexpr SInt16 kNameColumnItem = 49, kIntensityColumnItem = 50, kSwitchColumnItem = 51;
constexpr PaneIDT kBrowserFramePane = 'dbf2';

// A null view or a pane that is not found is passed over, so callers may hand on the result of a
// failed cast or lookup.
void EnableIf(LView* view, PaneIDT id, bool enabled) {
  LPane* pane = view != nullptr ? view->FindPaneByID(id) : nullptr;
  if (pane == nullptr) return;
  if (enabled)
    pane->Enable();
  else
    pane->Disable();
}

TColumnInfo* Column(UInt32 id, SInt16 item, SInt16 width, bool checkbox) {
  return new TColumnInfo(id, LStr255(kColumnTitleStrings, item), LStr255(kColumnHelpStrings, item), width, width,
                         width, false, checkbox ? 1 : 0, checkbox, false, true);
}

}  // namespace

void TBackgroundOptions::ShowSettingsDialog(TSituation* situation, SInt16 dialogID) {
  TBackgroundOptionsDialog::ShowFor(this, situation, dialogID);
}

void TBackgroundOptions::HookupListeners(LView* view) {
  TOptions::HookupListeners(view);
  // Each control hooked up here has its own case in ListenToMessage; a new one needs both.
  for (PaneIDT id : {kLocalBox, kDistantBox, kAddSourceButton, kRemoveSourceButton})
    if (auto* control = PaneIn<LControl>(view, id)) control->AddListener(this);
  if (auto* slider = PaneIn<TNeoSlider>(view, kLevelSlider)) slider->AddListener(this);
  // No source row is selected yet, so there is nothing to remove.
  if (LPane* remove = view != nullptr ? view->FindPaneByID(kRemoveSourceButton) : nullptr) remove->Disable();

  // A borrowed pointer that also tells RebuildSourceRows whether a browser is open. The dialog's
  // destructor sets it back to null, as the set can outlive the window.
  fSourceBrowser = PaneIn<TDataBrowser>(view, kSourceBrowserPane);
  if (fSourceBrowser == nullptr) return;
  if (auto* frame = PaneIn<LView>(view, kBrowserFramePane))
    frame->AddAttachment(new TDataBrowserFrameAttachment(frame, fSourceBrowser));
  fSourceBrowser->AddColumn(Column(TDistantLightPollutionSourceItem::kSwitchColumn, kSwitchColumnItem, 35, true), true);
  fSourceBrowser->AddColumn(Column(TDistantLightPollutionSourceItem::kNameColumn, kNameColumnItem, 214, false), true);
  fSourceBrowser->AddColumn(Column(TDistantLightPollutionSourceItem::kIntensityColumn, kIntensityColumnItem, 100, false),
                            true);
  // The rows come last, when the columns they fill are in place.
  RebuildSourceRows();
}

void TBackgroundOptions::RefreshControlValues(LView* view) {
  TOptions::RefreshControlValues(view);
  // Setting a control's value can send its message back to this set as if the user had moved it,
  // so listening is paused. The earlier state is remembered so that a caller which had already
  // stopped listening does not find it started again.
  const bool wasListening = IsListening();
  StopListening();
  if (auto* local = PaneIn<LControl>(view, kLocalBox)) local->SetValue(fLocalLightPollution.GetBoolean() ? 1 : 0);
  if (auto* slider = PaneIn<TNeoSlider>(view, kLevelSlider)) slider->SetRightValue(fLocalLightPollutionLevel, true);
  if (auto* distant = PaneIn<LControl>(view, kDistantBox))
    distant->SetValue(fDistantLightPollution.GetBoolean() ? 1 : 0);
  // The groups follow their switches here and again in ListenToMessage, since the refresh itself
  // bypasses that method.
  EnableIf(view, kLocalGroup, fLocalLightPollution.GetBoolean());
  EnableIf(view, kDistantGroup, fDistantLightPollution.GetBoolean());
  if (wasListening) StartListening();
}

void TBackgroundOptions::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  LPane* pane = message->GetAssociatedPane();
  // The whole dialog, reached from the control that sent the message. It is null for a message
  // without a pane, which EnableIf accepts.
  LView* view = pane != nullptr ? dynamic_cast<LView*>(pane->GetTopSuperView()) : nullptr;
  switch (message->GetMessage()) {
    case kLocalBox:
      fLocalLightPollution.SetBooleanImmediate(message->GetValue() == 1);
      EnableIf(view, kLocalGroup, fLocalLightPollution.GetBoolean());
      break;
    case kLevelSlider:
      if (auto* slider = dynamic_cast<TNeoSlider*>(pane)) fLocalLightPollutionLevel = slider->GetRightValue();
      break;
    case kDistantBox:
      fDistantLightPollution.SetBooleanImmediate(message->GetValue() == 1);
      EnableIf(view, kDistantGroup, fDistantLightPollution.GetBoolean());
      break;
    case kAddSourceButton:
      AddSource(view);
      break;
    case kRemoveSourceButton:
      if (fSourceBrowser != nullptr) {
        // Removal goes through the row's own handling of the delete key, so button and key share
        // one path. The cast gives null when nothing is selected or the row is of another kind.
        if (auto* row = dynamic_cast<TDistantLightPollutionSourceItem*>(fSourceBrowser->GetSelectedItem()))
          row->HandleNotification(TDataBrowserItem::kNotifyDeleteKey);
        // Looked up again because the row may have taken itself out; the button stays enabled if a
        // row is still selected.
        if (view != nullptr && fSourceBrowser->GetSelectedItem() == nullptr) EnableIf(view, kRemoveSourceButton, false);
      }
      break;
    default:
      // Messages that are not this dialog's own go to the base and return before the redraw below.
      TOptions::ListenToMessage(message);
      return;
  }
  // The box and slider cases write the fields without BroadcastOptionsChanged, so the scenes are
  // told to redraw here.
  TBackgroundDialogServices::Get().RefreshAllScenes();
}

void TBackgroundOptions::RebuildSourceRows() {
  // No settings dialog is showing the list, so there is nothing to rebuild.
  if (fSourceBrowser == nullptr) return;
  DataBrowserItemArray& rows = fSourceBrowser->GetItems();
  // Positions count from 1, and the walk runs backwards because a removal moves up the rows behind
  // it: taking out row 2 of 3 leaves row 1, the next to visit, where it was.
  for (ArrayIndexT i = ArrayIndexT(rows.GetCount()); i >= 1; --i) {
    TDataBrowserItem* row = nullptr;
    rows.FetchItemAt(i, row);
    auto* sourceRow = dynamic_cast<TDistantLightPollutionSourceItem*>(row);
    // Passes over rows of other kinds, a failed fetch, which leaves row null, and a row that has
    // already let go of its source.
    if (sourceRow == nullptr || sourceRow->GetSource() == nullptr) continue;
    fSourceBrowser->RemoveItem(sourceRow);
  }
  if (TBackgroundLH* handler = TBackgroundLH::sSingleInstance) {
    // Holds back the browser's adjustment until the whole batch is in, rather than after each
    // insertion.
    fSourceBrowser->SetDeferAdjustment(true);
    for (const auto& source : handler->GetDistantSources())
      if (!source->fAwaitingItsDialog)
        fSourceBrowser->InsertItem(new TDistantLightPollutionSourceItem(source.get()), nullptr);
    fSourceBrowser->SetDeferAdjustment(false);
  }
  // The selection went with the old rows.
  if (fSourceBrowser->GetSelectedItem() == nullptr)
    for (PaneIDT id : {TDistantLightPollutionSourceItem::kSelectionButton, TDistantLightPollutionSourceItem::kRemoveButton})
      EnableIf(dynamic_cast<LView*>(fSourceBrowser->GetTopSuperView()), id, false);
}

void TBackgroundOptions::AddSource(LView* view) {
  // Adding a source also switches distant light pollution on, and it stays on even if the dialog
  // below fails to open.
  fDistantLightPollution.SetBooleanImmediate(true);
  const bool wasListening = IsListening();
  // Keeps the check box's new value from coming back as a kDistantBox message.
  StopListening();
  if (auto* distant = PaneIn<LControl>(view, kDistantBox)) distant->SetValue(1);
  if (wasListening) StartListening();
  EnableIf(view, kDistantGroup, true);
  TBackgroundLH* handler = TBackgroundLH::sSingleInstance;
  if (handler == nullptr) return;
  // The handler's list owns the source through a unique_ptr; the raw pointer taken next stays good
  // when the list grows, until the source is removed from it.
  handler->GetDistantSources().push_back(std::make_unique<TDistantLightPollutionSource>(true));
  TDistantLightPollutionSource* source = handler->GetDistantSources().back().get();
  // Must be set before the broadcast: the open settings dialog answers it with RebuildSourceRows,
  // which would otherwise give the source a row before its dialog is confirmed.
  source->fAwaitingItsDialog = true;
  handler->BroadcastSourcesChanged();
  if (TLightPollutionSourceDialog::Open(fSourceBrowser, source, new TDistantLightPollutionSourceItem(source), true) ==
      nullptr) {
    // No dialog to name it or cancel it: the source goes again.
    handler->RemoveDistantSource(source);
    // The first broadcast already announced the source, so listeners must hear that it is gone.
    handler->BroadcastSourcesChanged();
  }
}
