#pragma once
// TGroupHeading: a container row that titles a group of rows: its title in one column on the
// theme's group-heading band, never painted with the selection highlight.

#include "ui/browser/TDataBrowserItem.h"

class TGroupHeading : public TDataBrowserItem {
 public:
  TGroupHeading(const LStr255& title, DataBrowserPropertyID column);

  bool IsContainer() const override { return true; }
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  bool DrawItemBackground(const FRect& rect, bool active, bool& handled) override;
  SInt16 GetLineHeight(const FRect&) override { return 22; }
  // On the theme's picture the title takes the theme's group colour, made for that picture.
  void DrawThemedItem(bool selected, const LStr255& text, const FRect& rect, SInt16 font, SInt16 state,
                      SInt16 justification, SInt16 truncation, DataBrowserPropertyID column) override;

  LStr255 fTitle;
  DataBrowserPropertyID fColumn;

 private:
  bool fOnThemePicture = false;  // the last band drawn was the theme's picture
};
