#include "info/TSingleLineAtomItem.h"

#include "foundation/geometry/FRect.h"
#include "selection/TInfoAtom.h"
#include "info/TInfoBrowser.h"
#include "ui/browser/TColumnInfo.h"

namespace {
// Theme fonts: the small system font and its emphasized form.
constexpr SInt16 kSmallSystemFont = 1;
constexpr SInt16 kSmallEmphasizedSystemFont = 2;
constexpr SInt16 kTruncateMiddle = 0x4000;
// Pixels the title stops short of its cell's right edge.
constexpr float kTitleGap = 5.0f;
}  // namespace

TSingleLineAtomItem::TSingleLineAtomItem(TInfoAtom* atom) : TDataBrowserItem(true), fAtom(atom) { fEditable = false; }

TInfoBrowser* TSingleLineAtomItem::InfoBrowser() const { return dynamic_cast<TInfoBrowser*>(fDataBrowser); }

void TSingleLineAtomItem::RefreshCache() {
  if (fAtom == nullptr) return;
  TInfoBrowser* browser = InfoBrowser();
  fCache = LStr255();
  fAtom->GetDescriptorString(fCache, browser != nullptr ? browser->GetScene() : nullptr, true);
  fCacheGeneration = browser != nullptr ? browser->GetValueGeneration() : 0;
}

bool TSingleLineAtomItem::IsCacheCurrent() const {
  if (fCacheGeneration < 0) return false;
  // A static value never goes out of date; a dynamic one does at every refresh of the
  // column, also for rows that were not on screen then.
  if (fAtom == nullptr || !fAtom->GetHasDynamicDescriptor()) return true;
  TInfoBrowser* browser = InfoBrowser();
  return browser == nullptr || fCacheGeneration == browser->GetValueGeneration();
}

OSStatus TSingleLineAtomItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                                SInt16& truncation, FRect& textRect, SInt16&) {
  if (fAtom == nullptr) return kNotSupported;
  TInfoBrowser* browser = InfoBrowser();
  const float margin = browser != nullptr ? float(browser->GetTextMargin()) : 0.0f;
  if (column == TInfoBrowser::kTitleColumn) {
    fAtom->GetTitleString(text);
    if (text.Length() > 0) text += ":";
    font = kSmallEmphasizedSystemFont;
    truncation = kTruncateMiddle;
    // From the text margin to 5 pixels short of the cell.
    if (browser != nullptr) {
      if (TColumnInfo* info = browser->FindColumn(TInfoBrowser::kTitleColumn)) {
        SInt32 left = 0;
        browser->GetColumnLeft(info, left);
        textRect.right = float(left + info->GetCurrentWidth()) - kTitleGap;
      }
    }
    return kSupplied;
  }
  if (column == TInfoBrowser::kValueColumn) {
    // The cell shows what was computed for the present state of the column: a drawing
    // recomputes nothing until the column is refreshed.
    if (!IsCacheCurrent()) RefreshCache();
    text = fCache;
    font = kSmallSystemFont;
    textRect.right -= margin;
    return kSupplied;
  }
  return kNotSupported;
}

bool TSingleLineAtomItem::HasChangedSinceLastDraw(DataBrowserPropertyID column) const {
  if (column != TInfoBrowser::kValueColumn || fAtom == nullptr || !fAtom->GetHasDynamicDescriptor()) return false;
  const LStr255 before = fCache;
  const_cast<TSingleLineAtomItem*>(this)->RefreshCache();
  const_cast<TSingleLineAtomItem*>(this)->PostGetDescriptor(column);
  return before != fCache;
}
