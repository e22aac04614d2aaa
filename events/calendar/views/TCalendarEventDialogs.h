#pragma once
// The three sheets that change the calendars, opened by the calendar controller on its
// window: the event dialog (a new or an existing event of a user calendar), the calendar
// dialog (a calendar's name, description, addresses and kind) and the new-calendar dialog (an
// empty calendar, one imported from an iCalendar file, or one subscribed to by its web
// address). Each works on a copy of the values and hands the result to the calendar manager
// on OK; Cancel changes nothing (but an event dialog's 'Exec' stores its values at once).

#include <string>

#include "foundation/files/TCVString.h"
#include "framework/LDialogBox.h"
#include "platform/MacTypes.h"
#include "time/SLongDateRec.h"

class LCheckBox;
class LEditText;
class LFile;
class LPopupButton;
class LPushButton;
class LStaticText;
class LTextEditView;
class LWindow;
class TCalendarController;
class TCalendarEvent;
class TCalendarList;
class TEditDateView;

class TEventDialog : public LDialogBox {
 public:
  static constexpr OSType class_ID = 'eEDg';
  static constexpr ResIDT kLayout = 1310, kShiftLayout = 1311;
  static constexpr SInt32 kCommandShown = 31000;

  explicit TEventDialog(LStream* stream);
  ~TEventDialog() override;

  // The sheets for an event of the calendar; null when the layout cannot be made. A new event
  // starts and ends at julianDate when it is above 0.
  static TEventDialog* CreateEditEventDialog(TCalendarEvent* event, TCalendarList* list, TCalendarController* controller,
                                             LWindow* window, UInt16 modifiers);
  static TEventDialog* CreateNewEventDialog(TCalendarList* list, TCalendarController* controller, LWindow* window,
                                            double julianDate, UInt16 modifiers);

  void FinishCreateSelf() override;
  void ListenToMessage(const TMessage* message) override;
  void RedoContent();
  void SaveContent();

  TCalendarEvent* GetEvent() const { return fEvent; }
  bool IsNewEvent() const { return fIsNewEvent; }

 private:
  static TEventDialog* Make(ResIDT layout, TCalendarList* list, TCalendarController* controller, LWindow* window);
  void Close();

  TCalendarController* fController = nullptr;
  LWindow* fWindow = nullptr;
  TCalendarList* fList = nullptr;
  TCalendarEvent* fEvent = nullptr;  // owned while new
  bool fIsNewEvent = false;
  TCVString fSummary, fLocation;
  SLongDateRec fStart, fEnd;
  TCVString fDescription, fCommand, fURL;
  bool fAllDay = false;
  SInt32 fCategory = 0;
  LPopupButton* fCategoryPopup = nullptr;
  LEditText* fNameField = nullptr;
  LEditText* fLocationField = nullptr;
  LCheckBox* fAllDayBox = nullptr;
  TEditDateView* fStartDateView = nullptr;
  TEditDateView* fEndDateView = nullptr;
  LTextEditView* fDescriptionView = nullptr;
  LTextEditView* fCommandView = nullptr;
  LTextEditView* fURLView = nullptr;
  LCheckBox* fSaveViewBox = nullptr;
  LPushButton* fExecuteButton = nullptr;
};

class TEditCalendarDialog : public LDialogBox {
 public:
  static constexpr OSType class_ID = 'eCDg';
  static constexpr ResIDT kLayout = 1306, kShiftLayout = 1307;

  explicit TEditCalendarDialog(LStream* stream);

  // The sheet for the calendar (null: OK makes a new user calendar).
  static TEditCalendarDialog* CreateEditCalendarDialog(TCalendarList* list, TCalendarController* controller,
                                                       LWindow* window, UInt16 modifiers);

  void FinishCreateSelf() override;
  void ListenToMessage(const TMessage* message) override;
  void RedoContent();
  void SaveContent();

 private:
  void Close();

  TCalendarList* fList = nullptr;
  TCalendarController* fController = nullptr;
  LWindow* fWindow = nullptr;
  TCVString fName, fDescription, fURL, fReloadURL;
  bool fUserCalendar = true;
  LEditText* fNameField = nullptr;
  LTextEditView* fDescriptionView = nullptr;
  LEditText* fURLField = nullptr;
  LEditText* fReloadURLField = nullptr;
  LCheckBox* fUserCalendarBox = nullptr;
};

class TNewCalendarDialog : public LDialogBox {
 public:
  static constexpr OSType class_ID = 'nCDg';
  static constexpr ResIDT kLayout = 1300, kNewSource = 1301, kFileSource = 1302, kAddressSource = 1303;
  enum : SInt32 { kSourceNew = 1, kSourceFile = 2, kSourceAddress = 3 };

  explicit TNewCalendarDialog(LStream* stream);
  ~TNewCalendarDialog() override;

  static TNewCalendarDialog* CreateNewCalendarDialog(LWindow* window);

  void FinishCreateSelf() override;
  void ListenToMessage(const TMessage* message) override;
  void RedoCalendarMenu();
  void ChooseSource(SInt32 source);
  void RedoListContent(bool clear);
  void RedoContent();
  void SaveContent();
  // Reads the file as the calendar to add; false, with the reason shown, for a file that
  // cannot be read.
  bool ImportFile(const LFile& file);
  // Starts the download of the address field's calendar; false, with the reason shown, when
  // none started.
  bool Subscribe();
  static void FileDownloadComplete(long status, void* ticket);

  TCalendarList* GetPreparedCalendar() const { return fList; }
  SInt32 GetSource() const;
  bool IsDownloading() const { return fDownloading; }
  // The text that tells what happened last (a refusal, a failure, a file without a
  // calendar); empty when all went well.
  const std::string& GetMessageText() const { return fMessageText; }
  // How a file is chosen; tests install their own.
  static bool (*sChooseFile)(LFile& file);

 private:
  struct Ticket;
  void ShowMessage(const std::string& text);
  void Close();

  LWindow* fWindow = nullptr;
  TCalendarList* fList = nullptr;  // owned until OK
  TCVString fAddress;
  LPopupButton* fSourcePopup = nullptr;
  LEditText* fNameField = nullptr;
  LTextEditView* fDescriptionView = nullptr;
  LEditText* fAddressField = nullptr;
  LView* fSourceContainer = nullptr;
  LView* fCurrentSourceView = nullptr;
  LView* fNewSourceView = nullptr;
  LView* fFileSourceView = nullptr;
  LView* fAddressSourceView = nullptr;
  LPushButton* fChooseFileButton = nullptr;
  bool fCobaltMenu = false;
  bool fDownloading = false;
  std::string fTempPath;
  LStaticText* fProgressText = nullptr;
  LStaticText* fMessage = nullptr;
  Ticket* fTicket = nullptr;  // the running download's, shared with its completion
  std::string fMessageText;
};
