#pragma once
// TGroupHeadingPopup: a group heading with a pop-up button at its right end (placed as the
// push button of TGroupHeadingButton). A click in the button first lets the heading make its
// menu afresh (RedoPopup), then pops the menu up 4 pixels below the row's top at its right
// edge. Without a button title the theme's contextual-popup picture stands in its place. The
// heading owns its pop-up helper.

#include <memory>

#include "foundation/geometry/FRect.h"
#include "ui/browser/TGroupHeading.h"

class TPopupHelper;
class TUITexture;

class TGroupHeadingPopup : public TGroupHeading {
 public:
  // popup: owned from now on; may be null (a subclass makes one in RedoPopup).
  TGroupHeadingPopup(const LStr255& title, DataBrowserPropertyID column, TPopupHelper* popup,
                     const LStr255& buttonTitle);
  ~TGroupHeadingPopup() override;

  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  SInt32 TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point, UInt16 modifiers) override;
  // Called before the menu pops up; the base does nothing.
  virtual void RedoPopup() {}

  // The button (or, without a button title, the icon) in a row rectangle.
  FRect GetButtonRect(const FRect& row) const;
  // The theme's contextual-popup picture when the button has no title (its size noted);
  // null otherwise or when the theme has none.
  TUITexture* GetIcon();
  TPopupHelper* GetPopup() const { return fPopup.get(); }
  // Replaces the pop-up helper (the old one is deleted).
  void SetPopup(TPopupHelper* popup);

  LStr255 fButtonTitle;
  SInt32 fButtonWidth;  // the title's width + 20
  TUITexture* fIcon = nullptr;  // the theme's, not owned
  SInt32 fIconWidth = 0, fIconHeight = 0;

 protected:
  std::unique_ptr<TPopupHelper> fPopup;
};
