#pragma once
// TRiseSetTransitButtonItem: the rise, transit or set time of the object as a button that
// sets the date to it, as an undoable change. The button shows only while the object's
// rise-and-set status allows that event: rise for status 0 or 4, transit for 0, 2, 4 or 5,
// set for 0 or 5; otherwise the time is plain text.

#include "info/TInfoButtonItem.h"

class TRiseSetTransitButtonItem : public TInfoButtonItem {
 public:
  enum : SInt32 { kRiseCommand = 1025, kTransitCommand = 1026, kSetCommand = 1027 };

  TRiseSetTransitButtonItem(TInfoAtom* atom, TScene* scene, TSelection* selection, SInt32 command);

  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  bool HasChangedSinceLastDraw(DataBrowserPropertyID column) const override;
  void ButtonWasPressed() override;
  bool ShowsButton() const override;

  // Whether the command's button shows for the rise-and-set status (0 to 5).
  static bool StatusAllows(SInt32 command, UInt32 status);
  SInt32 GetCommand() const { return fCommand; }

 private:
  SInt32 fCommand;
};
