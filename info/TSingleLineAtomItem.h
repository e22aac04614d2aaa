#pragma once
// TSingleLineAtomItem: one information row: the atom's title in the title column, its value
// in the value column. The value is asked of the atom once and kept; after each refresh of
// the value column (a new value generation of the browser) a dynamic atom is asked again,
// when its row is next drawn or at once for rows on screen, whose cell is redrawn only when
// the text changed.
//
// A title wider than its column is broken at its spaces onto further lines, and the row
// grows by a line for each, so that the whole title shows however narrow the panel; the
// value stays on the first line. Only a single word wider than the column is shortened.

#include <vector>

#include "ui/browser/TDataBrowserItem.h"

class TInfoAtom;
class TInfoBrowser;

class TSingleLineAtomItem : public TDataBrowserItem {
 public:
  explicit TSingleLineAtomItem(TInfoAtom* atom);

  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  bool HasChangedSinceLastDraw(DataBrowserPropertyID column) const override;
  // One line (GetOneLineHeight), 13 pixels more for each further line of the title and 2
  // below the last.
  SInt16 GetLineHeight(const FRect&) override;
  // The height of the row when its title takes one line: 15 pixels, a button's row 20.
  virtual SInt16 GetOneLineHeight() const { return 15; }
  void DrawThemedItem(bool selected, const LStr255& text, const FRect& rect, SInt16 font, SInt16 state,
                      SInt16 justification, SInt16 truncation, DataBrowserPropertyID column) override;

  // The title as shown ("Title:"), and its lines within the title column's present width.
  LStr255 GetTitleText() const;
  const std::vector<LStr255>& GetTitleLines();
  // Pixels the title's text may take in its column (its cell less the nesting and the
  // margins); 0 without a browser.
  SInt32 GetTitleWidth() const;

  // The text broken at its spaces into lines no wider than width (pixels) as measured;
  // a word wider than that is a line of its own.
  using TextMeasure = SInt16 (*)(ConstStr255Param text);
  static std::vector<LStr255> WrapText(const LStr255& text, SInt32 width, TextMeasure measure);

  TInfoAtom* GetAtom() const { return fAtom; }
  const LStr255& GetCachedValue() const { return fCache; }

 protected:
  TInfoBrowser* InfoBrowser() const;
  // The value asked of the atom (display form) into the cache.
  void RefreshCache();
  bool IsCacheCurrent() const;

  mutable LStr255 fCache;
  std::vector<LStr255> fTitleLines;  // for fTitleLinesWidth
  SInt32 fTitleLinesWidth = -1;
  SInt32 fCacheGeneration = -1;  // the browser's value generation of the cache; -1: none
  TInfoAtom* fAtom;  // owned by the browser's array
};
