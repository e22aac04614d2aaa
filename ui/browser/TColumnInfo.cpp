/*
 * Keeps a column's visibility and width in step with the browser and the preferences, and orders
 * columns by fOrder. SetDataBrowser must come first: it binds the column and loads the saved
 * settings, and the preference keys begin with the browser's name. After that SetVisible and
 * SetCurrentWidth change the column, have the browser adjust its image and redraw, and store the
 * value if the browser saves column settings. fWidth excludes the disclosure indentation, which
 * GetCurrentWidth adds and SetCurrentWidth takes off again.
 */
#include "ui/browser/TColumnInfo.h"

#include "foundation/valuelists/TValueList.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/TDataBrowserServices.h"

TColumnComparator TColumnComparator::sColumnComparator;

namespace {

// The key suffixes of string list 10202 (2 visibility, 3 width, 4 order).
void KeySuffix(SInt16 which, LStr255& suffix) { suffix = LStr255(SInt16(10202), which); }

// Stores with the list allowed to add names, as a writer of the preferences does.
template <class F>
void WriteAddingNames(TValueList* preferences, F&& store) {
  // The earlier setting is put back, not simply false, so a list that already allowed new names
  // goes on allowing them.
  const Boolean allowed = preferences->fAllowNewEntries;
  preferences->fAllowNewEntries = true;
  store();
  preferences->fAllowNewEntries = allowed;
}

}  // namespace

TColumnInfo::TColumnInfo(UInt32 id, const LStr255& title, const LStr255& menuTitle, SInt16 minWidth, SInt16 maxWidth,
                         SInt16 width, bool sortable, SInt16 justification, bool repeatableCheckbox,
                         bool spansEmptyNeighbours, bool visible)
    : fID(id),
      fSpansEmptyNeighbours(spansEmptyNeighbours && justification != -1),
      fTitle(title),
      fMenuTitle(menuTitle),
      fMinWidth(minWidth),
      fMaxWidth(maxWidth),
      fSortable(sortable),
      fJustification(justification),
      fRepeatableCheckbox(repeatableCheckbox),
      fVisible(visible),
      fWidth(width) {}

void TColumnInfo::MakePreferenceKey(SInt16 which, LStr255& key) const {
  // Without a browser the key starts directly with the underscore, so it no longer tells browsers
  // apart.
  key = fDataBrowser != nullptr ? fDataBrowser->GetName() : LStr255();
  key.Append('_');
  LStr255 code;
  code.Assign(fID);
  key.Append(code.ConstTextPtr(), code.Length());
  key.Append('_');
  LStr255 suffix;
  KeySuffix(which, suffix);
  key.Append(suffix.ConstTextPtr(), suffix.Length());
}

void TColumnInfo::SetDataBrowser(TDataBrowser* browser) {
  // Bound before the keys are made, since MakePreferenceKey takes the name from fDataBrowser.
  fDataBrowser = browser;
  TValueList* preferences = TDataBrowserServices::Get().GetPreferences();
  if (browser == nullptr || preferences == nullptr) return;
  LStr255 key;
  MakePreferenceKey(kVisibilityKey, key);
  unsigned char visible = fVisible;
  // A column the user cannot hide is shown even where an earlier run stored it hidden.
  if (preferences->GetBoolean(key, visible) && fCanHide) fVisible = visible != 0;
  if (browser->GetHeaderView() != nullptr) {
    MakePreferenceKey(kWidthKey, key);
    // Read straight into fWidth and not through SetCurrentWidth, so loading neither resizes the
    // browser's image nor writes the value back.
    preferences->GetInt16(key, fWidth);
  }
}

SInt16 TColumnInfo::GetCurrentWidth() const {
  // A column id of 0 means no disclosure column, so a column whose own id is 0 must not match it.
  // With fWidth 120, depth 2 and an indent of 16 the result is 152.
  if (fDataBrowser != nullptr && fDataBrowser->fWidenDisclosureColumn && fDataBrowser->GetDisclosureColumn() == fID &&
      fID != 0)
    return SInt16(fWidth + fDataBrowser->GetDisclosureDepth() * fDataBrowser->fIndent);
  return fWidth;
}

void TColumnInfo::SetCurrentWidth(SInt16 width) {
  if (fDataBrowser != nullptr && fDataBrowser->fWidenDisclosureColumn && fDataBrowser->GetDisclosureColumn() == fID &&
      fID != 0)
    width = SInt16(width - fDataBrowser->GetDisclosureDepth() * fDataBrowser->fIndent);
  if (width == fWidth) return;
  fWidth = width;
  if (fDataBrowser == nullptr) return;
  fDataBrowser->AdjustImageSize(true);
  fDataBrowser->RefreshWithHeader();
  TValueList* preferences = TDataBrowserServices::Get().GetPreferences();
  if (fDataBrowser->fSaveColumnSettings && fDataBrowser->GetHeaderView() != nullptr && preferences != nullptr) {
    LStr255 key;
    MakePreferenceKey(kWidthKey, key);
    WriteAddingNames(preferences, [&] { preferences->SetInt16(key, fWidth, 0); });
  }
}

// Does not look at fCanHide: the column menu enforces it by disabling the item. Unlike the width,
// visibility is saved without a header view too.
void TColumnInfo::SetVisible(bool visible) {
  fVisible = visible;
  if (fDataBrowser == nullptr) return;
  fDataBrowser->AdjustImageSize(true);
  fDataBrowser->RefreshWithHeader();
  TValueList* preferences = TDataBrowserServices::Get().GetPreferences();
  if (fDataBrowser->fSaveColumnSettings && preferences != nullptr) {
    LStr255 key;
    MakePreferenceKey(kVisibilityKey, key);
    WriteAddingNames(preferences, [&] { preferences->SetBoolean(key, visible, 0); });
  }
}

SInt32 TColumnComparator::Compare(const void* itemOne, const void* itemTwo, UInt32, UInt32) const {
  // The array hands over the addresses of its elements, which are themselves column pointers,
  // hence the double indirection.
  const auto* one = *static_cast<TColumnInfo* const*>(itemOne);
  const auto* two = *static_cast<TColumnInfo* const*>(itemTwo);
  if (one == two) return 0;
  if (one->fOrder < two->fOrder) return -1;
  return 1;  // later, or equal order: the first counts as greater
}

// The key is the address of a double, not a column: searching for 2.5, a column at 2.0 gives -1
// and one at 3.0 gives 1.
SInt32 TColumnComparator::CompareToKey(const void* item, UInt32, const void* key) const {
  const auto* column = *static_cast<TColumnInfo* const*>(item);
  const double order = *static_cast<const double*>(key);
  return column->fOrder < order ? -1 : column->fOrder > order ? 1 : 0;
}
