#pragma once
// The calendar browser: the outline list of the calendar panel and window. One row per
// calendar, with a check box that decides whether its events are marked in the month view,
// and under it one row per event with its name, local start and local end. The calendar
// controller fills it; the rows tell the controller of selections and carry their popup
// menus' commands to it as calendar messages.

#include "foundation/system/TMessage.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/TDataBrowserItem.h"
#include "ui/browser/TDataBrowserItemComparator.h"
#include "ui/popup/TPopupHelper.h"

class SLongDateRec;
class TCalendarController;
class TCalendarEvent;
class TCalendarList;

// A message that carries an event and its calendar (either may be null).
class TCalendarMessage : public TMessage {
 public:
  TCalendarMessage(SInt32 message, TCalendarEvent* event, TCalendarList* list)
      : TMessage(message, 0), fEvent(event), fList(list) {}
  TCalendarEvent* fEvent;
  TCalendarList* fList;
};

class TCalendarEventBrowser : public TDataBrowser {
 public:
  static constexpr OSType class_ID = 'EvBr';
  // The columns.
  static constexpr DataBrowserPropertyID kCheckColumn = 'clSB';
  static constexpr DataBrowserPropertyID kNameColumn = 'clNM';
  static constexpr DataBrowserPropertyID kStartColumn = 'clES';
  static constexpr DataBrowserPropertyID kEndColumn = 'clEE';

  explicit TCalendarEventBrowser(LStream* stream);

  TDataBrowserItem* FindEventItem(const TCalendarEvent* event);
  TDataBrowserItem* FindListItem(const TCalendarList* list);
  // The events of the day and category over the calendars whose check box is on.
  SInt32 CountEvents(const SLongDateRec* day, SInt32 category);
  void DeleteKeyHit() override;

  TCalendarController* fController = nullptr;  // not owned

 private:
  bool FindEventInternal(const TCalendarEvent* event, DataBrowserItemArray* rows, TDataBrowserItem*& out);
};

class TCalendarBrowserListItem : public TDataBrowserItem {
 public:
  TCalendarBrowserListItem(TCalendarList* list, TCalendarController* controller);
  bool IsContainer() const override { return true; }
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  void DoRightClickItem(Point localPoint, UInt16 modifiers) override;
  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  SInt32 TrackingResult(DataBrowserPropertyID, const FRect&, Point, UInt16) override { return kPlainClick; }
  void HandleNotification(SInt32 notification) override;
  bool GetCheckboxValue(DataBrowserPropertyID column) const override;
  void SetCheckboxValue(DataBrowserPropertyID column, bool value) override;
  SInt16 GetLineHeight(const FRect& frame) override;

  TCalendarList* fList;
  TCalendarController* fController;
  bool fShown = true;
};

class TCalendarBrowserEventItem : public TDataBrowserItem {
 public:
  TCalendarBrowserEventItem(TCalendarEvent* event, TCalendarList* list, TCalendarController* controller);
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  void DoRightClickItem(Point localPoint, UInt16 modifiers) override;
  void DrawItem(DataBrowserPropertyID, bool, const FRect&) override {}
  void HandleNotification(SInt32 notification) override;

  TCalendarEvent* fEvent;
  TCalendarList* fList;
  TCalendarController* fController;
};

// Rows among their siblings: events by the sort column (start, end, else summary), calendars
// by name; byte by byte, capitals before small letters.
class TCalendarItemComparator : public TDataBrowserItemComparator {
 public:
  SInt32 CompareRows(const TDataBrowserItem* one, const TDataBrowserItem* two) const override;
  SInt32 CompareRowToKey(const TDataBrowserItem* row, const LStr255& key) const override;
  // The text a row is sorted by under the column; false for a row of no kind.
  static bool RowKey(const TDataBrowserItem* row, DataBrowserPropertyID column, bool forTyping, LStr255& out);
};

class TCalendarListPopup : public TPopupHelper {
 public:
  TCalendarListPopup(TCalendarList* list, TCalendarController* controller);
  void BuildPopup(LMenu* menu) override;
  bool DoPopup(SInt32 command) override;
  TCalendarList* fList;
  TCalendarController* fController;
};

class TCalendarEventPopup : public TPopupHelper {
 public:
  TCalendarEventPopup(TCalendarEvent* event, TCalendarList* list, TCalendarController* controller);
  void BuildPopup(LMenu* menu) override;
  bool DoPopup(SInt32 command) override;
  TCalendarEvent* fEvent;
  TCalendarList* fList;
  TCalendarController* fController;
};

// Compares two texts as the browser sorts them: the first 255 bytes, unsigned, a prefix
// first; -1, 0 or 1.
SInt32 CompareCalendarKeys(const LStr255& one, const LStr255& two);
