#pragma once
// TDescriptionItem: the object's long text description, wrapped over the whole row. Its
// height follows the browser's width (never measured narrower than 200 pixels) and is kept
// until the width changes.

#include <string>
#include <vector>

#include "ui/browser/TDataBrowserItem.h"

class TDescriptionItem : public TDataBrowserItem {
 public:
  // The text (UTF-16) is copied.
  TDescriptionItem(const UInt16* text, UInt32 length);

  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  SInt16 GetLineHeight(const FRect& frame) override;

  // The width (pixels) the text is measured at for a frame width and text margin.
  static SInt16 MeasuringWidth(SInt16 frameWidth, SInt16 textMargin);
  SInt16 GetMeasuredWidth() const { return fMeasuredWidth; }
  bool HasText() const { return !fText.empty(); }
  // The text in the program's 8-bit encoding.
  std::string GetText8() const;
  // The text in UTF-8, nothing lost (the 8-bit form drops what Mac Roman cannot hold).
  std::string GetTextUTF8() const;

 private:
  SInt16 fRowHeight = 0;
  SInt16 fMeasuredWidth = -1;
  std::vector<UInt16> fText;
};
