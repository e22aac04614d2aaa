/*
 * Provides the default behaviour of a row and its place in the tree. Each row knows its parent,
 * its array of children and its browser; top-level rows have no parent and sit in the browser's
 * own array, which GetSiblings hides from the navigation methods. Rows override the display and
 * editing defaults, which otherwise report nothing supplied or nothing changed. Work that affects
 * the screen is passed to the browser, so most methods first check that the row has one.
 */
#include "ui/browser/TDataBrowserItem.h"

#include "foundation/geometry/FRect.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/TDataBrowserItemComparator.h"

TDataBrowserItem::TDataBrowserItem(bool deleteWhenRemoved) : fDeleteWhenRemoved(deleteWhenRemoved) {}

TDataBrowserItem::~TDataBrowserItem() { delete fChildren; }

bool TDataBrowserItem::IsSelected() const { return fDataBrowser != nullptr && fDataBrowser->ItemIsSelected(this); }

void TDataBrowserItem::PostGetDescriptor(DataBrowserPropertyID) {}

OSStatus TDataBrowserItem::SetItemDescriptor(DataBrowserPropertyID, const LStr255&) { return kNotSupported; }

// The default result makes the browser's DrawCell turn to DrawItem, so a row overrides one or the
// other to show something.
OSStatus TDataBrowserItem::GetItemDescriptor(DataBrowserPropertyID, LStr255&, SInt16&, SInt16&, FRect&, SInt16&) {
  return kNotSupported;
}

void TDataBrowserItem::ColumnRect2TextRect(DataBrowserPropertyID column, SInt16 nestingLevel, FRect& rect) {
  if (fDataBrowser != nullptr) fDataBrowser->ColumnRect2TextRect(this, fDataBrowser->FindColumn(column), nestingLevel, rect);
}

bool TDataBrowserItem::UsesColumn(DataBrowserPropertyID) const { return true; }

void TDataBrowserItem::DoRightClickItem(Point, UInt16) {}

void TDataBrowserItem::DrawItem(DataBrowserPropertyID, bool, const FRect&) {}

// Editing needs a row that is already selected and an editable column, so a click on an unselected
// row stays a plain click.
SInt32 TDataBrowserItem::TrackingResult(DataBrowserPropertyID column, const FRect&, Point, UInt16) {
  const TColumnInfo* info = fDataBrowser != nullptr ? fDataBrowser->FindColumn(column) : nullptr;
  if (info != nullptr && IsSelected() && info->fEditable) return kStartEditing;
  return kPlainClick;
}

// On kNotifyRemoved the row may delete itself, so a caller must not use it after sending that
// notification.
void TDataBrowserItem::HandleNotification(SInt32 notification) {
  switch (notification) {
    case kNotifyRemoved: {
      // The browser drops its mouse-over reference first, while the row still exists.
      if (fDataBrowser != nullptr) fDataBrowser->ForgetMouseOverItem(this);
      // Children go from the last to the first, each deselected and told.
      while (fChildren != nullptr && fChildren->GetCount() > 0) {
        TDataBrowserItem* child = nullptr;
        // The child leaves the array before it is told, because it may delete itself in response.
        // It clears its own children in the same way, so the whole subtree goes.
        fChildren->RemoveLastItem(child);
        if (child == nullptr) continue;
        if (fDataBrowser != nullptr) fDataBrowser->DeselectItem(child);
        child->HandleNotification(kNotifyRemoved);
      }
      // Has to be the last step, as no member may be touched after it.
      if (fDeleteWhenRemoved) delete this;
      return;
    }
    case kNotifyDeleteKey:
      if (fDataBrowser != nullptr) fDataBrowser->RemoveItem(this);
      return;
    default:
      return;
  }
}

void TDataBrowserItem::UpdateItem(DataBrowserPropertyID property) {
  if (fDataBrowser != nullptr) fDataBrowser->UpdateItem(this, fParent, property);
}

void TDataBrowserItem::RevealItem(DataBrowserPropertyID column, bool toTop) {
  if (fDataBrowser != nullptr) fDataBrowser->RevealItem(this, column, toTop);
}

bool TDataBrowserItem::GetCheckboxValue(DataBrowserPropertyID) const { return false; }

void TDataBrowserItem::SetCheckboxValue(DataBrowserPropertyID, bool) {}

// With this default UpdateColumn passes the row over; a row whose cells change by themselves has
// to override it.
bool TDataBrowserItem::HasChangedSinceLastDraw(DataBrowserPropertyID) const { return false; }

// The flag is kept for every row, but only rows that want mouse-overs are redrawn.
void TDataBrowserItem::MouseEnterItem(Point) {
  fMouseOver = true;
  if (WantsMouseOvers()) UpdateItem(0);
}

void TDataBrowserItem::MouseWithinItem(Point) {}

void TDataBrowserItem::MouseLeaveItem() {
  fMouseOver = false;
  if (WantsMouseOvers()) UpdateItem(0);
}

// 20 stands in while the row belongs to no browser.
SInt16 TDataBrowserItem::GetLineHeight(const FRect&) { return fDataBrowser != nullptr ? fDataBrowser->fRowHeight : 20; }

bool TDataBrowserItem::WantsToolTipForColumn(DataBrowserPropertyID) const { return false; }

void TDataBrowserItem::GetToolTipForColunn(DataBrowserPropertyID column, LStr255& tip) const {
  tip = "";
  const TColumnInfo* info = fDataBrowser != nullptr ? fDataBrowser->FindColumn(column) : nullptr;
  if (info == nullptr) return;
  // A column with an empty title, such as one too narrow for words, falls back to its menu title.
  tip = info->fTitle.Length() > 0 ? info->fTitle : info->fMenuTitle;
}

bool TDataBrowserItem::IsRepeatableCheckbox(DataBrowserPropertyID column) const {
  const TColumnInfo* info = fDataBrowser != nullptr ? fDataBrowser->FindColumn(column) : nullptr;
  return info != nullptr && info->fRepeatableCheckbox;
}

// ---------------------------------------------------------------------------------------
// The tree

TDataBrowserItem* TDataBrowserItem::GetChild(ArrayIndexT index) const {
  TDataBrowserItem* child = nullptr;
  if (fChildren != nullptr) fChildren->FetchItemAt(index, child);
  return child;
}

// Counts the parents: 0 for a top-level row, 1 for its children.
SInt16 TDataBrowserItem::GetNestingLevel() const {
  SInt16 level = 0;
  for (const TDataBrowserItem* p = fParent; p != nullptr; p = p->fParent) ++level;
  return level;
}

TDataBrowserItem* TDataBrowserItem::GetTopItem() {
  TDataBrowserItem* top = this;
  while (top->fParent != nullptr) top = top->fParent;
  return top;
}

// Null only when the row has neither parent nor browser, or its parent has no child array.
DataBrowserItemArray* TDataBrowserItem::GetSiblings() const {
  if (fParent != nullptr) return fParent->fChildren;
  return fDataBrowser != nullptr ? &fDataBrowser->GetItems() : nullptr;
}

// Found by a linear search and counted from 1; 0 means the row is in no array, as while it is
// being moved.
ArrayIndexT TDataBrowserItem::GetSiblingIndex() const {
  const DataBrowserItemArray* siblings = GetSiblings();
  if (siblings == nullptr) return 0;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(siblings->GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    siblings->FetchItemAt(i, row);
    if (row == this) return i;
  }
  return 0;
}

// Gives the last row shown beneath this one, or the row itself. The descend flag opens only this
// row for the search; deeper levels must really be expanded, since the recursive call passes
// false.
TDataBrowserItem* TDataBrowserItem::GetBottomItem(bool descend) {
  if (!IsContainer() || (!IsExpanded() && !descend) || GetNumberOfChildren() == 0) return this;
  return GetChild(ArrayIndexT(GetNumberOfChildren()))->GetBottomItem(false);
}

TDataBrowserItem* TDataBrowserItem::GetPreviousItem(bool descend) {
  const ArrayIndexT index = GetSiblingIndex();
  if (index > 1) {
    TDataBrowserItem* previous = nullptr;
    GetSiblings()->FetchItemAt(index - 1, previous);
    // The row above is the lowest one under the previous sibling: if A is open with children A1
    // and A2 and B follows A, the row before B is A2.
    return previous->GetBottomItem(descend);
  }
  return fParent;  // the first child's parent; none for the first top-level row
}

TDataBrowserItem* TDataBrowserItem::GetNextItem(bool descend) {
  if (descend && IsExpanded() && GetNumberOfChildren() > 0) {
    TDataBrowserItem* first = GetChild(1);
    // A first child that is itself an open container with children is passed over.
    if (first->IsExpanded() && first->GetNumberOfChildren() > 0) return first->GetNextItem(true);
    return first;
  }
  const ArrayIndexT index = GetSiblingIndex();
  DataBrowserItemArray* siblings = GetSiblings();
  if (siblings != nullptr && index > 0 && index < ArrayIndexT(siblings->GetCount())) {
    TDataBrowserItem* next = nullptr;
    siblings->FetchItemAt(index + 1, next);
    return next;
  }
  // After a last child the search goes on from the parent, with false so that it does not enter
  // the same children again. With A holding A1 and A2 and followed by B, A2 leads to B; after the
  // last top-level row the result is null.
  return fParent != nullptr ? fParent->GetNextItem(false) : nullptr;
}

// Tests this row, then its direct children, then each child's subtree, so a nearer match wins: a
// match in the second child is returned before one below the first child. Without a comparator
// nothing matches.
TDataBrowserItem* TDataBrowserItem::FindByStringExact(const LStr255& key) {
  const TDataBrowserItemComparator* comparator = fDataBrowser != nullptr ? fDataBrowser->GetComparator() : nullptr;
  if (comparator != nullptr && comparator->CompareKey(this, key) == 0) return this;
  if (GetNumberOfChildren() == 0) return nullptr;
  if (comparator != nullptr) {
    for (ArrayIndexT i = 1; i <= ArrayIndexT(GetNumberOfChildren()); ++i) {
      TDataBrowserItem* child = GetChild(i);
      if (comparator->CompareKey(child, key) == 0) return child;
    }
  }
  for (ArrayIndexT i = 1; i <= ArrayIndexT(GetNumberOfChildren()); ++i) {
    if (TDataBrowserItem* hit = GetChild(i)->FindByStringExact(key)) return hit;
  }
  return nullptr;
}

void TDataBrowserItem::SetContainerOpen(bool open) {
  // Returning when the state is unchanged keeps repeated calls from sending notifications twice.
  if (!IsContainer() || fExpanded == open) return;
  // Set before the notifications, so handlers already see the new state. The row is told first,
  // then its direct children; deeper rows hear nothing.
  fExpanded = open;
  HandleNotification(open ? kNotifyOpened : kNotifyClosed);
  for (ArrayIndexT i = 1; i <= ArrayIndexT(GetNumberOfChildren()); ++i)
    GetChild(i)->HandleNotification(open ? kNotifyParentOpened : kNotifyParentClosed);
  if (fDataBrowser == nullptr) return;
  // Opening a top-level row shows level 1, so a disclosure depth of 0 is raised to 1. Closing does
  // not lower it.
  const SInt16 childLevel = SInt16(GetNestingLevel() + 1);
  if (open && childLevel > fDataBrowser->GetDisclosureDepth()) {
    fDataBrowser->RaiseDisclosureDepth(childLevel);
  }
  fDataBrowser->AdjustImageSize(false);
  fDataBrowser->Refresh();
}

// Takes the row out and puts it back relative to the target, children included. False is returned
// with nothing changed for a null target, the row itself or a row without a browser.
bool TDataBrowserItem::MoveItem(TDataBrowserItem* target, SInt16 location) {
  TDataBrowser* browser = fDataBrowser;
  if (browser == nullptr || target == nullptr || target == this) return false;
  // Out of the tree without notifications.
  if (DataBrowserItemArray* siblings = GetSiblings()) {
    // Only the array entry goes. Sending kNotifyRemoved here would empty the row of its children
    // and could delete it.
    if (const ArrayIndexT index = GetSiblingIndex(); index > 0) siblings->RemoveItemsAt(1, index);
  }
  fParent = nullptr;
  // Looked up after the removal, which may have shifted the target. Moving A after C in A, B, C
  // finds C at 2 and inserts at 3, giving B, C, A. A target below the moved row has left the tree
  // with it and is not found.
  const ArrayIndexT targetIndex = browser->GetIndexOfItem(target, &browser->GetItems());
  if (targetIndex == 0) {
    // The row stays out of the tree: it may not stay selected.
    browser->DeselectItem(this);
    return false;
  }
  switch (location) {
    case kBefore: browser->InsertItemAt(this, target->fParent, targetIndex, false); break;
    case kInside: browser->InsertItemAt(this, target, TDataBrowser::kLargestIndex, false); break;
    default: browser->InsertItemAt(this, target->fParent, targetIndex + 1, false); break;
  }
  browser->AdjustImageSize(false);
  browser->Refresh();
  return true;
}
