#pragma once
// TSpacerItem: empty pixels (10 unless told) that open and close a group and part its
// hundreds.

#include "ui/browser/TDataBrowserItem.h"

class TSpacerItem : public TDataBrowserItem {
 public:
  TSpacerItem() : TDataBrowserItem(true) {}
  explicit TSpacerItem(SInt16 height) : TDataBrowserItem(true), fHeight(height) {}
  OSStatus GetItemDescriptor(DataBrowserPropertyID, LStr255& text, SInt16&, SInt16&, FRect&, SInt16&) override {
    text = LStr255();
    return kSupplied;
  }
  bool UsesColumn(DataBrowserPropertyID) const override { return false; }
  SInt16 GetLineHeight(const FRect&) override { return fHeight; }

  static constexpr SInt16 kHeight = 10;
  SInt16 GetHeight() const { return fHeight; }

 private:
  SInt16 fHeight = kHeight;
};
