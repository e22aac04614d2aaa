// TDataBrowser: construction, the tree of rows (inserting, removing, finding) and the columns
// as the model sees them.

#include "ui/browser/TDataBrowser.h"

#include <algorithm>

#include "foundation/files/LStream.h"
#include "framework/UThemeDrawing.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowserItemComparator.h"
#include "ui/browser/TDataBrowserServices.h"
#include "ui/browser/TNavTableTypingTimeout.h"

TDataBrowser::TDataBrowser(LStream* stream) : LView(stream), LCommander() {
  if (stream != nullptr) {
    Str255 name;
    // The base class reads its own part of the stream first, so the name has to follow that part.
    // It later begins the preference keys of the columns.
    stream->ReadPString(name);
    fName = name;
  }
  InitDataBrowser();
}

TDataBrowser::TDataBrowser(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const LStr255& name,
                           LCommander* superCommander)
    : LView(paneInfo, viewInfo), LCommander(superCommander), fName(name) {
  InitDataBrowser();
}

void TDataBrowser::InitDataBrowser() {
  fDisclosureWidth = UThemeDrawing::GetThemeMetric(UThemeDrawing::kThemeMetricDisclosureButtonWidth);
  fDisclosureHeight = UThemeDrawing::GetThemeMetric(UThemeDrawing::kThemeMetricDisclosureButtonHeight);
  // Columns are ordered by fOrder, so position n in the list is also the n-th column from the
  // left, hidden ones counted.
  fColumns.SetComparator(&TColumnComparator::sColumnComparator, false);
  fScrollUnit = SPoint32(fRowHeight, 1);
}

TDataBrowser::~TDataBrowser() {
  // The header goes first, while the columns it draws from still exist.
  DetachHeaderControl();
  fDeferAdjustment = true;  // nothing to adjust any more
  // The flag set above also makes RemoveAllRows leave deferral on; otherwise it would switch it
  // off when done and adjust a browser that is being destroyed.
  RemoveAllRows();
  while (fColumns.GetCount() > 0) {
    TColumnInfo* column = nullptr;
    fColumns.RemoveLastItem(column);
    delete column;
  }
  fTypingTimeout.reset();
  // Released after the rows, because their child arrays were created with this comparator. One
  // that the browser does not own is only forgotten.
  if (fOwnsComparator) delete fComparator;
  fComparator = nullptr;
}

void TDataBrowser::FinishCreateSelf() {}

// ---------------------------------------------------------------------------------------
// Inserting

void TDataBrowser::InsertItem(TDataBrowserItem* item, TDataBrowserItem* parent) {
  if (item == nullptr) return;
  // The services hear of the row before it has a parent or a browser. InsertItemAt called directly
  // skips this step.
  TDataBrowserServices::Get().WillInsertItem(this, item);
  InsertItemAt(item, parent, kLargestIndex, true);
}

void TDataBrowser::InsertItemAt(TDataBrowserItem* item, TDataBrowserItem* parent, ArrayIndexT index, bool notify) {
  // A row cannot be its own parent; the walks through the tree would never end.
  if (item == nullptr || item == parent) return;
  // Parent and browser are set before the row enters an array, so code reached by the insertion
  // already finds them.
  item->fParent = parent;
  item->SetDataBrowser(this);
  if (parent != nullptr) {
    if (parent->fChildren == nullptr) {
      // The child array is made with the first child, so a null fChildren means that the row has
      // never had one.
      parent->fChildren = new DataBrowserItemArray(fComparator, fComparator != nullptr);
    }
    parent->fChildren->InsertItemsAt(1, index, item);
  } else {
    fItems.InsertItemsAt(1, index, item);
  }
  AdjustImageSize(false);
  Refresh();
  // Comes last, when the row is in the tree and the image is adjusted, so its handler sees the
  // finished state.
  if (notify) item->HandleNotification(TDataBrowserItem::kNotifyInserted);
}

// ---------------------------------------------------------------------------------------
// Removing

void TDataBrowser::TakeOut(DataBrowserItemArray* rows, ArrayIndexT index) {
  TDataBrowserItem* row = nullptr;
  if (!rows->FetchItemAt(index, row)) return;
  // Deselected while still in the tree, so that the selection does not point to a row that has
  // left it.
  if (row != nullptr) DeselectItem(row);
  rows->RemoveItemsAt(1, index);
  // The last use of the row here: nothing in this method frees it, and its handler may do as it
  // likes with it.
  if (row != nullptr) row->HandleNotification(TDataBrowserItem::kNotifyRemoved);
}

// Takes out the first row that equals the item, each row being tested before its children.
// Equality is ItemsAreEqual, so the item passed in need not be the very object in the tree.
bool TDataBrowser::RemoveFrom(DataBrowserItemArray* rows, const TDataBrowserItem* item) {
  if (rows == nullptr) return false;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows->GetCount()); ++i) {
    TDataBrowserItem* candidate = nullptr;
    rows->FetchItemAt(i, candidate);
    if (candidate == nullptr) continue;
    if (candidate->ItemsAreEqual(item)) {
      TakeOut(rows, i);
      // Returns at once, because the removal has shifted the indexes and the candidate may be
      // gone.
      return true;
    }
    // Every container with children is searched, open or not.
    if (candidate->GetNumberOfChildren() > 0 && RemoveFrom(candidate->fChildren, item)) return true;
  }
  return false;
}

bool TDataBrowser::RemoveItem(TDataBrowserItem* item) {
  StopEditing();
  if (item == nullptr || !RemoveFrom(&fItems, item)) return false;
  AdjustImageSize(false);
  Refresh();
  return true;
}

void TDataBrowser::EmptyContainer(TDataBrowserItem* container, bool& removed) {
  DataBrowserItemArray* children = container->fChildren;
  // Backwards, because taking out a row moves the later ones down: with three children the order
  // 3, 2, 1 misses none.
  for (ArrayIndexT i = ArrayIndexT(children->GetCount()); i >= 1; --i) {
    TDataBrowserItem* child = nullptr;
    children->FetchItemAt(i, child);
    if (child != nullptr && child->IsContainer() && child->fChildren != nullptr) {
      // A container with a child array stays, emptied the same way.
      EmptyContainer(child, removed);
      continue;
    }
    TakeOut(children, i);
    removed = true;
  }
}

// The result tells whether a row was really taken out. A container that holds only a sub-container
// with an empty child array gives false, as the sub-container stays.
bool TDataBrowser::RemoveChildren(TDataBrowserItem* item) {
  StopEditing();
  if (item == nullptr || !item->IsContainer() || item->GetNumberOfChildren() == 0) return false;
  bool removed = false;
  EmptyContainer(item, removed);
  if (removed) {
    AdjustImageSize(false);
    Refresh();
  }
  return removed;
}

void TDataBrowser::RemoveAllRows() {
  StopEditing();
  const bool wasDeferred = fDeferAdjustment;
  // Deferred so that the image is not adjusted for each row. The flag is put back only if it was
  // set here, so a caller's own deferral lasts beyond this call.
  if (!wasDeferred) SetDeferAdjustment(true);
  while (fItems.GetCount() > 0) TakeOut(&fItems, ArrayIndexT(fItems.GetCount()));
  if (!wasDeferred) SetDeferAdjustment(false);
  AdjustImageSize(false);
  Refresh();
}

void TDataBrowser::RemoveAllColumns() {
  StopEditing();
  while (fColumns.GetCount() > 0) {
    TColumnInfo* column = nullptr;
    fColumns.RemoveLastItem(column);
    // Cleared before the delete, as the header compares its columns with this pointer when
    // drawing.
    if (column == fDraggedColumn) fDraggedColumn = nullptr;
    delete column;
  }
  RefreshWithHeader();
}

void TDataBrowser::DeleteKeyHit() {
  if (!fDeleteAllowed || fSelectedItem == nullptr) return;
  // Noted before the notification, whose handler may remove the selected row and with it the way
  // to its neighbour.
  TDataBrowserItem* next = fSelectedItem->GetNextItem(false);
  fSelectedItem->HandleNotification(TDataBrowserItem::kNotifyDeleteKey);
  // The noted row may have gone with the deleted one (a row that removes more than itself).
  if (next != nullptr && !FindItemAnywhere(next)) next = nullptr;
  if (next != nullptr)
    SelectItem(next);
  else
    SelectLastItem();
}

// ---------------------------------------------------------------------------------------
// Finding

TDataBrowserItem* TDataBrowser::FindItemIn(DataBrowserItemArray* rows, const TDataBrowserItem* item, bool exact) {
  if (rows == nullptr) return nullptr;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows->GetCount()); ++i) {
    TDataBrowserItem* candidate = nullptr;
    rows->FetchItemAt(i, candidate);
    if (candidate == nullptr) continue;
    if (exact ? candidate == item : candidate->ItemsAreEqual(item)) return candidate;
    // Descends only into open rows, unlike RemoveFrom, so a row inside a closed container is not
    // found.
    if (candidate->IsExpanded()) {
      if (TDataBrowserItem* hit = FindItemIn(candidate->fChildren, item, exact)) return hit;
    }
  }
  return nullptr;
}

TDataBrowserItem* TDataBrowser::FindItem(const TDataBrowserItem* item, bool exact) {
  if (item == nullptr) return nullptr;
  return FindItemIn(&fItems, item, exact);
}

// Compares pointers and never reads through item, so DeleteKeyHit can ask about a row that may
// already have been deleted.
bool TDataBrowser::FindItemAnywhere(const TDataBrowserItem* item) const {
  // Depth first through every container, open or not, by identity.
  std::vector<const DataBrowserItemArray*> stack{&fItems};
  while (!stack.empty()) {
    const DataBrowserItemArray* rows = stack.back();
    stack.pop_back();
    for (ArrayIndexT i = 1; i <= ArrayIndexT(rows->GetCount()); ++i) {
      TDataBrowserItem* candidate = nullptr;
      rows->FetchItemAt(i, candidate);
      if (candidate == item) return true;
      if (candidate != nullptr && candidate->fChildren != nullptr) stack.push_back(candidate->fChildren);
    }
  }
  return false;
}

ArrayIndexT TDataBrowser::GetIndexOfItem(const TDataBrowserItem* item, DataBrowserItemArray* rows) const {
  if (item == nullptr || rows == nullptr) return 0;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows->GetCount()); ++i) {
    TDataBrowserItem* candidate = nullptr;
    rows->FetchItemAt(i, candidate);
    if (candidate == nullptr) continue;
    if (candidate->ItemsAreEqual(item)) return i;
    if (candidate->IsExpanded()) {
      // The index belongs to the array that holds the row, not to the whole list: the third child
      // of an open row 5 gives 3, not 8.
      if (const ArrayIndexT inside = GetIndexOfItem(item, candidate->fChildren); inside != 0) return inside;
    }
  }
  return 0;
}

// A binary search, so it relies on the top-level rows being in fComparator's order. With rows A,
// C, E, G and the key D it tries row 3 (E, not before D), then row 2 (C, before D), and ends with
// low = 3, the row E.
TDataBrowserItem* TDataBrowser::FindByString(const LStr255& key) {
  if (fComparator == nullptr) return nullptr;
  // The insertion place of the key: the first row not ordered before it.
  ArrayIndexT low = 1, high = ArrayIndexT(fItems.GetCount()) + 1;
  while (low < high) {
    const ArrayIndexT middle = low + (high - low) / 2;
    TDataBrowserItem* row = nullptr;
    fItems.FetchItemAt(middle, row);
    if (fComparator->CompareKey(row, key) < 0)
      low = middle + 1;
    else
      high = middle;
  }
  TDataBrowserItem* found = nullptr;
  // When each row comes before the key, low is one past the last row and found keeps its null.
  fItems.FetchItemAt(low, found);
  return found;
}

// Tries the top-level rows before any descendant, one by one, since it needs equality and not a
// place in the order. Without a comparator only the deep search can find anything.
TDataBrowserItem* TDataBrowser::FindByStringExact(const LStr255& key, bool deep) {
  if (fComparator != nullptr) {
    for (ArrayIndexT i = 1; i <= ArrayIndexT(fItems.GetCount()); ++i) {
      TDataBrowserItem* row = nullptr;
      fItems.FetchItemAt(i, row);
      if (row != nullptr && fComparator->CompareKey(row, key) == 0) return row;
    }
  }
  if (!deep) return nullptr;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(fItems.GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    fItems.FetchItemAt(i, row);
    if (row == nullptr) continue;
    if (TDataBrowserItem* hit = row->FindByStringExact(key)) return hit;
  }
  return nullptr;
}

UInt32 TDataBrowser::GetItemCount(SInt32 state, bool recursive) {
  if (state == 1) return fSelectedItem != nullptr ? 1 : 0;
  if (state == 0 || state == 2) return 0;
  // Without a disclosure column only the top-level rows are counted, even when the caller asks for
  // a recursive count.
  if (!recursive || fDisclosureColumn == 0) return fItems.GetCount();
  UInt32 count = 0;
  std::vector<DataBrowserItemArray*> stack{&fItems};
  while (!stack.empty()) {
    DataBrowserItemArray* rows = stack.back();
    stack.pop_back();
    count += rows->GetCount();
    for (ArrayIndexT i = 1; i <= ArrayIndexT(rows->GetCount()); ++i) {
      TDataBrowserItem* row = nullptr;
      rows->FetchItemAt(i, row);
      // Children count only under open rows: three top-level rows, one of them open with two
      // children, make 5.
      if (row != nullptr && row->IsExpanded() && row->fChildren != nullptr) stack.push_back(row->fChildren);
    }
  }
  return count;
}

// Counts levels of open rows: an open row inside an open row gives 2. A closed row adds nothing,
// even if rows inside it are marked open.
SInt16 TDataBrowser::FindDeepestDisclosure(DataBrowserItemArray* rows) {
  if (rows == nullptr) return 0;
  SInt16 deepest = 0;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows->GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows->FetchItemAt(i, row);
    if (row != nullptr && row->IsExpanded())
      deepest = std::max<SInt16>(deepest, SInt16(1 + FindDeepestDisclosure(row->fChildren)));
  }
  return deepest;
}

void TDataBrowser::SetDisclosureColumn(DataBrowserPropertyID column) {
  fDisclosureColumn = column;
  // Measured afresh, so this is also where the depth can become smaller; RaiseDisclosureDepth only
  // lets it grow.
  fDisclosureDepth = column != 0 ? FindDeepestDisclosure(&fItems) : 0;
  RefreshWithHeader();
}

void TDataBrowser::RaiseDisclosureDepth(SInt16 level) {
  // Columns widen by the depth (TColumnInfo::GetCurrentWidth), so closing a row does not make the
  // widened column narrower here.
  if (level <= fDisclosureDepth) return;
  fDisclosureDepth = level;
  RefreshWithHeader();
}

// ---------------------------------------------------------------------------------------
// Columns as the model sees them

TColumnInfo* TDataBrowser::FindColumn(DataBrowserPropertyID id) const {
  for (ArrayIndexT i = 1; i <= ArrayIndexT(fColumns.GetCount()); ++i) {
    TColumnInfo* column = nullptr;
    fColumns.FetchItemAt(i, column);
    if (column != nullptr && column->fID == id) return column;
  }
  return nullptr;
}

TColumnInfo* TDataBrowser::GetColumnAt(ArrayIndexT n) const {
  TColumnInfo* column = nullptr;
  fColumns.FetchItemAt(n, column);
  // Stays null for a position outside the list, and callers test for that.
  return column;
}

bool TDataBrowser::HasProperty(DataBrowserPropertyID id) const {
  // Id 0 stands for no particular column, so an update with it is not filtered out. A hidden
  // column counts as absent, which spares a redraw that nobody would see.
  if (id == 0) return true;
  const TColumnInfo* column = FindColumn(id);
  return column != nullptr && column->fVisible;
}

void TDataBrowser::RefreshWithHeader() {
  Refresh();
  if (fHeaderView != nullptr) fHeaderView->Refresh();
}

void TDataBrowser::UpdateAllItems(DataBrowserPropertyID property) {
  if (HasProperty(property)) Refresh();
}

void TDataBrowser::UpdateItem(TDataBrowserItem* item, TDataBrowserItem*, DataBrowserPropertyID property) {
  if (item == nullptr || !IsVisible() || property == 1 || property == 4 || !HasProperty(property)) return;
  VRect local;
  // No rectangle for the row means there is nothing to redraw.
  if (!GetLocalItemRect(item, local)) return;
  // Image to port coordinates.
  const SPoint32 image = GetImageLocation();
  // The image location is the offset of the scrolled content: with image.v at -40, a row whose top
  // is at 100 in the image lies at 60 in the port.
  const VRect port(local.top + image.v, local.left + image.h, local.bottom + image.v, local.right + image.h);
  RefreshRect(port.ToRect());
}

// ---------------------------------------------------------------------------------------
// Pane states

void TDataBrowser::ActivateSelf() {
  Refresh();
  LView::ActivateSelf();
}

void TDataBrowser::DeactivateSelf() {
  Refresh();
  LView::DeactivateSelf();
}

void TDataBrowser::EnableSelf() {
  Refresh();
  LView::EnableSelf();
}

void TDataBrowser::DisableSelf() {
  Refresh();
  LView::DisableSelf();
}

void TDataBrowser::EnableFocusRing(bool) {}
