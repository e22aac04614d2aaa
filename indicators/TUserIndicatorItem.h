#pragma once
// TUserIndicatorItem: the row of a user indicator (circle, rectangle, Telrad, Rigel
// QuikFinder) in the indicator panel: beside the common cells its kind ('Type') and where it
// is ('Wher': centred in the view, or its right ascension and declination, or altitude and
// azimuth). A double click, a click on its colour swatch and the Edit command of its
// contextual menu open its edit dialog; the menu's Delete removes it from its group.

#include "indicators/TIndicatorItem.h"

class TUserIndicator;

class TUserIndicatorItem : public TIndicatorItem {
 public:
  TUserIndicatorItem(TUserIndicator* indicator, TScene* scene);

  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  void HandleNotification(SInt32 notification) override;
  SInt32 TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point, UInt16 modifiers) override;
  void DoRightClickItem(Point localPoint, UInt16 modifiers) override;

  // Opens the indicator's edit dialog for its group's list and this row; nothing without a
  // group or when no dialog can be made.
  void EditIndicator();
  // The 'Wher' text.
  void GetPositionText(LStr255& text) const;
  // The row no longer shows an indicator (it was deleted).
  void ClearIndicator();

  TUserIndicator* GetUserIndicator() const { return fUserIndicator; }

 private:
  TUserIndicator* fUserIndicator;  // not owned; the same object as fIndicator
};
