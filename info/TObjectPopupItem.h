#pragma once
// TObjectPopupItem: the row of the object's contextual menu; a click on its value cell opens
// the menu (without its sky section) below the button.

#include "info/TSingleLineAtomItem.h"

class TScene;
class TSelection;

class TObjectPopupItem : public TSingleLineAtomItem {
 public:
  TObjectPopupItem(TInfoAtom* atom, TScene* scene, TSelection* selection);

  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  SInt32 TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point, UInt16 modifiers) override;
  bool HasChangedSinceLastDraw(DataBrowserPropertyID) const override { return false; }
  SInt16 GetOneLineHeight() const override { return 20; }

  // The pop-up button's rectangle in a value cell.
  FRect PopupRect(const FRect& cell) const;

 private:
  TScene* fScene;          // not owned
  TSelection* fSelection;  // not owned
};
