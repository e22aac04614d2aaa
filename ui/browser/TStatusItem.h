#pragma once
// TStatusItem: a row of two parts across the whole browser: a title flush right in its left
// part and a status text flush left in its right part, split at the browser's width divided
// by fDivider. A text from the program's growable buffer (TCVString) is kept as UTF-16 and
// wrapped to its part; the row then grows to the height of the wrapped text.

#include <string>
#include <vector>

#include "foundation/geometry/FRect.h"
#include "ui/browser/TDataBrowserItem.h"

class TCVString;

class TStatusItem : public TDataBrowserItem {
 public:
  static constexpr SInt16 kLineHeight = 22;

  TStatusItem(const LStr255& title, const LStr255& text, SInt32 divider);
  TStatusItem(const LStr255& title, const TCVString& text, SInt32 divider);

  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  SInt16 GetLineHeight(const FRect& frame) override;

  // The lines the UTF-16 text wraps to in the width (Mac Roman), for drawing and measuring.
  std::vector<LStr255> WrapText(SInt32 width) const;

  SInt32 fDivider;
  SInt16 fHeight = kLineHeight;
  bool fPascalText;
  std::u16string fUnicodeText;  // the status text as UTF-16 (from a TCVString)
  FRect fTitleRect;
  FRect fTextRect;
  LStr255 fTitle;
  LStr255 fText;
};
