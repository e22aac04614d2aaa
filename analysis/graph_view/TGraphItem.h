#pragma once
// TGraphItem: a row of the graph's browser: the charted object's name beside a swatch of its
// curve's colour.

#include "find/TSelectionItem.h"

class TGraphView;

class TGraphItem : public TSelectionItem {
 public:
  // The row owns the selection (a copy of the charted object).
  TGraphItem(TSelection* selection, TGraphView* view);

  // The 'Name' cell is left to DrawItem.
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;

  TGraphView* GetGraphView() const { return fGraphView; }
  // Where the swatch of a 'Name' cell lies: 3 pixels inside the row's height, 15 wide,
  // starting 4 pixels left of the cell.
  static FRect SwatchRect(const FRect& cell, float rowHeight);

 private:
  TGraphView* fGraphView;  // not owned; may be null
};
