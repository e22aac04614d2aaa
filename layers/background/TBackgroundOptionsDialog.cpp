/*
 * Ties one option set to its settings window for as long as both exist. ShowFor lets the base open
 * the window, finds it among the window list and binds the set to it; Bind hooks up the controls,
 * fills them and then records the settings. The controls change the set as they are used, so OK
 * merely closes while Cancel reads the record back. Either side may go first: the window drops its
 * pointer when the set dies, and its destructor clears the set's browser pointer.
 */
#include "layers/background/TBackgroundOptionsDialog.h"

#include <algorithm>
#include <vector>

#include "document/TOptions.h"
#include "foundation/system/LBroadcaster.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/URegistrar.h"
#include "layers/background/TBackgroundDialogServices.h"
#include "layers/background/TBackgroundLH.h"
#include "layers/background/TBackgroundOptions.h"

namespace {
constexpr SInt32 kOK = 900, kCancel = 901;
}  // namespace

TBackgroundOptionsDialog::TBackgroundOptionsDialog(LStream* stream) : TOptionsDialog(stream) {}

TBackgroundOptionsDialog::~TBackgroundOptionsDialog() {
  // If the set has died already, fOptions is null and the cast gives null, so nothing is touched.
  if (auto* background = dynamic_cast<TBackgroundOptions*>(fOptions)) background->SetSourceBrowser(nullptr);
}

void TBackgroundOptionsDialog::RegisterClass() { URegistrar::RegisterClass<TBackgroundOptionsDialog>(class_ID); }

TBackgroundOptionsDialog* TBackgroundOptionsDialog::ShowFor(TOptions* options, TSituation* situation,
                                                            SInt16 dialogID) {
  if (options == nullptr) return nullptr;
  // The base call hands back no window, so the new one is recognised by its absence from this
  // earlier list; a dialog already open for another set is thereby left alone.
  const std::vector<LWindow*> before(LWindow::GetWindowList());
  // The qualified name is essential: TBackgroundOptions overrides this method to call ShowFor, and
  // a virtual call would recurse without end.
  options->TOptions::ShowSettingsDialog(situation, dialogID);
  for (LWindow* window : LWindow::GetWindowList()) {
    auto* dialog = dynamic_cast<TBackgroundOptionsDialog*>(window);
    if (dialog == nullptr || std::find(before.begin(), before.end(), window) != before.end()) continue;
    dialog->Bind(options);
    return dialog;
  }
  return nullptr;
}

void TBackgroundOptionsDialog::Bind(TOptions* options) {
  fOptions = options;
  if (options == nullptr) return;
  // The set may go first (its document closed while the dialog is up): the dialog hears it.
  options->AddListener(this);
  // The town list may be replaced while the dialog is up (factory settings, preferences read).
  if (TBackgroundLH* handler = TBackgroundLH::sSingleInstance) handler->AddListener(this);
  options->HookupListeners(this);
  options->RefreshControlValues(this);
  // After the refresh, which may give a set without a sound the pop-up's first.
  fBefore = std::make_unique<TValueList>(true, 1);
  options->WriteToValueList(fBefore.get());
}

void TBackgroundOptionsDialog::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  switch (message->GetMessage()) {
    case msg_BroadcasterDied:
      // Compared as LBroadcaster pointers, since a base part may lie at another address than the
      // object. The death of another broadcaster leaves the binding alone.
      if (const auto* died = dynamic_cast<const TBraodcasterMessage*>(message);
          died != nullptr && fOptions != nullptr && died->GetBroadcaster() == static_cast<LBroadcaster*>(fOptions))
        fOptions = nullptr;
      return;
    case msg_OptionsChanged:
      return;  // the bound set's own news; its controls show it already
    case TBackgroundLH::kSourcesChangedMessage:
      if (auto* background = dynamic_cast<TBackgroundOptions*>(fOptions)) background->RebuildSourceRows();
      return;
    case kOK:
      DoClose();
      return;
    case kCancel:
      // Restores what WriteToValueList stores; the list of distant sources belongs to the handler
      // and is not in the record. With the set gone, the window just closes.
      if (fOptions != nullptr && fBefore != nullptr) {
        fOptions->ReadFromValueList(fBefore.get());
        fOptions->BroadcastOptionsChanged();
        TBackgroundDialogServices::Get().RefreshAllScenes();
      }
      DoClose();
      return;
    default:
      TOptionsDialog::ListenToMessage(message);
  }
}
