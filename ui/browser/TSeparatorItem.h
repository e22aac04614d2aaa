#pragma once
// TSeparatorItem: a row that draws a horizontal line across the browser (thickness 0: none).
// Its height is its own (the browser must have variable row heights to honour it).

#include "ui/browser/TDataBrowserItem.h"

class TSeparatorItem : public TDataBrowserItem {
 public:
  TSeparatorItem(SInt16 height, SInt16 thickness);

  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  SInt16 GetLineHeight(const FRect&) override { return fHeight; }

  SInt16 fThickness;
  SInt16 fHeight;
};
