/*
 * Runs three dialogs: one edits a calendar event, one edits a calendar's properties, and one makes
 * a calendar from typed text, a file or a web address. A static create function builds the window
 * from a layout, FinishCreateSelf finds the panes by ID, RedoContent fills the controls and
 * SaveContent reads them back when OK reaches ListenToMessage. Results go to TCalendarManager. A
 * new event, or the list of the new-calendar dialog, belongs to its dialog until OK hands it over.
 * A download can outlast its dialog, so the two are joined by a heap ticket that the completion
 * callback frees.
 */
#include "events/calendar/views/TCalendarEventDialogs.h"

#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#include "document/TSituation.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "events/calendar/TCalendarEvent.h"
#include "events/calendar/TCalendarList.h"
#include "events/calendar/TCalendarManager.h"
#include "events/calendar/views/TCalendarController.h"
#include "events/calendar/views/TCalendarDialog.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFileDialog.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/UPasteboard.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LCheckBox.h"
#include "framework/LEditText.h"
#include "framework/LPopupButton.h"
#include "framework/LPushButton.h"
#include "framework/LStaticText.h"
#include "framework/LTextEditView.h"
#include "framework/UReanimator.h"
#include "internet/UNetscape.h"
#include "location/TLocation.h"
#include "panels/date_entry/TEditDateView.h"
#include "platform/EventLoop.h"
#include "platform/LException.h"
#include "platform/TextUtils.h"
#include "render/LWindow.h"
#include "ui/text/TEditFrameAttachment.h"

namespace fs = std::filesystem;

namespace {

constexpr SInt16 kCalendarStrings = 10223, kNewEmptyItem = 26, kFromFileItem = 27, kFromAddressItem = 28;
constexpr SInt16 kMessages = 10222, kDownloadingItem = 12, kServerAnsweredItem = 13, kNoExchangeItem = 14,
                 kOnlyWebItem = 15, kNoCalendarItem = 16, kUnreadableItem = 17, kNoAnswerItem = 19;

// The event dialog's category pop-up: menu item and category.
const UMenus::tMenuItems kEventMenus[] = {
    {1, 0, 0},   {3, 3, 0},   {4, 1, 0},   {5, 2, 0},   {7, 4, 0},   {8, 5, 0},   {9, 6, 0},   {10, 7, 0},
    {19, -1, 0}, {12, -1, 0}, {13, -1, 0}, {14, -1, 0}, {15, -1, 0}, {16, -1, 0}, {17, -1, 0}, {999, 999, 0}};
// The new-calendar dialog's source pop-up: the editions with the advanced set offer an empty
// calendar first; the others a file and an address.
const UMenus::tMenuItems kNewCalendarMenusCobalt[] = {{1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {999, 999, 0}};
// Item 1 stands for 2 here but for 1 in the longer table, so a raw pop-up value has a meaning only
// together with fCobaltMenu, which picks the table.
const UMenus::tMenuItems kNewCalendarMenusAmberline[] = {{1, 2, 0}, {2, 3, 0}, {999, 999, 0}};

// Gives null when the view is null, the pane is absent or it has another type. A layout may
// therefore leave panes out, and code that uses a found pane has to test it first.
template <class T>
T* Find(LView* view, PaneIDT id) {
  return view != nullptr ? dynamic_cast<T*>(view->FindPaneByID(id)) : nullptr;
}

// A frame pane the layout lacks is passed over, so no attachment is made for it.
void AttachFrame(LView* view, PaneIDT id) {
  if (LPane* frame = view != nullptr ? view->FindPaneByID(id) : nullptr)
    frame->AddAttachment(new TEditFrameAttachment, true);
}

// The limit is in bytes. Callers that want the whole text pass its full length; the event's
// command passes kCommandShown and so may be shown cut.
void ShowText(LTextEditView* view, const TCVString& text, SInt32 limit) {
  if (view != nullptr) view->SetTextPtr(text.GetTextPtr(), std::min<SInt32>(SInt32(text.GetLength()), limit));
}

// Without a view the output keeps its old value, while a view with no text empties it. SaveContent
// relies on this: a property with no control in the layout keeps what RedoContent loaded.
void ReadText(LTextEditView* view, TCVString& out) {
  if (view == nullptr) return;
  SInt32 length = 0;
  const char* text = view->GetTextPtr(&length);
  out.Assign(text != nullptr ? text : "", UInt32(std::max<SInt32>(length, 0)));
}

// At most the first 255 bytes are put in the field.
void ShowField(LEditText* field, const TCVString& text) {
  if (field == nullptr) return;
  field->SetText(std::string(text.GetTextPtr(), std::min<UInt32>(text.GetLength(), 255)));
}

// As in ReadText, a missing field leaves the output as it was.
void ReadField(LEditText* field, TCVString& out) {
  if (field != nullptr) out.Assign(field->GetText().data(), UInt32(field->GetText().size()));
}

// Enabling and showing are set separately, and null is accepted, so optional panes can be passed
// without a test.
void Able(LPane* pane, bool enable, bool show) {
  if (pane == nullptr) return;
  if (enable) pane->Enable();
  else pane->Disable();
  if (show) pane->Show();
  else pane->Hide();
}

// The location belongs to the front document's situation and is looked up afresh on each call,
// since the front document can change while a dialog is open. Null when a link in that chain is
// missing.
TLocation* TopLocation() {
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  TSituation* situation = document != nullptr ? document->GetSituation() : nullptr;
  return situation != nullptr ? situation->GetLocation() : nullptr;
}

// Turns an event's universal time into the time shown in the dialog: at a place two hours ahead,
// 18:00 is shown as 20:00. Without a location the date comes back unchanged.
// TEventDialog::SaveContent does the reverse.
SLongDateRec LocalOf(const SLongDateRec& date) {
  SLongDateRec local(date);
  if (TLocation* location = TopLocation()) {
    double jd = date.GetJulianDate();
    location->AdjustTimeToLocal(jd);
    local.SetJulianDate(jd);
  }
  return local;
}

// Turns a framework exception into null, so the create functions have one failure case to handle:
// no window of the wanted type.
LWindow* MakeWindow(ResIDT layout) {
  try {
    return UReanimator::CreateWindow(layout, LCommander::sTopCommander);
  } catch (const LException&) {
    return nullptr;
  }
}

// The string list is in Mac Roman. Messages are put together in UTF-8, so that paths and addresses
// can be inserted, and ShowMessage converts the result back for the pane.
std::string Text(SInt16 item) {
  const LStr255 text(kMessages, item);
  return MacRomanToUTF8(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
}

// Replaces the first "@1", whose two characters are the 2 in the call: "Cannot read @1" with
// "club.ics" would give "Cannot read club.ics". A text without the mark is returned unchanged and
// the argument is dropped.
std::string WithArgument(SInt16 item, const std::string& argument) {
  std::string text = Text(item);
  const std::size_t at = text.find("@1");
  if (at != std::string::npos) text.replace(at, 2, argument);
  return text;
}

// The name the dialog also returns is not used; ImportFile works out the calendar's name from the
// file itself.
bool DefaultChooseFile(LFile& file) {
  TFileDialog dialog;
  LStr255 name;
  return dialog.GetFileToOpen(file, name);
}

// A file's whole bytes; false when it cannot be read.
bool ReadWhole(const std::string& path, std::string& out) {
  // Binary mode keeps line ends and all other bytes as they are in the file. An empty file counts
  // as read and gives an empty text.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Numbers the calendar's name ("Club 2", "Club 3" ...) until its file name is no other
// calendar's.
void MakeFileNameUnique(TCalendarList* list) {
  // Letter case is ignored, because on many file systems names that differ only in case are the
  // same file. The list itself is skipped, so it cannot clash with its own name.
  auto taken = [&](const TCVString& fileName) {
    for (TCalendarList* other : TCalendarManager::GetCalendars()) {
      if (other == list) continue;
      TCVString name;
      other->GetFileName(name);
      if (name.GetLength() == fileName.GetLength() &&
          strncasecmp(name.GetTextPtr(), fileName.GetTextPtr(), name.GetLength()) == 0)
        return true;
    }
    return false;
  };
  // The first name is kept aside so that each try starts from it: "Club" becomes "Club 2", then
  // "Club 3", not "Club 2 3".
  const TCVString base = list->fName;
  TCVString fileName;
  list->GetFileName(fileName);
  // The file name is derived from fName, so it is the calendar's visible name that changes, and
  // the file name is asked for again after each try. The bound of 1000 makes the loop end.
  for (int number = 2; taken(fileName) && number < 1000; ++number) {
    const std::string numbered = std::string(base.GetTextPtr(), base.GetLength()) + " " + std::to_string(number);
    list->fName.Assign(numbered.data(), UInt32(numbered.size()));
    list->GetFileName(fileName);
  }
}

// Both marks must occur, in capitals, so a text cut off before its end mark does not count. The
// answer decides only whether a message is shown; the callers keep the calendar either way.
bool HoldsCalendar(const std::string& text) {
  return text.find("BEGIN:VCALENDAR") != std::string::npos && text.find("END:VCALENDAR") != std::string::npos;
}

}  // namespace

// ================================================================ the event dialog

TEventDialog::TEventDialog(LStream* stream) : LDialogBox(stream) {}

// Matters when the window goes without OK or Cancel, since both of those clear the pointer and the
// flag first. An event opened for editing is not the dialog's to delete.
TEventDialog::~TEventDialog() {
  if (fIsNewEvent) delete fEvent;
}

// Builds and links the window but neither fills nor shows it: the caller must set fEvent and
// fIsNewEvent before RedoContent. A window of another type is deleted here, and deleting null does
// nothing.
TEventDialog* TEventDialog::Make(ResIDT layout, TCalendarList* list, TCalendarController* controller,
                                 LWindow* window) {
  LWindow* made = MakeWindow(layout);
  auto* dialog = dynamic_cast<TEventDialog*>(made);
  if (dialog == nullptr) {
    delete made;
    return nullptr;
  }
  UReanimator::LinkListenerToControls(dialog, dialog, layout);
  if (window != nullptr) dialog->SetSheetParent(window);
  dialog->fWindow = window;
  dialog->fList = list;
  dialog->fController = controller;
  return dialog;
}

// The event is borrowed, and fIsNewEvent stays false so that no path in the dialog deletes it.
// Holding Shift picks the other layout.
TEventDialog* TEventDialog::CreateEditEventDialog(TCalendarEvent* event, TCalendarList* list,
                                                  TCalendarController* controller, LWindow* window, UInt16 modifiers) {
  if (event == nullptr) return nullptr;
  TEventDialog* dialog =
      Make((modifiers & shiftKey) != 0 ? kShiftLayout : kLayout, list, controller, window);
  if (dialog == nullptr) return nullptr;
  dialog->fEvent = event;
  dialog->fIsNewEvent = false;
  dialog->RedoContent();
  dialog->Show();
  return dialog;
}

TEventDialog* TEventDialog::CreateNewEventDialog(TCalendarList* list, TCalendarController* controller,
                                                 LWindow* window, double julianDate, UInt16 modifiers) {
  TEventDialog* dialog =
      Make((modifiers & shiftKey) != 0 ? kShiftLayout : kLayout, list, controller, window);
  if (dialog == nullptr) return nullptr;
  // Made only once the window exists, so a failed layout leaves no event behind.
  auto* event = new TCalendarEvent;
  // Zero or less means that no date was given, and the event keeps the times it was constructed
  // with. Otherwise start and end are the same moment until the user changes them.
  if (julianDate > 0.0) {
    event->fStart.SetJulianDate(julianDate);
    event->fEnd.SetJulianDate(julianDate);
    event->SetModified();
  }
  dialog->fEvent = event;
  dialog->fIsNewEvent = true;
  dialog->RedoContent();
  dialog->Show();
  return dialog;
}

// Listening is off while the panes are looked up and linked, so nothing they send reaches
// ListenToMessage before the pointers are set.
void TEventDialog::FinishCreateSelf() {
  LDialogBox::FinishCreateSelf();
  StopListening();
  fCategoryPopup = Find<LPopupButton>(this, 'Ctgy');
  fNameField = Find<LEditText>(this, 'Name');
  fLocationField = Find<LEditText>(this, 'Loct');
  fAllDayBox = Find<LCheckBox>(this, 'AllD');
  fStartDateView = Find<TEditDateView>(this, 'StaT');
  fEndDateView = Find<TEditDateView>(this, 'EndT');
  fDescriptionView = Find<LTextEditView>(this, 'Desc');
  fCommandView = Find<LTextEditView>(this, 'CvfC');
  fURLView = Find<LTextEditView>(this, 'UrlF');
  fSaveViewBox = Find<LCheckBox>(this, 'svVW');
  fExecuteButton = Find<LPushButton>(this, 'Exec');
  if (fSaveViewBox != nullptr) fSaveViewBox->AddListener(this);
  if (auto* clip = Find<LControl>(this, 'ClpB')) clip->AddListener(this);
  if (fExecuteButton != nullptr) fExecuteButton->AddListener(this);
  for (PaneIDT id : {PaneIDT('Frm1'), PaneIDT('Frm2'), PaneIDT('Frm3')}) AttachFrame(this, id);
  StartListening();
}

// Loads the dialog's copies from the event and then the controls from the copies. Listening is off
// because setting a control's value can broadcast just as a click does.
void TEventDialog::RedoContent() {
  if (fEvent == nullptr) return;
  StopListening();
  fSummary = fEvent->fSummary;
  fLocation = fEvent->fLocation;
  fStart = fEvent->fStart;
  fEnd = fEvent->fEnd;
  fDescription = fEvent->fDescription;
  fCommand = fEvent->fCommand;
  fURL = fEvent->fURL;
  fAllDay = fEvent->fAllDay;
  fCategory = fEvent->fCategory;
  ShowField(fNameField, fSummary);
  if (fLocationField != nullptr) {
    ShowField(fLocationField, fLocation);
    TLocation* top = TopLocation();
    // An event without a place, with the save-view box on, shows the name of the front document's
    // location in a locked field. Being disabled does not keep the field from being read in
    // SaveContent, so that name becomes the event's location.
    if (fLocation.IsEmpty() && fSaveViewBox != nullptr && fSaveViewBox->GetValue() == 1 && top != nullptr) {
      LStr255 name;
      top->GetLocationName(name, true);
      fLocationField->SetDescriptor(name);
      fLocationField->Disable();
    }
  }
  if (fStartDateView != nullptr) fStartDateView->SetDate(LocalOf(fStart));
  if (fEndDateView != nullptr) fEndDateView->SetDate(LocalOf(fEnd));
  ShowText(fDescriptionView, fDescription, SInt32(fDescription.GetLength()));
  // The one text here that is cut on purpose; SaveContent recognizes the untouched cut and keeps
  // the full command.
  ShowText(fCommandView, fCommand, kCommandShown);
  ShowText(fURLView, fURL, SInt32(fURL.GetLength()));
  if (fAllDayBox != nullptr) fAllDayBox->SetValue(fAllDay ? 1 : 0);
  // Item numbers are not categories: category 1 is item 4 and category 0 is item 1, so the table
  // is needed both ways.
  if (fCategoryPopup != nullptr) fCategoryPopup->SetValue(UMenus::TranslateToMenuItem(kEventMenus, fCategory));
  StartListening();
}

// Gathers the controls into the dialog's copies, then writes all the copies to the event and marks
// it modified. It tells the manager nothing; ListenToMessage does that after OK.
void TEventDialog::SaveContent() {
  if (fEvent == nullptr) return;
  ReadField(fNameField, fSummary);
  ReadField(fLocationField, fLocation);
  if (fAllDayBox != nullptr) fAllDay = fAllDayBox->GetValue() == 1;
  // The fields show local time of the sky's place; the event keeps universal time.
  if (TLocation* location = TopLocation()) {
    // Civil2Julian takes the place's civil time back to universal time: 20:00 shown at a place two
    // hours ahead is stored as 18:00. Without a location the block is skipped and the loaded times
    // stay.
    OstrelDateTimeRec civil;
    if (fStartDateView != nullptr) {
      fStartDateView->GetDate(civil);
      fStart.SetJulianDate(location->Civil2Julian(civil));
    }
    if (fEndDateView != nullptr) {
      fEndDateView->GetDate(civil);
      fEnd.SetJulianDate(location->Civil2Julian(civil));
    }
    // An event never ends before it starts.
    if (fEnd.GetJulianDate() < fStart.GetJulianDate()) fEnd = fStart;
  }
  // Items 12 to 17 and 19 all stand for -1, so the event does not record which of them was chosen.
  if (fCategoryPopup != nullptr) fCategory = UMenus::TranslateFromMenuItem(kEventMenus, fCategoryPopup->GetValue());
  ReadText(fDescriptionView, fDescription);
  ReadText(fURLView, fURL);
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  if (fSaveViewBox == nullptr || fSaveViewBox->GetValue() != 1) {
    // A recorded view too long to show whole is shown cut: left as shown, it stays whole.
    TCVString shown;
    ReadText(fCommandView, shown);
    // True when the stored command is longer than the limit and the view still holds exactly its
    // first kCommandShown bytes. With a limit of 1000 and a command of 1500 bytes, an untouched
    // view keeps all 1500, while one changed letter makes the 1000 shown bytes the new command.
    // The length tests come first so that the comparison stays within both texts.
    const bool cutAsShown = fCommandView != nullptr && fCommand.GetLength() > UInt32(kCommandShown) &&
                            shown.GetLength() == UInt32(kCommandShown) &&
                            std::equal(shown.GetTextPtr(), shown.GetTextPtr() + kCommandShown, fCommand.GetTextPtr());
    if (fCommandView != nullptr && !cutAsShown) fCommand = shown;
  } else if (document != nullptr) {
    // With the box on, the command is recorded from the front document and the command view is not
    // read. With no document open, the previous command stays.
    TValueList state(static_cast<unsigned char>(1), 2L);
    // The flag is on only while the document writes its state into the list.
    state.fRecording = true;
    document->WriteToValueList(&state);
    state.fRecording = false;
    fEvent->SetCVFFromValueList(&state);
    // SetCVFFromValueList writes to the event directly. Without this copy back, the assignments
    // below would put the old command over the recorded one.
    fCommand = fEvent->fCommand;
  }
  fEvent->fSummary = fSummary;
  fEvent->fLocation = fLocation;
  fEvent->fStart = fStart;
  fEvent->fEnd = fEnd;
  fEvent->fDescription = fDescription;
  fEvent->fCommand = fCommand;
  fEvent->fURL = fURL;
  fEvent->fAllDay = fAllDay;
  fEvent->fCategory = fCategory;
  fEvent->SetModified();
}

// Callers return straight after this and touch no member, since closing can destroy the dialog.
void TEventDialog::Close() {
  Hide();
  DoClose();
}

void TEventDialog::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  switch (message->GetMessage()) {
    case msg_OK: {
      SaveContent();
      // The event and the flag are moved to locals and cleared before the manager is called. From
      // then on the destructor has nothing to delete, so an event handed over is not freed with
      // the dialog.
      TCalendarEvent* event = fEvent;
      const bool isNew = fIsNewEvent;
      fEvent = nullptr;
      fIsNewEvent = false;
      if (event != nullptr && isNew) TCalendarManager::AddEvent(event, fList);
      else if (event != nullptr) TCalendarManager::ChangeEvent(event, fList);
      Close();
      return;
    }
    case msg_Cancel:
      // Clearing the pointer and flag afterwards keeps the destructor from deleting the event a
      // second time.
      if (fIsNewEvent) delete fEvent;
      fEvent = nullptr;
      fIsNewEvent = false;
      Close();
      return;
    case 'Exec':
      // Saving first makes the command that runs the one now in the dialog: the edited text or,
      // with the save-view box on, a fresh recording of the front document.
      SaveContent();
      if (fController != nullptr) fController->ExecuteCVFCommand(fCommand);
      return;
    case 'svVW':
      if (fLocationField != nullptr) {
        // Locks or unlocks the field without touching its text.
        if (fSaveViewBox != nullptr && fSaveViewBox->GetValue() == 1) fLocationField->Disable();
        else fLocationField->Enable();
      }
      return;
    case 'ClpB':
      // Takes the command stored in the event, whole, and not the view's text, which may be cut at
      // kCommandShown.
      if (fEvent != nullptr && !fEvent->fCommand.IsEmpty())
        UPasteboard::SetData('TEXT', fEvent->fCommand.GetTextPtr(), long(fEvent->fCommand.GetLength()), true);
      return;
    default:
      LDialogBox::ListenToMessage(message);
  }
}

// ================================================================ the calendar dialog

TEditCalendarDialog::TEditCalendarDialog(LStream* stream) : LDialogBox(stream) {}

// A null list means a new calendar: the controls stay as the layout has them, and OK adds a
// calendar in place of changing one.
TEditCalendarDialog* TEditCalendarDialog::CreateEditCalendarDialog(TCalendarList* list, TCalendarController* controller,
                                                                   LWindow* window, UInt16 modifiers) {
  const ResIDT layout = (modifiers & shiftKey) != 0 ? kShiftLayout : kLayout;
  LWindow* made = MakeWindow(layout);
  auto* dialog = dynamic_cast<TEditCalendarDialog*>(made);
  if (dialog == nullptr) {
    delete made;
    return nullptr;
  }
  UReanimator::LinkListenerToControls(dialog, dialog, layout);
  if (window != nullptr) dialog->SetSheetParent(window);
  dialog->fWindow = window;
  dialog->fList = list;
  dialog->fController = controller;
  dialog->RedoContent();
  dialog->Show();
  return dialog;
}

void TEditCalendarDialog::FinishCreateSelf() {
  LDialogBox::FinishCreateSelf();
  StopListening();
  fNameField = Find<LEditText>(this, 'Name');
  fDescriptionView = Find<LTextEditView>(this, 'Desc');
  fURLField = Find<LEditText>(this, 'UrlF');
  fReloadURLField = Find<LEditText>(this, 'UrlR');
  fUserCalendarBox = Find<LCheckBox>(this, 'UsrC');
  AttachFrame(this, 'Frme');
  StartListening();
}

void TEditCalendarDialog::RedoContent() {
  if (fList == nullptr) return;
  StopListening();
  fName = fList->fName;
  fDescription = fList->fDescription;
  fURL = fList->fURL;
  fReloadURL = fList->fReloadURL;
  fUserCalendar = fList->fUserCalendar;
  ShowField(fNameField, fName);
  ShowText(fDescriptionView, fDescription, SInt32(fDescription.GetLength()));
  ShowField(fURLField, fURL);
  ShowField(fReloadURLField, fReloadURL);
  if (fUserCalendarBox != nullptr) fUserCalendarBox->SetValue(fUserCalendar ? 1 : 0);
  StartListening();
}

// Reads into the dialog's copies only. The calendar itself is written on OK, so Cancel leaves it
// untouched.
void TEditCalendarDialog::SaveContent() {
  ReadField(fNameField, fName);
  ReadText(fDescriptionView, fDescription);
  ReadField(fURLField, fURL);
  ReadField(fReloadURLField, fReloadURL);
  if (fUserCalendarBox != nullptr) fUserCalendar = fUserCalendarBox->GetValue() == 1;
}

void TEditCalendarDialog::Close() {
  Hide();
  DoClose();
}

void TEditCalendarDialog::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const SInt32 number = message->GetMessage();
  switch (number) {
    case msg_OK:
      SaveContent();
      // A new calendar takes just the name and the description; the addresses and the check box
      // have no part in it.
      if (fList == nullptr) {
        TCalendarManager::AddNewCalendar(fName, fDescription);
      } else {
        // Properties are copied only where the layout has their control, so one the user could not
        // see keeps its value.
        if (fNameField != nullptr) fList->fName = fName;
        if (fDescriptionView != nullptr) fList->fDescription = fDescription;
        if (fURLField != nullptr) fList->fURL = fURL;
        if (fReloadURLField != nullptr) fList->fReloadURL = fReloadURL;
        // Marked as changed before ChangeCalendar, so the manager already finds the mark set.
        fList->fChanged = true;
        if (fUserCalendarBox != nullptr) fList->fUserCalendar = fUserCalendar;
        TCalendarManager::ChangeCalendar(fList);
      }
      Close();
      return;
    case msg_Cancel:
    case 104:
      Close();
      return;
    default:
      // A negative number is taken as a command and processed here, provided the dialog has a
      // super commander. Other numbers are dropped; unlike the other two dialogs, this one does
      // not pass them to LDialogBox.
      if (number < 0 && GetSuperCommander() != nullptr) ProcessCommand(CommandT(number), nullptr);
  }
}

// ================================================================ the new-calendar dialog

// The running download's link to its dialog: the dialog clears it when it goes, so that a
// late completion never reaches a freed dialog.
struct TNewCalendarDialog::Ticket {
  // Null once the dialog is gone; the completion tests it before anything else.
  TNewCalendarDialog* dialog = nullptr;
  // The ticket's own copy of the path, because the temporary file must still be removed after the
  // dialog and its fTempPath are gone.
  std::string path;
};

// The button's handler calls the chooser through this pointer, so another function can take the
// place of the file dialog. With null the button does nothing.
bool (*TNewCalendarDialog::sChooseFile)(LFile& file) = &DefaultChooseFile;

TNewCalendarDialog::TNewCalendarDialog(LStream* stream) : LDialogBox(stream) {}

TNewCalendarDialog::~TNewCalendarDialog() {
  // Only the link is cut. The ticket is not deleted, because the pending completion still receives
  // it and frees it.
  if (fTicket != nullptr) fTicket->dialog = nullptr;
  // A list still held here was not accepted with OK; after OK the pointer is null.
  delete fList;
}

TNewCalendarDialog* TNewCalendarDialog::CreateNewCalendarDialog(LWindow* window) {
  LWindow* made = MakeWindow(kLayout);
  auto* dialog = dynamic_cast<TNewCalendarDialog*>(made);
  if (dialog == nullptr) {
    delete made;
    return nullptr;
  }
  UReanimator::LinkListenerToControls(dialog, dialog, kLayout);
  if (window != nullptr) dialog->SetSheetParent(window);
  dialog->fWindow = window;
  dialog->RedoContent();
  dialog->Show();
  return dialog;
}

void TNewCalendarDialog::FinishCreateSelf() {
  LDialogBox::FinishCreateSelf();
  StopListening();
  fSourceContainer = Find<LView>(this, 'Vwer');
  if (fSourceContainer != nullptr) {
    SDimension16 size;
    fSourceContainer->GetFrameSize(size);
    // Builds one source page inside the container, at the container's size, disabled and hidden.
    // The pages lie on top of each other at 0, 0 and ChooseSource shows one of them. A layout that
    // cannot be built gives null, which the later code accepts.
    auto make = [&](ResIDT id) -> LView* {
      LView* view = nullptr;
      try {
        view = UReanimator::CreateView(id, fSourceContainer, this);
      } catch (const LException&) {
        return nullptr;
      }
      if (view == nullptr) return nullptr;
      view->ResizeFrameTo(size.width, size.height, false);
      view->Disable();
      view->Hide();
      view->PlaceInSuperFrameAt(0, 0, false);
      UReanimator::LinkListenerToControls(this, view, id);
      return view;
    };
    // The pages have to be in the window before the searches below, as a pane inside a page can be
    // found only once the page has been added.
    fNewSourceView = make(kNewSource);
    fFileSourceView = make(kFileSource);
    fAddressSourceView = make(kAddressSource);
  }
  fChooseFileButton = Find<LPushButton>(this, 'rtFL');
  if (fChooseFileButton != nullptr) {
    fChooseFileButton->AddListener(this);
    fChooseFileButton->Hide();
  }
  fSourcePopup = Find<LPopupButton>(this, 'Rtrv');
  if (fSourcePopup != nullptr) fSourcePopup->AddListener(this);
  fNameField = Find<LEditText>(this, 'Name');
  fDescriptionView = Find<LTextEditView>(this, 'Desc');
  fAddressField = Find<LEditText>(this, 'fURL');
  fProgressText = Find<LStaticText>(this, 'Prgs');
  fMessage = Find<LStaticText>(this, 'Mssg');
  if (auto* subscribe = Find<LControl>(this, 'rtUR')) subscribe->AddListener(this);
  AttachFrame(this, 'Frm1');
  AttachFrame(this, 'Frm2');
  // Comes after the pages and the file button are set, because it picks the first source through
  // ChooseSource, which shows and hides them.
  if (fSourcePopup != nullptr) RedoCalendarMenu();
  fDownloading = false;
  Able(fProgressText, false, false);
  Able(fMessage, false, false);
  StartListening();
}

// Editions 'p' and 'l' get three entries, the others two. Only 'p' starts on the empty calendar;
// 'l' starts on the file entry, its second item, and the rest on the same entry as their first
// item.
void TNewCalendarDialog::RedoCalendarMenu() {
  if (fSourcePopup == nullptr) return;
  const TProduct* product = TProduct::GetProduct(false);
  const char edition = product != nullptr ? product->GetProductChar() : 0;
  const bool cobalt = edition == 'p', cobaltine = edition == 'l';
  fCobaltMenu = cobalt || cobaltine;
  fSourcePopup->DeleteAllMenuItems();
  if (fCobaltMenu) fSourcePopup->AppendMenu(LStr255(kCalendarStrings, kNewEmptyItem));
  fSourcePopup->AppendMenu(LStr255(kCalendarStrings, kFromFileItem));
  fSourcePopup->AppendMenu(LStr255(kCalendarStrings, kFromAddressItem));
  fSourcePopup->SetMaxValue(fCobaltMenu ? 3 : 2);
  // FinishCreateSelf calls this with listening off, so the state is put back as it was and not
  // simply switched on.
  const bool listening = IsListening();
  StopListening();
  ChooseSource(cobalt ? kSourceNew : kSourceFile);
  if (listening) StartListening();
  RedoListContent(true);
}

// Reads the pop-up through the table that fits the entries RedoCalendarMenu added. Without a
// pop-up the source is an empty calendar.
SInt32 TNewCalendarDialog::GetSource() const {
  if (fSourcePopup == nullptr) return kSourceNew;
  return UMenus::TranslateFromMenuItem(fCobaltMenu ? kNewCalendarMenusCobalt : kNewCalendarMenusAmberline,
                                       fSourcePopup->GetValue());
}

void TNewCalendarDialog::ChooseSource(SInt32 source) {
  // Dims the page being left; the call at the end does the same for the page just chosen. The list
  // itself is not deleted.
  RedoListContent(true);
  if (fSourcePopup != nullptr) {
    const SInt32 item =
        UMenus::TranslateToMenuItem(fCobaltMenu ? kNewCalendarMenusCobalt : kNewCalendarMenusAmberline, source);
    // When the user picked the entry, the pop-up already has this value, and setting it again
    // could send another message. Item 0 means the source is not in the menu.
    if (item != 0 && fSourcePopup->GetValue() != item) fSourcePopup->SetValue(item);
  }
  Able(fNewSourceView, source == kSourceNew, source == kSourceNew);
  Able(fFileSourceView, source == kSourceFile, source == kSourceFile);
  Able(fAddressSourceView, source == kSourceAddress, source == kSourceAddress);
  Able(fChooseFileButton, source == kSourceFile, source == kSourceFile);
  fCurrentSourceView =
      source == kSourceNew ? fNewSourceView : source == kSourceFile ? fFileSourceView : fAddressSourceView;
  RedoListContent(true);
}

// Works on the current page only. When cleared, or with no list, the six panes are dimmed and
// their texts stay; otherwise the name, event count and description are filled in from fList.
void TNewCalendarDialog::RedoListContent(bool clear) {
  LView* view = fCurrentSourceView;
  if (view == nullptr) return;
  const bool shown = !clear && fList != nullptr;
  for (PaneIDT id : {PaneIDT('namT'), PaneIDT('cntT'), PaneIDT('desT'), PaneIDT('namF'), PaneIDT('cntF'),
                     PaneIDT('desF')}) {
    LPane* pane = view->FindPaneByID(id);
    if (pane == nullptr) continue;
    if (shown) pane->Enable();
    else pane->Disable();
  }
  if (!shown) return;
  auto set = [&](PaneIDT id, const LStr255& text) {
    if (auto* field = Find<LStaticText>(view, id)) field->SetDescriptor(text);
  };
  LStr255 name, description;
  fList->fName.Get(name);
  fList->fDescription.Get(description);
  set('namF', name);
  set('cntF', LStr255(std::to_string(fList->CountEvents()).c_str()));
  set('desF', description);
}

void TNewCalendarDialog::RedoContent() {
  if (fList == nullptr) return;
  StopListening();
  ShowField(fNameField, fList->fName);
  ShowText(fDescriptionView, fList->fDescription, SInt32(fList->fDescription.GetLength()));
  StartListening();
}

void TNewCalendarDialog::SaveContent() {
  TCVString name, description, address;
  ReadField(fNameField, name);
  ReadText(fDescriptionView, description);
  ReadField(fAddressField, address);
  // A new calendar is built here from the typed name and description and replaces any list loaded
  // earlier. A list from a file or an address was already built when it arrived; without one there
  // is nothing to save.
  switch (GetSource()) {
    case kSourceNew:
      delete fList;
      fList = new TCalendarList(name, description);
      break;
    case kSourceAddress:
      if (fList != nullptr) {
        fList->fURL = address;
        fList->fChanged = true;
      }
      break;
    default:
      break;
  }
}

// The whole UTF-8 text is kept in fMessageText, while the pane gets at most 255 Mac Roman bytes,
// as the string's length is a single byte. An empty text hides the pane.
void TNewCalendarDialog::ShowMessage(const std::string& text) {
  fMessageText = text;
  if (fMessage == nullptr) return;
  const std::string roman = UTF8ToMacRoman(text);
  fMessage->SetDescriptor(LStr255(roman.data(), UInt8(std::min<std::size_t>(roman.size(), 255))));
  Able(fMessage, !text.empty(), !text.empty());
}

bool TNewCalendarDialog::ImportFile(const LFile& file) {
  ShowMessage("");
  std::string path, text;
  LStr255 pretty;
  // Reading comes before the old list is deleted, so a file that cannot be read leaves an earlier
  // import in place.
  if (!file.GetFileSystemPath(path) || !ReadWhole(path, text)) {
    ShowMessage(WithArgument(kUnreadableItem, fs::path(path).filename().string()));
    return false;
  }
  // The fallback is the file name without its extension: "club.ics" gives "club".
  if (!file.GetPrettyFileName(pretty)) pretty = LStr255(UTF8ToMacRoman(fs::path(path).stem().string()).c_str());
  delete fList;
  // Null while the new list is being built, so if that throws, the destructor does not delete the
  // old one again.
  fList = nullptr;
  TCVString calendarText;
  calendarText.Assign(text.data(), UInt32(text.size()));
  fList = new TCalendarList(calendarText, nullptr, true);
  fList->fName = TCVString(pretty);
  fList->fChanged = true;
  // Anyone's file: one that holds no calendar becomes an empty one, and says so.
  if (!HoldsCalendar(text)) ShowMessage(WithArgument(kNoCalendarItem, fs::path(path).filename().string()));
  RedoContent();
  RedoListContent(false);
  return true;
}

// True means only that a download is running; its result arrives later in FileDownloadComplete.
// False means that none was started, with a message shown unless one was already under way.
bool TNewCalendarDialog::Subscribe() {
  // There is one fTicket and one fTempPath, so a dialog runs one download at a time.
  if (fDownloading) return false;
  ShowMessage("");
  delete fList;
  fList = nullptr;
  RedoListContent(true);
  std::string address = fAddressField != nullptr ? fAddressField->GetText().substr(0, 255) : std::string();
  while (!address.empty() && (address.back() == ' ' || address.back() == '\t')) address.pop_back();
  // An address of blanks alone is already empty here, and the erase then has nothing to remove.
  address.erase(0, address.find_first_not_of(" \t"));
  fAddress.Assign(address.data(), UInt32(address.size()));
  // Only web addresses: a webcal: address is the https one of the same place.
  std::string lower = address.substr(0, 9);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  std::string url = MacRomanToUTF8(address.data(), address.size());
  if (lower.rfind("webcal://", 0) == 0) url = "https://" + url.substr(9);
  else if (lower.rfind("http://", 0) != 0 && lower.rfind("https://", 0) != 0) {
    ShowMessage(Text(kOnlyWebItem));
    return false;
  }
  if (url.find_first_of(" \t\r\n\"<>\\^`{|}") != std::string::npos || url.find("://") + 3 >= url.size()) {
    ShowMessage(Text(kOnlyWebItem));
    return false;
  }
  // A temporary file of this download's own.
  std::error_code error;
  std::string path = (fs::temp_directory_path(error) / "CVSubscribe-XXXXXX").string();
  // Replaces the six X's in place and creates the file, which reserves the name.
  const int descriptor = mkstemp(path.data());
  if (descriptor < 0) {
    ShowMessage(WithArgument(kNoExchangeItem, "no temporary file"));
    return false;
  }
  // The download is given the path, not the descriptor, so only the file is kept.
  close(descriptor);
  if (gInternetConnection == nullptr || gInternetConnection->BackgroundDownLoadBusy()) {
    fs::remove(path, error);
    ShowMessage(WithArgument(kNoExchangeItem, gInternetConnection == nullptr ? "no internet use"
                                                                            : "too many downloads are waiting"));
    return false;
  }
  // From the call below on, the ticket belongs to FileDownloadComplete and must not be deleted
  // here.
  auto* ticket = new Ticket{this, path};
  // A download that cannot start has already called back (which released the ticket and
  // told the user).
  if (!gInternetConnection->URLAsyncDownLoadToFile(url.c_str(), path.c_str(), &FileDownloadComplete, ticket))
    return false;
  // Stored only after a successful start. After a failed one the ticket is already freed, and the
  // destructor would write through a dead pointer.
  fTicket = ticket;
  fTempPath = path;
  fDownloading = true;
  if (fProgressText != nullptr) {
    const std::string text = UTF8ToMacRoman(WithArgument(kDownloadingItem, url));
    fProgressText->SetDescriptor(LStr255(text.data(), UInt8(std::min<std::size_t>(text.size(), 255))));
  }
  Able(fProgressText, true, true);
  return true;
}

void TNewCalendarDialog::FileDownloadComplete(long status, void* data) {
  // Taking ownership at once frees the ticket on every return below.
  std::unique_ptr<Ticket> ticket(static_cast<Ticket*>(data));
  if (ticket == nullptr) return;
  std::error_code error;
  TNewCalendarDialog* dialog = ticket->dialog;
  // The dialog was closed during the download: only the temporary file is left to clear away.
  if (dialog == nullptr) {
    fs::remove(ticket->path, error);
    return;
  }
  // Unlinked first, since the ticket is freed at the end of this function and the dialog lives on.
  dialog->fTicket = nullptr;
  dialog->fDownloading = false;
  Able(dialog->fProgressText, false, false);
  // The queue's failure: the server's answer when it gave one that was no data.
  std::string why;
  if (status != 0) {
    const long answered = gInternetConnection != nullptr ? gInternetConnection->GetLastDownloadHTTPStatus() : 0;
    if (gInternetConnection != nullptr) why = gInternetConnection->GetLastDownloadFailure();
    // Afterwards a positive status is the server's answer, 0 is success and -1 any other failure.
    // A failed download answered with 404 becomes 404 and is reported by number; one with 200 or
    // no answer becomes -1 and is reported by its reason, or by a general text when there is none.
    status = (status == UNetscape::kDownloadFailed && answered >= 300) ? answered : -1;
  }
  std::string text;
  // The file is read before it is removed, and not opened at all after a failed download.
  const bool read = status == 0 && ReadWhole(ticket->path, text);
  fs::remove(ticket->path, error);
  dialog->fTempPath.clear();
  if (!read) {
    if (status > 0) dialog->ShowMessage(WithArgument(kServerAnsweredItem, std::to_string(status)));
    else if (status == 0) dialog->ShowMessage(WithArgument(kNoExchangeItem, "the downloaded file cannot be read"));
    else {
      dialog->ShowMessage(why.empty() ? Text(kNoAnswerItem) : WithArgument(kNoExchangeItem, why));
    }
    dialog->RedoListContent(true);
    return;
  }
  // Subscribe emptied the list, but a file may have been imported while the download ran.
  delete dialog->fList;
  TCVString calendarText;
  calendarText.Assign(text.data(), UInt32(text.size()));
  dialog->fList = new TCalendarList(calendarText, nullptr, true);
  // The address as typed, trimmed of blanks, so a webcal: address is kept in that form for
  // reloading.
  dialog->fList->fReloadURL = dialog->fAddress;
  dialog->fList->fChanged = true;
  if (!HoldsCalendar(text)) {
    const std::string address = MacRomanToUTF8(dialog->fAddress.GetTextPtr(), dialog->fAddress.GetLength());
    dialog->ShowMessage(WithArgument(kNoCalendarItem, address));
  }
  dialog->RedoContent();
  dialog->RedoListContent(false);
}

void TNewCalendarDialog::Close() {
  Hide();
  DoClose();
}

void TNewCalendarDialog::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  switch (message->GetMessage()) {
    case 'Rtrv':
      ChooseSource(GetSource());
      return;
    case 'rtFL': {
      LFile file;
      // When the chooser returns false nothing changes, and an earlier import stays.
      if (sChooseFile != nullptr && sChooseFile(file)) ImportFile(file);
      return;
    }
    case 'rtUR':
      Subscribe();
      return;
    case msg_OK:
      SaveContent();
      // There is no list when, for example, OK is pressed before the first download has ended; the
      // dialog then just closes.
      if (fList != nullptr) {
        TCalendarList* list = fList;
        // Given up before the manager receives it, so that the destructor does not delete a
        // calendar now in use.
        fList = nullptr;
        // The calendar is kept in the user's calendar folder from now on, written there at once,
        // under a name of its own: never over another calendar's file.
        MakeFileNameUnique(list);
        list->fStoredInFolder = true;
        TCalendarManager::AddCalendar(list);
        const auto& held = TCalendarManager::GetCalendars();
        // Written out only if the manager really holds the list. The search compares pointers
        // alone, so it does not touch a list that was not kept.
        if (std::find(held.begin(), held.end(), list) != held.end()) TCalendarManager::WriteOutCalendarToFolder(list->fUserCalendar, list);
      }
      Close();
      return;
    // The destructor does the rest: it deletes an unaccepted list and cuts the link to a running
    // download.
    case msg_Cancel:
      Close();
      return;
    default:
      LDialogBox::ListenToMessage(message);
  }
}
