// The continent outlines' settings dialog: the outline colour's swatch.

#include <algorithm>
#include <vector>

#include "document/TDocumentSceneServices.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "layers/guides/TContinentOutlinesOptions.h"
#include "render/LView.h"
#include "render/LWindow.h"
#include "ui/sliders/TColourMessage.h"
#include "ui/sliders/TColourSwatchControl.h"

namespace {

constexpr PaneIDT kOKButton = 900;

}  // namespace

// Each pane is looked up and cast on its own, so a dialog lacking the swatch or the button still
// gets the other one connected.
void TContinentOutlinesOptions::HookupListeners(LView* view) {
  TOptions::HookupListeners(view);
  if (view == nullptr) return;
  if (auto* swatch = dynamic_cast<TColourSwatchControl*>(view->FindPaneByID(kColourPane))) swatch->AddListener(this);
  if (auto* ok = dynamic_cast<LControl*>(view->FindPaneByID(kOKButton))) ok->AddListener(this);
}

void TContinentOutlinesOptions::RefreshControlValues(LView* view) {
  TOptions::RefreshControlValues(view);
  auto* swatch = view != nullptr ? dynamic_cast<TColourSwatchControl*>(view->FindPaneByID(kColourPane)) : nullptr;
  if (swatch == nullptr) return;
  // Listening is suspended while the swatch is set, so a message it sends in response is not taken
  // for a user's edit. The earlier state is restored, so a set that was not listening stays that
  // way.
  const bool wasListening = IsListening();
  StopListening();
  swatch->SetSwatchColor(fOutlineColour);
  if (wasListening) StartListening();
}

void TContinentOutlinesOptions::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  switch (message->GetMessage()) {
    case kColourPane:
      // The colour is taken only from a message that carries one; the scene is redrawn either way.
      if (const auto* colour = dynamic_cast<const TColourMessage*>(message)) fOutlineColour = colour->GetColour();
      break;
    case 13001:
      BroadcastMessage(TMessage(msg_OptionsChanged));
      break;
    default:
      TOptions::ListenToMessage(message);
      // Returns rather than breaking, so messages left to the base class skip the redraw below.
      return;
  }
  RedrawSettingsScene();
}

void TContinentOutlinesOptions::ShowSettingsDialog(TSituation* situation, SInt16 dialogID) {
  // The window list has to be copied before the base call opens the dialog, since comparing
  // against it is how the new window is told from those already open.
  const std::vector<LWindow*> before(LWindow::GetWindowList());
  TOptions::ShowSettingsDialog(situation, dialogID);
  // The dialog made just now edits this set.
  BindNewSettingsDialogs(situation, before);
}
