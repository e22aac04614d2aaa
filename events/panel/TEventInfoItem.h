#pragma once
// TEventInfoItem: a row of the events panel's information group, telling one thing about the
// event selected in the panel's events list: its name, its start and end in UT, its start,
// best moment and end in the observer's local time, the place it is best seen from (a button
// that goes there, when the event has one) and a button that views it from the observer's own
// place. The rows keep no event: they read the list's selection whenever they are drawn.

#include <vector>

#include "foundation/strings/LString.h"
#include "ui/browser/TDataBrowserItem.h"

class TEventItem;
class TEventsBrowser;
class TInterestingEvent;

class TEventInfoItem : public TDataBrowserItem {
 public:
  static constexpr SInt16 kLineHeight = 18;

  TEventInfoItem(TEventsBrowser* events, const LStr255& label);
  ~TEventInfoItem() override;

  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  SInt16 GetLineHeight(const FRect&) override { return kLineHeight; }

  // The row's value.
  virtual void GetDescriptor(LStr255& out) = 0;
  // The action of a row's button.
  virtual void ButtonWasPressed() {}

  // The eight rows of the information group, in their order.
  static std::vector<TEventInfoItem*> MakeInformationRows(TEventsBrowser* events);

  const LStr255& GetLabel() const { return fLabel; }
  // The selected row of the list when it is an event row, else null.
  TEventItem* SelectedEventRow() const;
  TInterestingEvent* SelectedEvent() const;

 protected:
  TEventsBrowser* fEventsBrowser;  // not owned
  LStr255 fLabel;
};

class TEventInfoNameItem : public TEventInfoItem {
 public:
  using TEventInfoItem::TEventInfoItem;
  void GetDescriptor(LStr255& out) override;
};

// A time of the selected event, in UT or in the observer's local time.
class TEventInfoTimeItem : public TEventInfoItem {
 public:
  enum Which { kStart, kIdeal, kEnd };
  TEventInfoTimeItem(TEventsBrowser* events, const LStr255& label, Which which, bool local);
  void GetDescriptor(LStr255& out) override;
  // The value to the minute (and on the 24-hour clock) when the cell is too narrow for it.
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;

 private:
  enum Form { kWithSeconds, kToTheMinute, kTwentyFourHour };
  void Describe(LStr255& out, Form form);

  Which fWhich;
  bool fLocal;
};

class TEventInfoStartTimeItem : public TEventInfoTimeItem {
 public:
  TEventInfoStartTimeItem(TEventsBrowser* events, const LStr255& label) : TEventInfoTimeItem(events, label, kStart, false) {}
};
class TEventInfoEndTimeItem : public TEventInfoTimeItem {
 public:
  TEventInfoEndTimeItem(TEventsBrowser* events, const LStr255& label) : TEventInfoTimeItem(events, label, kEnd, false) {}
};
class TEventInfoStartTimeLocalItem : public TEventInfoTimeItem {
 public:
  TEventInfoStartTimeLocalItem(TEventsBrowser* events, const LStr255& label)
      : TEventInfoTimeItem(events, label, kStart, true) {}
};
class TEventInfoIdealTimeLocalItem : public TEventInfoTimeItem {
 public:
  TEventInfoIdealTimeLocalItem(TEventsBrowser* events, const LStr255& label)
      : TEventInfoTimeItem(events, label, kIdeal, true) {}
};
class TEventInfoEndTimeLocalItem : public TEventInfoTimeItem {
 public:
  TEventInfoEndTimeLocalItem(TEventsBrowser* events, const LStr255& label)
      : TEventInfoTimeItem(events, label, kEnd, true) {}
};

// A row whose value is a push button drawn in its value cell.
class TEventInfoButtonItem : public TEventInfoItem {
 public:
  using TEventInfoItem::TEventInfoItem;
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  SInt32 TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point, UInt16 modifiers) override;
  // Whether the value cell shows the button now.
  virtual bool ShowsButton() const { return true; }
  const LStr255& GetButtonTitle() const { return fButtonTitle; }
  bool IsPressed() const { return fPressed; }

 protected:
  FRect ButtonRect(const FRect& cell) const;
  LStr255 fButtonTitle;
  bool fPressed = false;
};

// The best-view place: a button that goes there when the selected event has one; plain text
// (the place's name) when it has none.
class TEventInfoOtherLocationItem : public TEventInfoButtonItem {
 public:
  using TEventInfoButtonItem::TEventInfoButtonItem;
  void GetDescriptor(LStr255& out) override;
  void ButtonWasPressed() override;
  bool ShowsButton() const override;
};

// Views the selected event from the observer's own place.
class TEventInfoHomeLocationItem : public TEventInfoButtonItem {
 public:
  using TEventInfoButtonItem::TEventInfoButtonItem;
  void GetDescriptor(LStr255& out) override;
  void ButtonWasPressed() override;
};
