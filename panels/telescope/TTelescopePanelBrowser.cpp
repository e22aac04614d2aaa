/*
 * Builds the status rows from a list of atoms and fits them to the browser's width. Text is
 * pulled, not pushed: a row asks its atom, and the atom asks the advanced panel by its type
 * number. The browser owns the atoms while the rows only point at them, so the atoms must outlive
 * the rows. A change of width passes from ResizeFrameBy to SplitColumns and then to
 * AdjustImageSize, so the columns have their new widths before the embedded views are moved.
 */
#include "panels/telescope/TTelescopePanelBrowser.h"

#include <algorithm>

#include "foundation/containers/TArray.h"
#include "foundation/geometry/FRect.h"
#include "info/TSpacerItem.h"
#include "info/TViewDataBrowserItem.h"
#include "panels/telescope/TAdvancedTelescopePanel.h"
#include "render/TOstrelGDI.h"
#include "ui/browser/StDataBrowserDeferAdjustment.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/text/UThemeFonts.h"

// ---------------------------------------------------------------- TScopeStatusAtom

TScopeStatusAtom::TScopeStatusAtom(UInt32 type, const LStr255& title, TAdvancedTelescopePanel* owner)
    : TInfoAtom(type, kGroup, title), fOwner(owner) {}

void TScopeStatusAtom::GetDescriptorString(LStr255& out, TScene*, bool) {
  // Rows pass in the same string again and again, so it is emptied first; without an owner the
  // result is empty text, not the previous one.
  out = LStr255();
  if (fOwner != nullptr) fOwner->GetAtomDescriptor(GetType(), out);
}

// ---------------------------------------------------------------- TTelescopePanelBrowser

TTelescopePanelBrowser::TTelescopePanelBrowser(LStream* stream) : TDataBrowser(stream) {
  // Needed because the second status text's row works out its own height, while the other status
  // rows are a fixed 16.
  fVariableRowHeights = true;
  fSelectable = false;
}

TTelescopePanelBrowser::~TTelescopePanelBrowser() {
  // The rows go with the browser; the atoms they point at after them.
  RemoveAllRows();
  TInfoAtom::DeleteInfoAtomArray(fAtoms);
}

void TTelescopePanelBrowser::SetInfoAtoms(TArray<TInfoAtom*>* atoms, TDataBrowserItem* parent) {
  TInfoAtom::DeleteInfoAtomArray(fAtoms);
  fAtoms = atoms;
  // A null array only drops the old atoms; no rows or spacers are added.
  if (atoms == nullptr) return;
  StDataBrowserDeferAdjustment defer(this);
  UInt32 previousGroup = 0;
  bool spacerLast = false;
  for (ArrayIndexT index = LArray::index_First; index <= ArrayIndexT(atoms->GetCount()); ++index) {
    TInfoAtom* atom = nullptr;
    atoms->FetchItemAt(index, atom);
    if (atom == nullptr) continue;
    // Atoms whose types share all but the last digit form a group. Types 11, 12 and 21, for
    // example, give groups 1, 1 and 2: spacer, row, row, spacer, row, and the closing spacer after
    // the loop. Atoms of one group must therefore stand next to each other in the array.
    const UInt32 group = atom->GetType() / 10;
    if (group != previousGroup && !spacerLast) InsertItem(new TSpacerItem, parent);
    previousGroup = group;
    // This text may wrap over several lines, so it gets the row class that measures and draws
    // itself.
    if (atom->GetType() == TAdvancedTelescopePanel::kStatusText2Atom)
      InsertItem(new TScopeStatusDescriptionItem(atom), parent);
    else
      InsertItem(new TScopeStatusAtomDatabrowserItem(atom), parent);
    spacerLast = false;
  }
  if (!spacerLast) InsertItem(new TSpacerItem, parent);
}

void TTelescopePanelBrowser::AdjustImageSize(bool refreshHeader) {
  TDataBrowser::AdjustImageSize(refreshHeader);
  AdjustImageSizeForItems(&GetItems(), true);
}

// Walks the tree of rows depth first. Children of a closed row are passed over, so their views are
// not moved until an adjustment that runs while the row is open.
void TTelescopePanelBrowser::AdjustImageSizeForItems(DataBrowserItemArray* rows, bool redraw) {
  if (rows == nullptr) return;
  for (ArrayIndexT index = LArray::index_First; index <= ArrayIndexT(rows->GetCount()); ++index) {
    TDataBrowserItem* row = nullptr;
    rows->FetchItemAt(index, row);
    if (auto* view = dynamic_cast<TViewDataBrowserItem*>(row)) view->AdjustPanePositionToBrowserSize(redraw);
    if (row != nullptr && row->IsExpanded() && row->GetChildren() != nullptr)
      AdjustImageSizeForItems(row->GetChildren(), redraw);
  }
}

void TTelescopePanelBrowser::SplitColumns() {
  SDimension16 size;
  GetFrameSize(size);
  const SInt16 title = SInt16(size.width / 2);
  // The second column takes the remainder, so an odd width loses no pixel: 201 splits into 100 and
  // 101.
  const SInt16 widths[2] = {title, SInt16(size.width - title)};
  const DataBrowserPropertyID ids[2] = {kTitleColumn, kDescriptionColumn};
  for (int i = 0; i < 2; ++i) {
    if (TColumnInfo* column = FindColumn(ids[i])) {
      // Equal minimum and maximum leave the column just one permitted width, the one computed
      // here.
      column->fMinWidth = column->fMaxWidth = widths[i];
      column->SetCurrentWidth(widths[i]);
    }
  }
}

void TTelescopePanelBrowser::ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) {
  TDataBrowser::ResizeFrameBy(widthDelta, heightDelta, refresh);
  // The column widths depend on the frame's width alone, so a change of height skips this step.
  if (widthDelta != 0) {
    SplitColumns();
    AdjustImageSize(false);
  }
}

void TTelescopePanelBrowser::DrawBackground(const FRect& rect, SInt32) { DrawPanelBackground(rect); }

// ---------------------------------------------------------------- rows

TScopeStatusAtomDatabrowserItem::TScopeStatusAtomDatabrowserItem(TInfoAtom* atom)
    : TDataBrowserItem(true), fAtom(atom) {}

OSStatus TScopeStatusAtomDatabrowserItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text,
                                                            SInt16& font, SInt16& truncation, FRect& textRect,
                                                            SInt16& justification) {
  auto* atom = dynamic_cast<TScopeStatusAtom*>(fAtom);
  // A null atom or one of another class ends here, for the title column too.
  if (atom == nullptr) return kNotSupported;
  const SInt16 margin = GetDataBrowser() != nullptr ? GetDataBrowser()->fCellMarginH : 0;
  if (column == TTelescopePanelBrowser::kDescriptionColumn) {
    // The text goes through fCache so that GetCachedText can return what was last supplied.
    atom->GetDescriptorString(fCache, nullptr, true);
    text = fCache;
    font = kThemeSmallSystemFont;
    justification = 0;
    truncation = 0;
    textRect.right -= margin;
    return kSupplied;
  }
  if (column == TTelescopePanelBrowser::kTitleColumn) {
    atom->GetTitleString(text);
    font = kThemeSmallEmphasizedSystemFont;
    justification = -1;
    truncation = 0x4000;  // in the middle
    textRect.left += margin;
    // This inset parts the right-aligned title from the description, whose left edge is not moved.
    // With a margin of 4 and cells of 0 to 100 and 100 to 200, the title gets 4 to 95 and the
    // description 100 to 196.
    textRect.right -= 5;
    return kSupplied;
  }
  return TDataBrowserItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
}

OSStatus TScopeStatusDescriptionItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                                        SInt16& truncation, FRect& textRect, SInt16& justification) {
  if (column == TTelescopePanelBrowser::kDescriptionColumn) return kNotSupported;
  return TScopeStatusAtomDatabrowserItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
}

void TScopeStatusDescriptionItem::DrawItem(DataBrowserPropertyID column, bool, const FRect& rect) {
  if (column != TTelescopePanelBrowser::kDescriptionColumn || fAtom == nullptr) return;
  fAtom->GetDescriptorString(fCache, nullptr, true);
  // The box's height comes from GetLineHeight, not from the bottom of the rectangle. Both methods
  // must keep using the same font, or the wrapped text would no longer fit its box.
  const Rect box{SInt16(rect.top), SInt16(rect.left), SInt16(rect.top + GetLineHeight(rect)), SInt16(rect.right)};
  // Without a browser the text is drawn as active.
  const bool active = GetDataBrowser() == nullptr || GetDataBrowser()->IsActive();
  gGDI.DrawThemeTextBox(fCache, &box, kThemeSmallSystemFont, active ? 1 : 0, 0, false, 0);
}

SInt16 TScopeStatusDescriptionItem::GetLineHeight(const FRect&) {
  TDataBrowser* browser = GetDataBrowser();
  TColumnInfo* column = browser != nullptr ? browser->FindColumn(TTelescopePanelBrowser::kDescriptionColumn) : nullptr;
  if (fAtom == nullptr || column == nullptr || !column->fVisible) return 60;
  LStr255 text;
  fAtom->GetDescriptorString(text, nullptr, true);
  // The width to wrap at goes in as the horizontal part and the height comes back in the vertical
  // one. The floor of 1 keeps a column narrower than its margin from giving a zero or negative
  // width.
  Point bounds{0, SInt16(std::max<SInt32>(1, column->GetCurrentWidth() - browser->fCellMarginH))};
  SInt16 baseline = 0;
  gGDI.GetThemeTextDimensions(text, kThemeSmallSystemFont, 0, true, bounds, baseline);
  // Two pixels are added, and the row is never lower than the plain rows' 16: a text height of 26
  // gives 28, while 12 gives 16.
  return SInt16(std::max<SInt32>(16, bounds.v + 2));
}
