#pragma once
// TCalendarDialog: adds the sky view of a document to one of the user's calendars. The
// document hands over the value list of its state; the dialog shows the event made from it
// (its date, place and the recorded view as text, which is stored and never run here), lets
// the user choose the calendar, a title, a description and an address, and adds the event on
// OK. Also the two small helpers of the calendar views: menu tables and the clipboard.

#include "framework/LDialogBox.h"
#include "platform/MacTypes.h"

class LEditText;
class LPopupButton;
class LTextEditView;
class LWindow;
class TCalendarEvent;
class TCalendarList;
class TValueList;

namespace UMenus {
// One entry: menu item, stored value, unused; a table ends with the item 999.
struct tMenuItems {
  SInt32 menuItem, value, unused;
};
SInt32 TranslateToMenuItem(const tMenuItems* table, SInt32 value);
SInt32 TranslateFromMenuItem(const tMenuItems* table, SInt32 menuItem);
}  // namespace UMenus

namespace UClipboard {
// Type 1 text, 2 styles, 3 a picture, 4 a bitmap, 5 TIFF; any other type the flavour 0.
UInt32 FlavourOfType(SInt32 type);
bool PasteToClipboard(SInt32 type, const void* data, SInt32 length);
}  // namespace UClipboard

class TCalendarDialog : public LDialogBox {
 public:
  static constexpr OSType class_ID = 'eLDg';
  static constexpr ResIDT kLayout = 1308, kShiftLayout = 1309;
  // The recorded view shows at most this many bytes; the event keeps all of it.
  static constexpr SInt32 kCommandShown = 31000;

  explicit TCalendarDialog(LStream* stream);
  ~TCalendarDialog() override;

  // The dialog for a new event made from the document's state, as a sheet of the window;
  // null when it cannot be made. The modifiers decide the layout (Shift: the other one).
  static TCalendarDialog* AddEventToList(TValueList* state, LWindow* window);
  static TCalendarDialog* AddEventToList(TValueList* state, LWindow* window, UInt16 modifiers);

  void FinishCreateSelf() override;
  void ListenToMessage(const TMessage* message) override;
  void RedoCalendarMenu();
  TCalendarList* SaveCalendarMenu() const;
  void RedoContent();
  // Adds the event to the chosen calendar; false when there is none to take it.
  bool SaveContent();

  TCalendarEvent* GetEvent() const { return fEvent; }
  LPopupButton* GetCalendarPopup() const { return fCalendarPopup; }
  ResIDT GetLayoutID() const { return fLayoutID; }

 private:
  LWindow* fParentWindow = nullptr;
  TCalendarEvent* fEvent = nullptr;  // owned until added
  LPopupButton* fCalendarPopup = nullptr;
  LEditText* fNameField = nullptr;
  LTextEditView* fDescriptionField = nullptr;
  LTextEditView* fCommandField = nullptr;
  LTextEditView* fURLField = nullptr;
  ResIDT fLayoutID = kLayout;
};
