#pragma once
// TGroupHeadingButton: a group heading with a push button at its right end (2 pixels below
// the row's top, 18 high, its right edge a cell margin inside the row's). A click in the
// button presses it while the mouse stays inside; released inside, DoButtonClick runs.

#include "foundation/geometry/FRect.h"
#include "ui/browser/TGroupHeading.h"

class TGroupHeadingButton : public TGroupHeading {
 public:
  TGroupHeadingButton(const LStr255& title, DataBrowserPropertyID column, const LStr255& buttonTitle);

  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  SInt32 TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point, UInt16 modifiers) override;
  virtual void DoButtonClick() {}

  // The button in a row rectangle.
  FRect GetButtonRect(const FRect& row) const;

  LStr255 fButtonTitle;
  SInt32 fButtonWidth;  // the title's width + 20

 private:
  bool fPressed = false;
};
