/*
 * Runs the edit of one light source from TBackgroundLH's list: Open builds the window, SetupDialog
 * fills it, and Confirm, Cancel or plain destruction ends it. The dialog holds a bare pointer to
 * the source, so the message handlers fetch it through LiveSource and treat null as a source that
 * is gone. For a new source two things stay pending while the dialog is up: fAwaitingItsDialog is
 * set on the source, and fRow belongs to the dialog until Confirm gives it to the browser.
 * RefreshAll shows slider and dial changes while they are dragged.
 */
#include "layers/background/TLightPollutionSourceDialog.h"

#include <memory>

#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/UReanimator.h"
#include "framework/URegistrar.h"
#include "layers/background/TBackgroundDialogServices.h"
#include "layers/background/TBackgroundLH.h"
#include "layers/background/TDistantLightPollutionSource.h"
#include "layers/background/TDistantLightPollutionSourceItem.h"
#include "render/LCommander.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/sliders/TCircularSlider.h"
#include "ui/sliders/TNeoSlider.h"

namespace {
constexpr SInt32 kOK = 900, kCancel = 901;
}  // namespace

TLightPollutionSourceDialog::TLightPollutionSourceDialog(LStream* stream) : LDialogBox(stream) {}

TLightPollutionSourceDialog::~TLightPollutionSourceDialog() {
  // A new source's row joins the browser on OK only; otherwise it is the dialog's.
  if (fRow != nullptr && fNewSource && fRow->GetDataBrowser() == nullptr) delete fRow;
  fRow = nullptr;
  // Closed neither by OK nor by Cancel: the source stays, and the settings browser shows it.
  if (TDistantLightPollutionSource* source = fNewSource ? LiveSource() : nullptr) {
    source->fAwaitingItsDialog = false;
    if (TBackgroundLH* handler = TBackgroundLH::sSingleInstance) handler->BroadcastSourcesChanged();
  }
}

void TLightPollutionSourceDialog::RegisterClass() { URegistrar::RegisterClass<TLightPollutionSourceDialog>(class_ID); }

TLightPollutionSourceDialog* TLightPollutionSourceDialog::Open(TDataBrowser* browser,
                                                               TDistantLightPollutionSource* source,
                                                               TDistantLightPollutionSourceItem* row, bool newSource) {
  LWindow* window = LWindow::CreateLWindow(kWindowID, LCommander::sTopCommander);
  // A failed creation and a window of another class both end up as null here; deleting a null
  // window does nothing.
  auto* dialog = dynamic_cast<TLightPollutionSourceDialog*>(window);
  if (dialog == nullptr) {
    delete window;
    // On failure a new row is deleted here, so the caller must not use it after a null result. A
    // row that is already in a browser is left alone.
    if (newSource) delete row;
    return nullptr;
  }
  UReanimator::LinkListenerToControls(dialog, dialog, kWindowID);
  dialog->SetupDialog(browser, source, row, newSource);
  dialog->Show();
  dialog->Select();
  return dialog;
}

void TLightPollutionSourceDialog::FinishCreateSelf() {
  for (PaneIDT id : {kNamePane, kDirectionPane, kIntensityPane})
    if (auto* broadcaster = dynamic_cast<LBroadcaster*>(FindPaneByID(id))) broadcaster->AddListener(this);
  LDialogBox::FinishCreateSelf();
}

void TLightPollutionSourceDialog::SetupDialog(TDataBrowser* browser, TDistantLightPollutionSource* source,
                                              TDistantLightPollutionSourceItem* row, bool newSource) {
  fSourceBrowser = browser;
  fSource = source;
  fRow = row;
  fNewSource = newSource;
  // Without a source the members are still set, but the panes keep what the layout gave them.
  if (source == nullptr) return;
  // LiveSource relies on this mark to recognise a new source, so it must be set before any control
  // message arrives.
  if (newSource) source->fAwaitingItsDialog = true;
  // Showing the values sends nothing back.
  const bool wasListening = IsListening();
  StopListening();
  if (LPane* name = FindPaneByID(kNamePane)) name->SetDescriptor(source->fName);
  if (auto* dial = dynamic_cast<TCircularSlider*>(FindPaneByID(kDirectionPane))) dial->SetRightValue(source->fDirection, true);
  if (auto* slider = dynamic_cast<TNeoSlider*>(FindPaneByID(kIntensityPane))) slider->SetRightValue(source->fIntensity, true);
  // Listening is restored rather than simply switched on, so a dialog that was silent before the
  // call stays silent.
  if (wasListening) StartListening();
}

TDistantLightPollutionSource* TLightPollutionSourceDialog::LiveSource() const {
  TBackgroundLH* handler = TBackgroundLH::sSingleInstance;
  if (handler == nullptr) return fSource;
  // The address is looked up in the handler's list before the source itself is read; the flag test
  // below would otherwise touch a deleted object.
  if (!handler->HasDistantSource(fSource)) return nullptr;
  // A replaced list may have put another source at this address; a new one is known by its flag.
  if (fNewSource && !fSource->fAwaitingItsDialog) return nullptr;
  return fSource;
}

void TLightPollutionSourceDialog::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  switch (message->GetMessage()) {
    case kIntensityPane:
      if (auto* slider = dynamic_cast<TNeoSlider*>(FindPaneByID(kIntensityPane))) {
        if (TDistantLightPollutionSource* source = LiveSource()) source->fIntensity = slider->GetRightValue();
        // The source changes on every message, but the scenes are redrawn only during a drag. A
        // value that arrives without tracking shows up at the next redraw.
        if (slider->IsTracking()) RefreshAll();
      }
      return;
    case kDirectionPane:
      if (auto* dial = dynamic_cast<TCircularSlider*>(FindPaneByID(kDirectionPane))) {
        if (TDistantLightPollutionSource* source = LiveSource()) source->fDirection = dial->GetAngle();
        if (dial->IsTracking()) RefreshAll();
      }
      return;
    case kNamePane:
      return;  // taken on OK
    case kOK:
      Confirm();
      return;
    case kCancel:
      Cancel();
      return;
    default:
      LDialogBox::ListenToMessage(message);
  }
}

void TLightPollutionSourceDialog::Confirm() {
  // Fetched once, before the flag is cleared below: for a new source LiveSource would return null
  // after that.
  TDistantLightPollutionSource* source = LiveSource();
  // If the source has gone meanwhile, the row is not inserted; fRow stays set and the destructor
  // deletes it.
  if (fNewSource && fSourceBrowser != nullptr && fRow != nullptr && source != nullptr) {
    fSourceBrowser->InsertItem(fRow, nullptr);
    fRow = nullptr;  // the browser's now
  }
  if (fNewSource && source != nullptr) source->fAwaitingItsDialog = false;
  if (source != nullptr) {
    if (LPane* name = FindPaneByID(kNamePane)) {
      Str255 text;
      name->GetDescriptor(text);
      source->fName = LStr255(text);
    }
    // Dial and slider are read again, so the source ends with the values on show even if an
    // earlier message did not reach it.
    if (auto* dial = dynamic_cast<TCircularSlider*>(FindPaneByID(kDirectionPane))) source->fDirection = dial->GetAngle();
    if (auto* slider = dynamic_cast<TNeoSlider*>(FindPaneByID(kIntensityPane))) source->fIntensity = slider->GetRightValue();
  }
  if (TBackgroundLH* handler = TBackgroundLH::sSingleInstance) handler->BroadcastSourcesChanged();
  TBackgroundDialogServices::Get().RefreshAllScenes();
  DoClose();
}

void TLightPollutionSourceDialog::Cancel() {
  if (fNewSource) {
    TBackgroundLH* handler = TBackgroundLH::sSingleInstance;
    TDistantLightPollutionSource* source = LiveSource();
    // The broadcast goes out only when the handler really removed the source.
    if (handler != nullptr && source != nullptr && handler->RemoveDistantSource(source))
      handler->BroadcastSourcesChanged();
    // Cleared so that the destructor does not go on working with the removed source.
    fSource = nullptr;
    delete fRow;  // never joined the browser
    fRow = nullptr;
    TBackgroundDialogServices::Get().RefreshAllScenes();
  }
  DoClose();
}

void TLightPollutionSourceDialog::RefreshAll() {
  TBackgroundDialogServices::Get().RefreshAllScenes();
  // Other products stop here, after the local redraw.
  if (!TProduct::GetProduct(true)->GetIsADriftmarkProduct()) return;
  TBackgroundLH* handler = TBackgroundLH::sSingleInstance;
  if (handler == nullptr) return;
  // The list lives only until this method returns.
  auto list = std::make_unique<TValueList>(true, 2);
  TDistantLightPollutionSource::WriteList(list.get(), handler->GetDistantSources());
  TBackgroundDialogServices::Get().SendThesePrefsToLumenvault(list.get());
}
