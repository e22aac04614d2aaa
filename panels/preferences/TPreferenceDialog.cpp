/*
 * Runs the preferences window from creation to closing: makes the client or server dialog, fits
 * the window to the page shown and keeps its state for the next opening. The page chooser drives
 * the pages: the Next and Previous messages only change its value, and its own message leads
 * through ListenToMessage to SwitchPage. Pages get their values from GetPreferencesValueList,
 * whose list the dialog owns. The destructor stores the page, the kept page's height and the
 * window's place, which the next creation reads back.
 */
#include "panels/preferences/TPreferenceDialog.h"

#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LControl.h"
#include "framework/LDialogBox.h"
#include "framework/LMultiPanelView.h"
#include "framework/UReanimator.h"
#include "panels/preferences/TFactoryDefaultsCompletion.h"
#include "panels/preferences/TPreferencesDialogServices.h"
#include "platform/LException.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"
#include "ui/alerts/UModalDialogs.h"

namespace {

// The factory-defaults question: string list 10030, title 48, message 49, default button 50.
constexpr SInt16 kQuestionStrings = 10030;
constexpr SInt16 kFactoryDefaultsTitle = 48, kFactoryDefaultsMessage = 49, kFactoryDefaultsButton = 50;

// Pages by edition: with the Cobalt feature set the update page is 7 and the kept page 6;
// other editions 6 and 5; Tessary without the feature set keeps no page and opens page 1.
bool HasCobaltFeatures() { return TProduct::GetProduct(1)->HasCobaltFeatures(); }
bool IsPlainTessary() { return !HasCobaltFeatures() && TProduct::GetProduct(1)->GetProductChar() == 'k'; }

// Binds all four sides or none. Null is accepted, so the result of GetCurrentPanel() can be passed
// in unchecked.
void SetBindings(LPane* pane, bool on) {
  if (pane != nullptr) pane->SetFrameBinding(SBooleanRect{on, on, on, on});
}

}  // namespace

TPreferenceDialog* TPreferenceDialog::sClientInstance = nullptr;
TPreferenceDialog* TPreferenceDialog::sServerInstance = nullptr;
SInt16 TPreferenceDialog::sLastMenuItem = 1;
TValueList* TPreferenceDialog::sServerPrefs = nullptr;
bool* TPreferenceDialog::sLumenvaultUsingPlanetShader = nullptr;
bool (*TPreferenceDialog::sIsHeadsUpDisplayPage)(const LView* page) = nullptr;

TPreferenceDialog::TPreferenceDialog(LStream* stream) : LWindow(stream) {}

// The chooser and the pages must be read here, while the window's panes still exist; the LWindow
// destructor runs only after this body.
TPreferenceDialog::~TPreferenceDialog() {
  TPreferencesDialogServices& services = TPreferencesDialogServices::Get();
  SendIdenticalPrefsToLumenvault();
  if (LControl* chooser = GetPageChooser()) sLastMenuItem = SInt16(chooser->GetValue());
  if (!IsPlainTessary()) {
    if (LMultiPanelView* pages = GetPages()) {
      if (LView* kept = pages->GetPanel(GetRememberedPage())) {
        SDimension16 size;
        kept->GetFrameSize(size);
        services.SetRememberedPageHeight(size.height);
      }
    }
  }
  Rect content;
  GetContentRect(content);
  // A reference into the services' own record: the assignments below change it in place, and they
  // come before SavePreferences().
  WindowPosition& place = services.GetDialogPosition();
  place.fRect = QDRect(content.top, content.left, content.bottom, content.right);
  place.fStandard = false;
  place.fSaved = false;
  if (sClientInstance == this) sClientInstance = nullptr;
  else if (sServerInstance == this) sServerInstance = nullptr;
  services.SavePreferences();
  delete fWorkingList;
  fWorkingList = nullptr;
}

LControl* TPreferenceDialog::GetPageChooser() const {
  return dynamic_cast<LControl*>(const_cast<TPreferenceDialog*>(this)->FindPaneByID(kPageChooser));
}

LMultiPanelView* TPreferenceDialog::GetPages() const {
  return dynamic_cast<LMultiPanelView*>(const_cast<TPreferenceDialog*>(this)->FindPaneByID(kPages));
}

// Command 127 reopens the last page. Command 4518 gives 7 with the Cobalt feature set, 1 in plain
// Tessary and 6 elsewhere. Any other command gives 1.
SInt16 TPreferenceDialog::FirstPageForCommand(long command) {
  if (command == kPreferencesCommand) return sLastMenuItem;
  if (command == kPreferencesPageCommand) {
    if (HasCobaltFeatures()) return 7;
    return IsPlainTessary() ? 1 : 6;
  }
  return 1;
}

UInt16 TPreferenceDialog::GetRememberedPage() {
  if (IsPlainTessary()) return 0;
  return HasCobaltFeatures() ? 6 : 5;
}

// An open dialog is returned as it stands, with the command ignored, so its page does not change.
// The static is set only once the window has proved to be of the right class.
TPreferenceDialog* TPreferenceDialog::GetClientInstance(long command) {
  if (sClientInstance != nullptr) return sClientInstance;
  const SInt16 layout = TProduct::GetProduct(1)->GetPrefsDialogID();
  LWindow* made = nullptr;
  try {
    made = LWindow::CreateLWindow(layout, TPreferencesDialogServices::Get().GetApplicationCommander());
  } catch (const LException&) {
    return nullptr;
  }
  auto* dialog = dynamic_cast<TPreferenceDialog*>(made);
  if (dialog == nullptr) {
    // The layout may have produced a window of another class, which nobody else holds; deleting
    // null does nothing.
    delete made;
    return nullptr;
  }
  sClientInstance = dialog;
  UReanimator::LinkListenerToControls(dialog, dialog, layout);
  if (LControl* chooser = dialog->GetPageChooser()) chooser->SetValue(FirstPageForCommand(command));
  const WindowPosition& place = TPreferencesDialogServices::Get().GetDialogPosition();
  if (!place.IsEmpty()) dialog->DoSetPosition(Point{place.fRect.top, place.fRect.left});
  return dialog;
}

TPreferenceDialog* TPreferenceDialog::OpenServerInstance() {
  const SInt16 layout = TProduct::GetProduct(1)->GetProductChar() == 'o' ? kDriftdaisServerLayout : kServerLayout;
  LWindow* made = nullptr;
  try {
    made = LWindow::CreateLWindow(layout, TPreferencesDialogServices::Get().GetApplicationCommander());
  } catch (const LException&) {
    made = nullptr;
  }
  sServerInstance = dynamic_cast<TPreferenceDialog*>(made);
  if (sServerInstance == nullptr) {
    delete made;
    return nullptr;
  }
  TPreferenceDialog* dialog = sServerInstance;
  UReanimator::LinkListenerToControls(dialog, dialog, layout);
  if (LControl* chooser = dialog->GetPageChooser()) chooser->SetValue(1);
  const WindowPosition& place = TPreferencesDialogServices::Get().GetDialogPosition();
  if (!place.IsEmpty()) dialog->DoSetPosition(Point{place.fRect.top, place.fRect.left});
  dialog->Show();
  dialog->Select();
  return dialog;
}

void TPreferenceDialog::FinishCreateSelf() {
  // The controls draw into the dialogs' face.
  LDialogBox::PutPanesOnAFace(this);
  LWindow::FinishCreateSelf();
  if (LControl* chooser = GetPageChooser()) {
    // The listener is added before the value is set, so a message sent by that change already
    // reaches ListenToMessage.
    chooser->AddListener(this);
    chooser->SetValue(2);
  }
  LMultiPanelView* pages = GetPages();
  if (pages == nullptr) return;
  pages->CreateAllPanels();
  // The kept page takes its remembered height; a height never stored leaves it as laid out.
  const SInt16 height = TPreferencesDialogServices::Get().GetRememberedPageHeight();
  if (IsPlainTessary() || height <= 0) return;
  if (LView* kept = pages->GetPanel(GetRememberedPage())) {
    SDimension16 size;
    kept->GetFrameSize(size);
    // The bindings are on only for this resize; in SwitchPage the heads-up display's page alone
    // keeps them.
    SetBindings(kept, true);
    kept->ResizeFrameTo(size.width, height, false);
    SetBindings(kept, false);
    // The kept page may be the one shown: the window follows it.
    if (kept == pages->GetCurrentPanel()) ResizeWindowTo(size.width, SInt16(height + kChooserStripHeight));
  }
}

TValueList* TPreferenceDialog::GetPreferencesValueList() {
  if (fWorkingList == nullptr) {
    // The layout's user constant decides, not sServerInstance: pages ask for the list while the
    // window is still being made, before OpenServerInstance has set that static.
    if (IsServerDialog()) {
      fWorkingList = sServerPrefs;
      // Ownership passes to the dialog, whose destructor deletes the list. With the static empty
      // again, ReceivePrefsFromLumenvault can hold a new copy.
      sServerPrefs = nullptr;
    } else {
      fWorkingList = new TValueList(1, 2);
      TPreferencesDialogServices::Get().WritePrefsToValueList(*fWorkingList);
    }
  }
  if (fWorkingList == nullptr) return nullptr;
  fWorkingList->fRecording = false;
  return fWorkingList;
}

void TPreferenceDialog::AttemptClose() {
  if (TScene* scene = TScene::GetActiveScene()) LCommander::SwitchTarget(scene);
  LWindow::AttemptClose();
}

bool TPreferenceDialog::HandleKeyPress(const EventRecord& keyEvent) {
  // Escape closes the window, as it closes the program's dialogs; a sheet on it keeps it.
  const UInt8 character = UInt8(keyEvent.message & 0xFF);
  // With the command key down or a sheet open, Escape goes on to LWindow like any other key.
  if (character == 27 && (keyEvent.modifiers & cmdKey) == 0 && !HasSheet()) {
    AttemptClose();
    return true;
  }
  return LWindow::HandleKeyPress(keyEvent);
}

void TPreferenceDialog::CheckQuitStatusForWindow() {
  if (!HasSheet()) DoClose();
}

void TPreferenceDialog::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  LControl* chooser = GetPageChooser();
  switch (message->GetMessage()) {
    case kPageChooser:
      // Without a chooser pane, the value carried by the message names the page.
      SwitchPage(chooser != nullptr ? chooser->GetValue() : SInt32(message->GetValue()));
      break;
    case msg_NextPage:
      if (chooser != nullptr) {
        const SInt32 value = chooser->GetValue();
        // Steps round at both ends: with a maximum of 8, Next goes from 8 to 1 and Previous from 1
        // to 8. Only the chooser changes here; the page follows from the chooser's own message.
        chooser->SetValue(value >= chooser->GetMaxValue() ? 1 : value + 1);
      }
      break;
    case msg_PreviousPage:
      if (chooser != nullptr) {
        const SInt32 value = chooser->GetValue();
        chooser->SetValue(value <= 1 ? chooser->GetMaxValue() : value - 1);
      }
      break;
    case msg_FactoryDefaults:
      AskFactoryDefaults();
      break;
    default:
      break;
  }
}

// A page outside 1 to the panel count is refused before anything is hidden or resized. Otherwise
// the pages stay hidden until the window has its new size, then show again.
void TPreferenceDialog::SwitchPage(SInt32 page) {
  LMultiPanelView* pages = GetPages();
  if (pages == nullptr || page < 1 || page > pages->GetPanelCount()) return;
  // Takes back the bindings a heads-up display page was given below, so that it does not stretch
  // with the window when the next page resizes it.
  SetBindings(pages->GetCurrentPanel(), false);
  pages->Hide();
  // The empty window shows while the page changes.
  DrawAll();
  // Pushes the drawing out of the port's buffer, so the empty window reaches the screen before the
  // switch starts.
  gGDI.QDFlushPortBuffer(GetMacPort(), nullptr);
  pages->SwitchToPanel(UInt16(page), false);
  LView* shown = pages->GetCurrentPanel();
  if (shown != nullptr) {
    SDimension16 size;
    shown->GetFrameSize(size);
    // The minimum height changes before the resize: leaving the heads-up display's page, its
    // minimum of 390 would otherwise hold a shorter page's window taller than the page.
    Rect limits;
    // The current limits are read first because only the minimum height, kept in top, is to
    // change; the other three go back as they were.
    GetMinMaxSize(limits);
    const bool headsUp = sIsHeadsUpDisplayPage != nullptr && sIsHeadsUpDisplayPage(shown);
    limits.top = headsUp ? kHeadsUpDisplayMinimumHeight : kMinimumHeight;
    SetMinMaxSize(limits);
    // A page 200 pixels high gives a window of 250, which the limit of 390 would have prevented.
    ResizeWindowTo(size.width, SInt16(size.height + kChooserStripHeight));
    if (headsUp) {
      SetAttribute(windAttr_Resizable);
      // Bound only after the resize above, so that the page keeps its own size then and follows
      // the window only when it is resized later.
      SetBindings(shown, true);
    } else {
      ClearAttribute(windAttr_Resizable);
    }
  }
  pages->Show();
}

// Returns without waiting for the answer, which goes to the completion object. While the sheet is
// up, HasSheet() keeps Escape and quitting from closing the window.
void TPreferenceDialog::AskFactoryDefaults() {
  UModalDialogs::AskUserSheet(kQuestionStrings, LStr255(kQuestionStrings, kFactoryDefaultsTitle),
                              LStr255(kQuestionStrings, kFactoryDefaultsMessage), kFactoryDefaultsButton,
                              UModalDialogs::kDefaultText, UModalDialogs::kNoButton,
                              new TFactoryDefaultsCompletion(this), this);
}
