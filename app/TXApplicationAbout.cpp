// The about box, the messages of its controls, and the commands that show or hide the output
// of a dome's render machines.

#include <memory>

#include "app/TXApplication.h"

#include "app/TDomeSceneSharing.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "scene/TScene.h"
#include "internet/UNetscape.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LControl.h"
#include "framework/LDialogBox.h"
#include "framework/UReanimator.h"
#include "platform/GLContext.h"
#include "render/LWindow.h"
#include "ui/alerts/UModalDialogs.h"

namespace {

constexpr SInt16 kMoreURLItem = 4;
constexpr SInt16 kHideOutputKey = 11;
constexpr SInt16 kShowOutputKey = 12;
constexpr SInt16 kCommandValueItem = 1;
constexpr PaneIDT kCloseButton = 900;

// Replaces the first "@3" of the pane's text by the version, when both are there.
void ShowVersionIn(LWindow* window, PaneIDT id, const LStr255& version) {
  LPane* pane = window->FindPaneByID(id);
  if (pane == nullptr) return;
  Str255 text;
  pane->GetDescriptor(text);
  LStr255 shown(text);
  const UInt8 at = shown.Find("@3", 2);
  if (at == 0) return;
  shown.Replace(at, 2, version.ConstTextPtr(), version.Length());
  pane->SetDescriptor(shown);
}

void HidePane(LWindow* window, PaneIDT id) {
  if (LPane* pane = window->FindPaneByID(id); pane != nullptr) pane->Hide();
}

void CentreOnMainScreen(LWindow* window) {
  GDHandle screen = GetMainDevice();
  if (screen == nullptr || *screen == nullptr) return;
  const Rect& desk = (*screen)->gdRect;
  Rect bounds;
  window->GetContentRect(bounds);
  const SInt16 width = SInt16(bounds.right - bounds.left), height = SInt16(bounds.bottom - bounds.top);
  // A little above the middle, where the eye looks first.
  window->DoSetPosition(Point{SInt16(desk.top + (desk.bottom - desk.top - height) / 3),
                              SInt16(desk.left + (desk.right - desk.left - width) / 2)});
}


}  // namespace

void TXApplication::PrepareAboutBox(LWindow* window, bool asAboutBox) {
  if (window == nullptr) return;
  LStr255 version;
  TProduct::GetProduct(true)->GetPrettyVersionString(version);
  const PaneIDT panes[] = {'1111', '2222', asAboutBox ? PaneIDT('Stat') : PaneIDT('3333')};
  for (PaneIDT id : panes) ShowVersionIn(window, id, version);
  if (!asAboutBox) {
    HidePane(window, msg_AboutBoxMore);
    HidePane(window, kCloseButton);
  }
  CentreOnMainScreen(window);
}

void TXApplication::ShowAboutBox() {
  if (fAboutBox != nullptr) return;
  const SInt16 layout = TProduct::GetProduct(true)->GetAboutBoxID();
  LWindow* window = LWindow::CreateLWindow(layout, this);
  if (window == nullptr) return;
  fAboutBox = dynamic_cast<LDialogBox*>(window);
  UReanimator::LinkListenerToControls(this, window, layout);
  PrepareAboutBox(window, true);
  for (PaneIDT id : {PaneIDT(kCloseButton), PaneIDT(msg_AboutBoxMore), PaneIDT(msg_AboutBoxAway)}) {
    if (auto* control = dynamic_cast<LControl*>(window->FindPaneByID(id)); control != nullptr) control->AddListener(this);
  }
  window->Show();
  window->Select();
}

void TXApplication::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  switch (message->GetMessage()) {
    case kCloseButton:
    case msg_AboutBoxAway:
      CloseAboutBoxLater();
      break;
    case msg_AboutBoxMore:
      OpenURL(LStr255(kApplicationURLStrings, kMoreURLItem));
      break;
    case msg_OpenURLOfControl: {
      // Setting the control back to 0 broadcasts the message again: that one opens nothing.
      auto* control = dynamic_cast<LControl*>(message->GetAssociatedPane());
      if (control == nullptr || fOpeningURLOfControl) break;
      fOpeningURLOfControl = true;
      control->SetValue(0);
      fOpeningURLOfControl = false;
      OpenURL(LStr255(kApplicationURLStrings, SInt16(control->GetUserCon())));
      break;
    }
    case msg_GoLiveWithRenderMachines:
      // The smaller dome controller goes live with its render machine once that machine
      // has reached it.
      if (TProduct::GetProduct(true)->GetIsADriftletProduct())
        if (TCorvantisDoc* document = TCorvantisDoc::GetTopDocument())
          TDomeSceneSharing::SetLiveCommunicationWithLV(document, true);
      break;
    default:
      break;
  }
}

void TXApplication::CloseAboutBoxLater() {
  if (fAboutBox == nullptr) return;
  // The message may come from one of the box's own buttons, still on the call stack: the box
  // goes when the event loop next runs its timers.
  fAboutBox->Hide();
  fClosingAboutBoxes.push_back(fAboutBox);
  fAboutBox = nullptr;
  if (!IsEventLoopTimerInstalled(fAboutBoxCloser)) {
    fAboutBoxCloser = InstallEventLoopTimer(GetMainEventLoop(), 0.0, 0.0, &CloseAboutBoxes, this);
  }
}

void TXApplication::CloseAboutBoxes(EventLoopTimerRef, void* application) {
  auto* self = static_cast<TXApplication*>(application);
  const std::vector<LDialogBox*> boxes = std::move(self->fClosingAboutBoxes);
  self->fClosingAboutBoxes.clear();
  for (LDialogBox* box : boxes) box->DoClose();
}

void TXApplication::OpenURL(LStr255 address) {
  if (gInternetConnection == nullptr || address.Length() == 0) return;
  TProduct::GetProduct(true)->ReplaceStandardArguments(address);
  if (gInternetConnection->EncodeAndOpenURL(address)) return;
  // The page did not open: the user learns so, with the address to open by hand.
  LStr255 explanation("No web browser could be started to show the page @1.");
  explanation.ReplaceArg(1, address);
  UModalDialogs::AskUser(0, 0, LStr255("The web page cannot be opened."), explanation, UModalDialogs::kDefaultText,
                         UModalDialogs::kNoButton, UModalDialogs::kNoButton, nullptr);
}

void TXApplication::ShowLumenvault() {
  TValueList commands(1, 2);
  commands.Set(LStr255(kRenderMachineKeys, kShowOutputKey), LStr255(kRenderMachineValues, kCommandValueItem), false);
  SendCommandsToRenderMachines(commands);
}

void TXApplication::HideLumenvault() {
  TValueList commands(1, 2);
  commands.Set(LStr255(kRenderMachineKeys, kHideOutputKey), LStr255(kRenderMachineValues, kCommandValueItem), false);
  SendCommandsToRenderMachines(commands);
}

void TXApplication::SendCommandsToRenderMachines(TValueList& commands) {
  TScene* active = TScene::GetActiveScene();
  TDomeSceneSharing::SendCommandsViaTCP(active, &commands, false);
}
