#pragma once
// TSingleLineAtomItem: one information row: the atom's title in the title column, its value
// in the value column. The value is asked of the atom once and kept; after each refresh of
// the value column (a new value generation of the browser) a dynamic atom is asked again,
// when its row is next drawn or at once for rows on screen, whose cell is redrawn only when
// the text changed.

#include "ui/browser/TDataBrowserItem.h"

class TInfoAtom;
class TInfoBrowser;

class TSingleLineAtomItem : public TDataBrowserItem {
 public:
  explicit TSingleLineAtomItem(TInfoAtom* atom);

  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  bool HasChangedSinceLastDraw(DataBrowserPropertyID column) const override;
  SInt16 GetLineHeight(const FRect&) override { return 15; }

  TInfoAtom* GetAtom() const { return fAtom; }
  const LStr255& GetCachedValue() const { return fCache; }

 protected:
  TInfoBrowser* InfoBrowser() const;
  // The value asked of the atom (display form) into the cache.
  void RefreshCache();
  bool IsCacheCurrent() const;

  mutable LStr255 fCache;
  SInt32 fCacheGeneration = -1;  // the browser's value generation of the cache; -1: none
  TInfoAtom* fAtom;  // owned by the browser's array
};
