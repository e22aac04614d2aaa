#pragma once
// TCalendarInfoButtonAtom: a row of the calendar's detail viewer that carries a push button:
// a title flush right in the first part of the row (the browser's width divided by 3, as the
// status rows split it) and the button in the rest. A click on the button sends its listener
// a calendar message with the row's command and event (the calendar is left to the
// listener, which takes the one chosen in its browser).

#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "ui/browser/TDataBrowserItem.h"

class LListener;
class TCalendarEvent;

class TCalendarInfoButtonAtom : public TDataBrowserItem {
 public:
  static constexpr SInt16 kLineHeight = 22;
  static constexpr SInt32 kDivider = 3;

  TCalendarInfoButtonAtom(const LStr255& title, const LStr255& buttonText, SInt32 command, LListener* listener,
                          TCalendarEvent* event);

  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  SInt16 GetLineHeight(const FRect&) override { return kLineHeight; }
  SInt32 TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point, UInt16 modifiers) override;

  // What a click on the button does: the message to the listener.
  void ButtonWasPressed();
  // The button in a row of these bounds (image coordinates).
  FRect ButtonRect(const FRect& row) const;

  const LStr255& GetTitle() const { return fTitle; }
  const LStr255& GetButtonText() const { return fButtonText; }
  SInt32 GetCommand() const { return fCommand; }
  TCalendarEvent* GetEvent() const { return fEvent; }

 private:
  LStr255 fTitle;
  LStr255 fButtonText;
  SInt32 fCommand;
  LListener* fListener;    // not owned
  TCalendarEvent* fEvent;  // not owned; null for a calendar's rows
  bool fPressed = false;
};
