#pragma once
// TTextDescriptionItem: a row of explanatory text across the whole indicator panel, where a
// group has nothing to list ("no telescopes", "no eyepieces on this telescope" ...). The
// text is wrapped to the browser's width less 15 pixels on each side; the row is as tall as
// the wrapped text plus 30 pixels. Measuring wraps the text, so the height is kept and
// measured again only when the width changes.

#include "ui/browser/TDataBrowserItem.h"

class TTextDescriptionItem : public TDataBrowserItem {
 public:
  // The text of item `index` of string list `list` (Mac Roman), kept as UTF-16.
  TTextDescriptionItem(SInt16 list, SInt16 index);
  explicit TTextDescriptionItem(const LStr255& text);
  ~TTextDescriptionItem() override;

  bool DrawItemBackground(const FRect& rect, bool active, bool& handled) override;
  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  SInt16 GetLineHeight(const FRect& frame) override;
  // The text's rectangle across the row: left 15, right the browser's width less 15; top
  // and bottom are left as they come.
  virtual void GetInfoRect(FRect& rect) const;

  const UInt16* GetText() const { return fText; }
  UInt32 GetTextLength() const { return fTextLength; }
  // How many times the text was wrapped and measured.
  int GetMeasureCount() const { return fMeasureCount; }

 private:
  SInt16 fLineHeight = 0;
  SInt16 fMeasuredWidth = -1;
  UInt16* fText = nullptr;  // UTF-16, from the C heap; freed in the destructor
  UInt32 fTextLength = 0;
  int fMeasureCount = 0;
};
