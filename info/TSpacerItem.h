#pragma once
// TSpacerItem: 10 empty pixels that open and close a group and part its hundreds.

#include "ui/browser/TDataBrowserItem.h"

class TSpacerItem : public TDataBrowserItem {
 public:
  TSpacerItem() : TDataBrowserItem(true) {}
  OSStatus GetItemDescriptor(DataBrowserPropertyID, LStr255& text, SInt16&, SInt16&, FRect&, SInt16&) override {
    text = LStr255();
    return kSupplied;
  }
  bool UsesColumn(DataBrowserPropertyID) const override { return false; }
  SInt16 GetLineHeight(const FRect&) override { return fHeight; }

  static constexpr SInt16 kHeight = 10;

 private:
  SInt16 fHeight = kHeight;
};
