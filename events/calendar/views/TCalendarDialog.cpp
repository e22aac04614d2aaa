/*
 * Makes a calendar event from a document's state and lets the user complete it before it is kept.
 * AddEventToList builds the window, gives it the event and calls RedoContent to fill the popup and
 * fields. OK runs SaveContent, which copies the edited fields back, hands the event to the chosen
 * calendar and tells the watchers; Cancel closes the window with nothing added. The menu-table and
 * clipboard helpers are independent of the dialog.
 */
#include "events/calendar/views/TCalendarDialog.h"

#include <algorithm>
#include <vector>

#include "events/calendar/TCalendarEvent.h"
#include "events/calendar/TCalendarList.h"
#include "events/calendar/TCalendarManager.h"
#include "events/calendar/TCalendarWatcher.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/UPasteboard.h"
#include "framework/LControl.h"
#include "framework/LEditText.h"
#include "framework/LPopupButton.h"
#include "framework/LTextEditView.h"
#include "framework/UReanimator.h"
#include "platform/EventLoop.h"
#include "platform/LException.h"
#include "render/LWindow.h"
#include "ui/text/TEditFrameAttachment.h"

namespace {

constexpr SInt16 kCalendarStrings = 10223, kDefaultCalendarNameItem = 1;
constexpr PaneIDT kCalendarPane = 'Cldr', kNamePane = 'Name', kDescriptionPane = 'Desc', kCommandPane = 'CvfC',
                  kURLPane = 'UrlF';

// Popup item n stands for element n - 1 of this vector, so RedoCalendarMenu and SaveCalendarMenu
// must both take it from here, in the same order. It is empty while the manager is not
// initialized.
std::vector<TCalendarList*> UserCalendars() {
  std::vector<TCalendarList*> out;
  if (!TCalendarManager::IsInitialized()) return out;
  for (TCalendarList* list : TCalendarManager::GetCalendars())
    if (list != nullptr && list->fUserCalendar) out.push_back(list);
  return out;
}

void ShowText(LTextEditView* view, const TCVString& text, SInt32 limit) {
  if (view == nullptr) return;
  view->SetTextPtr(text.GetTextPtr(), std::min<SInt32>(SInt32(text.GetLength()), limit));
}

void ReadText(LTextEditView* view, TCVString& out) {
  if (view == nullptr) return;
  SInt32 length = 0;
  const char* text = view->GetTextPtr(&length);
  // A negative length is raised to 0 before the cast; UInt32(-1) would ask for 4294967295 bytes.
  out.Assign(text, UInt32(std::max<SInt32>(length, 0)));
}

}  // namespace

// ---------------------------------------------------------------- menus and clipboard

SInt32 UMenus::TranslateToMenuItem(const tMenuItems* table, SInt32 value) {
  if (table == nullptr) return 0;
  // Only the entry 999 ends an unsuccessful walk, so a table without it would be read past its
  // end.
  for (; table->menuItem != 999; ++table)
    if (table->value == value) return table->menuItem;
  return 0;
}

SInt32 UMenus::TranslateFromMenuItem(const tMenuItems* table, SInt32 menuItem) {
  if (table == nullptr) return 0;
  for (; table->menuItem != 999; ++table)
    if (table->menuItem == menuItem) return table->value;
  return 0;
}

UInt32 UClipboard::FlavourOfType(SInt32 type) {
  switch (type) {
    case 1: return 'TEXT';
    case 2: return 'R*ch';
    case 3: return 'PICT';
    case 4: return 'BMP ';
    case 5: return 'TIFF';
    default: return 0;
  }
}

bool UClipboard::PasteToClipboard(SInt32 type, const void* data, SInt32 length) {
  return UPasteboard::SetData(FlavourOfType(type), data, length, true) == noErr;
}

// ---------------------------------------------------------------- the dialog

TCalendarDialog::TCalendarDialog(LStream* stream) : LDialogBox(stream) {}

// Frees an event that was never added; after SaveContent has handed it over the pointer is null
// and the delete does nothing.
TCalendarDialog::~TCalendarDialog() { delete fEvent; }

TCalendarDialog* TCalendarDialog::AddEventToList(TValueList* state, LWindow* window) {
  return AddEventToList(state, window, GetCurrentKeyModifiers());
}

TCalendarDialog* TCalendarDialog::AddEventToList(TValueList* state, LWindow* window, UInt16 modifiers) {
  const ResIDT layout = (modifiers & shiftKey) != 0 ? kShiftLayout : kLayout;
  LWindow* made = nullptr;
  try {
    made = UReanimator::CreateWindow(layout, LCommander::sTopCommander);
  } catch (const LException&) {
    return nullptr;
  }
  auto* dialog = dynamic_cast<TCalendarDialog*>(made);
  // Covers a layout whose window is of another class: that window is deleted, not leaked, and the
  // caller gets null.
  if (dialog == nullptr) {
    delete made;
    return nullptr;
  }
  dialog->fLayoutID = layout;
  UReanimator::LinkListenerToControls(dialog, dialog, layout);
  if (window != nullptr) dialog->SetSheetParent(window);
  dialog->fParentWindow = window;
  // The event must exist before RedoContent, which returns at once without one and would leave the
  // fields unfilled.
  dialog->fEvent = new TCalendarEvent(state);
  dialog->RedoContent();
  dialog->Show();
  return dialog;
}

void TCalendarDialog::FinishCreateSelf() {
  LDialogBox::FinishCreateSelf();
  // A pane that is missing or of another class leaves its pointer null; the methods below test
  // each field before use.
  fCalendarPopup = dynamic_cast<LPopupButton*>(FindPaneByID(kCalendarPane));
  fNameField = dynamic_cast<LEditText*>(FindPaneByID(kNamePane));
  fDescriptionField = dynamic_cast<LTextEditView*>(FindPaneByID(kDescriptionPane));
  fCommandField = dynamic_cast<LTextEditView*>(FindPaneByID(kCommandPane));
  fURLField = dynamic_cast<LTextEditView*>(FindPaneByID(kURLPane));
  for (PaneIDT id : {PaneIDT('Frm1'), PaneIDT('Frm2'), PaneIDT('Frm3')})
    if (LPane* frame = FindPaneByID(id)) frame->AddAttachment(new TEditFrameAttachment, true);
}

void TCalendarDialog::RedoCalendarMenu() {
  if (fCalendarPopup == nullptr) return;
  fCalendarPopup->DeleteAllMenuItems();
  std::vector<TCalendarList*> lists = UserCalendars();
  if (lists.empty()) {
    auto* list = new TCalendarList(true);
    list->fName = TCVString(kCalendarStrings, kDefaultCalendarNameItem);
    if (TCalendarManager::IsInitialized()) {
      TCalendarManager::AddCalendar(list);
      lists.push_back(list);
    } else {
      // Nowhere to keep it: the popup shows its name, and OK has no calendar to add to.
      LStr255 name;
      list->fName.Get(name);
      fCalendarPopup->AppendMenu(name);
      fCalendarPopup->SetMaxValue(1);
      fCalendarPopup->SetValue(1);
      delete list;
      return;
    }
  }
  for (TCalendarList* list : lists) {
    LStr255 name;
    list->fName.Get(name);
    fCalendarPopup->AppendMenu(name);
  }
  fCalendarPopup->SetMaxValue(SInt32(lists.size()));
  fCalendarPopup->SetValue(1);
}

TCalendarList* TCalendarDialog::SaveCalendarMenu() const {
  if (fCalendarPopup == nullptr || fCalendarPopup->GetValue() < 1) return nullptr;
  const std::vector<TCalendarList*> lists = UserCalendars();
  // Popup values start at 1: value 3 picks index 2. The vector is built anew, so the index is
  // checked again in case there are fewer calendars than when the menu was filled.
  const size_t index = size_t(fCalendarPopup->GetValue() - 1);
  return index < lists.size() ? lists[index] : nullptr;
}

void TCalendarDialog::RedoContent() {
  if (fEvent == nullptr) return;
  RedoCalendarMenu();
  if (fNameField != nullptr) {
    LStr255 title;
    fEvent->fSummary.Get(title);
    fNameField->SetDescriptor(title);
  }
  ShowText(fDescriptionField, fEvent->fDescription, SInt32(fEvent->fDescription.GetLength()));
  // Shows at most kCommandShown bytes: of a 40000-byte command, 31000 appear. SaveContent does not
  // read this field back, so the cut does not reach the stored command.
  ShowText(fCommandField, fEvent->fCommand, kCommandShown);
  ShowText(fURLField, fEvent->fURL, SInt32(fEvent->fURL.GetLength()));
}

bool TCalendarDialog::SaveContent() {
  TCalendarList* list = SaveCalendarMenu();
  // Tested before anything is copied, so a failed save leaves the event unchanged and still owned
  // by the dialog.
  if (fEvent == nullptr || list == nullptr) return false;
  if (fNameField != nullptr) {
    fEvent->fSummary.Assign(fNameField->GetText().data(), UInt32(fNameField->GetText().size()));
    fEvent->SetModified();
  }
  if (fDescriptionField != nullptr) {
    ReadText(fDescriptionField, fEvent->fDescription);
    fEvent->SetModified();
  }
  if (fURLField != nullptr) {
    ReadText(fURLField, fEvent->fURL);
    fEvent->SetModified();
  }
  TCalendarEvent* event = fEvent;
  // Ownership passes to the calendar here. Clearing fEvent keeps the destructor from deleting an
  // event the list now holds, and the watchers are told only once it is in the list.
  fEvent = nullptr;
  list->AddEvent(event);
  TCalendarManager::UpdateWatchers(TCalendarWatcher::kEventAdded, event, list);
  return true;
}

void TCalendarDialog::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  switch (message->GetMessage()) {
    case msg_OK:
      SaveContent();
      Hide();
      DoClose();
      return;
    case msg_Cancel:
      Hide();
      DoClose();
      return;
    default:
      LDialogBox::ListenToMessage(message);
  }
}
