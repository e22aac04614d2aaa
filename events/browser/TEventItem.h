#pragma once
// TEventItem: one row of the events browser, standing for one event of the browser's list.
// Its cells are the event's name and type and its start, ideal and end dates and times (in
// UT; the ideal date, and the ideal date and time together, in the local time of the row's
// situation). It shows none of a
// selection row's computed columns, and a double-click goes to the event rather than
// centring its target.

#include "find/TSelectionItem.h"
#include "foundation/strings/LString.h"

class TInterestingEvent;
class TSituation;

// Column ids of the events browser.
constexpr DataBrowserPropertyID kColumnEventStartDate = 'SDat';
constexpr DataBrowserPropertyID kColumnEventStartTime = 'STim';
constexpr DataBrowserPropertyID kColumnEventIdealDate = 'IDat';
constexpr DataBrowserPropertyID kColumnEventIdealTime = 'ITim';
constexpr DataBrowserPropertyID kColumnEventEndDate = 'EDat';
constexpr DataBrowserPropertyID kColumnEventEndTime = 'ETim';
// The best moment's date and time together, in the local time of the row's situation.
constexpr DataBrowserPropertyID kColumnEventIdealLocal = 'IWhn';
// String list of the rows' texts: item 1 "no time", item 2 the rows' type.
constexpr SInt16 kEventRowStrings = 10278;

class TEventItem : public TSelectionItem {
 public:
  // The event stays the browser's list's; the row's selection is its target.
  TEventItem(TSituation* situation, TInterestingEvent* event);
  ~TEventItem() override;

  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  bool UsesColumn(DataBrowserPropertyID column) const override { return TDataBrowserItem::UsesColumn(column); }
  void HandleNotification(SInt32 notification) override;
  void DoRightClickItem(Point localPoint, UInt16 modifiers) override;
  void ListenToMessage(const TMessage* message) override;
  TSituation* GetSituation() const override { return fSituation; }

  virtual double GetEventStartTime() const;
  virtual double GetEventIdealTime() const;
  virtual double GetEventEndTime() const;
  virtual bool HasDescription() const { return fDescription.Length() > 0; }
  virtual void SetItemDescription(const LStr255& text) { fDescription = text; }
  virtual void SetItemName(const LStr255& text) { fName = text; }

  bool HasAlternateLocation() const;
  void GetOtherLocationName(LStr255& out) const;
  // The date and the time of a Julian date (UT), with seconds, in the user's format; both
  // "no time" for kNoEventTime.
  // seconds false: the time to the minute (where a narrow cell cannot show the seconds).
  static void GetTimeAsString(double jd, LStr255& date, LStr255& time, bool seconds = true);

  TInterestingEvent* GetEvent() const { return fEvent; }
  const LStr255& GetName() const { return fName; }

  // The scene a row's commands act on when its situation shows in none (the tests' and
  // the demo's); null: the active scene.
  static TScene* sSceneForRows;

 private:
  TSituation* fSituation;  // not owned
  LStr255 fName;
  LStr255 fDescription;
  TInterestingEvent* fEvent;  // not owned
};
