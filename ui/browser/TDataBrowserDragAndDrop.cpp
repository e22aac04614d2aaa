// TDataBrowser as a drop area: column drags within the header, row drags within the tree,
// where a dropped row lands, and the drop highlight.

#include <cstdint>

#include "foundation/geometry/FRect.h"
#include "framework/LDragAndDrop.h"
#include "framework/LDragTask.h"
#include "render/TOstrelGDI.h"
#include "ui/browser/TColumnDragger.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowser.h"

namespace {

// Connects the browser to drag and drop: a small drop area object forwards the library's callbacks
// to the browser, which tells column drags from row drags by the flavour the item carries. A row
// travels as the numeric value of its pointer and is accepted only once a row of this tree matches
// that value. While the mouse moves, columns are handled step by step and rows only set the drop
// highlight; the tree itself changes in ReceiveDragItem. Both the highlight and the drop use
// RowDropTarget, so the place shown and the place used follow the same rules.
const RGBColor kDropHighlight{0x2222, 0x5555, 0xDDDD};

// The browser's drop operations behind the class library's drop area.
class TDataBrowserDropArea : public LDragAndDrop {
 public:
  explicit TDataBrowserDropArea(TDataBrowser* browser) : LDragAndDrop(browser), fBrowser(browser) {}
  bool ItemIsAcceptable(LDragTask* drag, DragItemRef item) override { return fBrowser->ItemIsAcceptable(drag, item); }
  void EnterDropArea(LDragTask* drag, bool canAccept) override { fBrowser->EnterDropArea(drag, canAccept); }
  void LeaveDropArea(LDragTask* drag) override { fBrowser->LeaveDropArea(drag); }
  void InsideDropArea(LDragTask* drag) override { fBrowser->InsideDropArea(drag); }
  void ReceiveDragItem(LDragTask* drag, DragItemRef item, UInt16 flavours, const Rect& bounds) override {
    fBrowser->ReceiveDragItem(drag, item, flavours, bounds);
  }

 private:
  // Borrowed: the drop area has no part in the browser's lifetime, so the browser must outlive it.
  TDataBrowser* fBrowser;
};

// The 8-byte value a drag item carries under the flavour; false when it has none of that size.
bool ReadReference(LDragTask* drag, DragItemRef item, FlavorType flavour, UInt64& value) {
  if (drag == nullptr || !drag->HasFlavor(item, flavour)) return false;
  // Passed in as the room available and read back as the size delivered; a shorter or longer value
  // is rejected even if the call succeeds.
  UInt32 size = sizeof value;
  return drag->GetFlavorData(item, flavour, &value, size) && size == sizeof value;
}

}  // namespace

LDragAndDrop* TDataBrowser::MakeDropArea(TDataBrowser* browser) { return new TDataBrowserDropArea(browser); }

// Deleting needs the complete LDragAndDrop type, which this file includes.
void TDataBrowser::DropAreaDeleter::operator()(LDragAndDrop* area) const { delete area; }

// Goes from screen to port to image coordinates, the space in which rows and columns are laid out,
// so the result already allows for scrolling.
VPoint TDataBrowser::GlobalToImagePoint(Point globalPoint) const {
  Point port = globalPoint;
  GlobalToPortPoint(port);
  return PortToImagePoint(port);
}

TColumnInfo* TDataBrowser::GetColumnFromDragReference(LDragTask* drag, UInt32 itemReference) const {
  UInt64 value = 0;
  if (!ReadReference(drag, itemReference, TColumnDragger::kColumnFlavour, value)) return nullptr;
  // Compared with this browser's own columns before it is used.
  return GetColumnFromDragReference(TColumnDragger::kColumnFlavour, value);
}

// Walks the whole tree with an explicit stack, including the children of collapsed rows, so a
// dragged row is found even if its parent has closed since. Returns null when the flavour is
// absent or no row matches.
TDataBrowserItem* TDataBrowser::GetRowFromDragReference(LDragTask* drag, UInt32 itemReference) const {
  UInt64 value = 0;
  if (!ReadReference(drag, itemReference, kRowFlavour, value)) return nullptr;
  // A value, not a pointer, until a row of this tree is found equal to it.
  std::vector<const DataBrowserItemArray*> stack{&fItems};
  while (!stack.empty()) {
    const DataBrowserItemArray* rows = stack.back();
    stack.pop_back();
    for (ArrayIndexT i = 1; i <= ArrayIndexT(rows->GetCount()); ++i) {
      TDataBrowserItem* candidate = nullptr;
      rows->FetchItemAt(i, candidate);
      if (candidate == nullptr) continue;
      if (UInt64(reinterpret_cast<std::uintptr_t>(candidate)) == value) return candidate;
      if (candidate->GetChildren() != nullptr) stack.push_back(candidate->GetChildren());
    }
  }
  return nullptr;
}

// Columns are accepted whatever fRowsDraggable says; that flag governs rows alone. The item must
// come from this browser, since both lookups search its own columns and rows.
bool TDataBrowser::ItemIsAcceptable(LDragTask* drag, UInt32 itemReference) {
  if (GetColumnFromDragReference(drag, itemReference) != nullptr) return true;
  return fRowsDraggable && GetRowFromDragReference(drag, itemReference) != nullptr;
}

void TDataBrowser::EnterDropArea(LDragTask* drag, bool) {
  // Column moves are measured from where the drag began.
  if (drag != nullptr) fLastDragH = GlobalToImagePoint(drag->GetOrigin()).h;
}

void TDataBrowser::LeaveDropArea(LDragTask*) {
  // Acceptance is withdrawn along with the highlight, so neither outlasts the drag's stay over the
  // browser.
  if (fDropArea != nullptr) fDropArea->SetCanAcceptCurrentDrag(false);
  SetDropHighlight(nullptr, kInsertBefore);
}

void TDataBrowser::InsideDropArea(LDragTask* drag) {
  if (drag == nullptr || drag->CountItems() == 0) return;
  // Only the first item of a drag steers the feedback.
  const DragItemRef item = drag->GetItemReference(1);
  const VPoint mouse = GlobalToImagePoint(drag->GetMouse());
  UInt64 value = 0;
  if (ReadReference(drag, item, TColumnDragger::kColumnFlavour, value)) {
    // The previous position goes in with the new one, so fLastDragH may be updated only after the
    // call. With the mouse going from 120 to 135, the call sees 135 and 120, and the next one
    // starts from 135.
    InsideDropArea(TColumnDragger::kColumnFlavour, value, mouse.h, fLastDragH);
    fLastDragH = mouse.h;
    return;
  }
  TDataBrowserItem* row = fRowsDraggable ? GetRowFromDragReference(drag, item) : nullptr;
  TDataBrowserItem* target = nullptr;
  SInt16 location = kInsertBefore;
  if (row != nullptr && RowDropTarget(row, mouse, target, location))
    SetDropHighlight(target, location);
  else
    SetDropHighlight(nullptr, kInsertBefore);
}

void TDataBrowser::ReceiveDragItem(LDragTask* drag, UInt32 itemReference, UInt16, const Rect&) {
  // Cleared before the move, so that fDropRow no longer refers to a row while the tree is being
  // changed.
  SetDropHighlight(nullptr, kInsertBefore);
  TDataBrowserItem* row = fRowsDraggable ? GetRowFromDragReference(drag, itemReference) : nullptr;
  // Column drags also end here, as they are dealt with in InsideDropArea while the mouse moves.
  if (row == nullptr) return;
  TDataBrowserItem* target = nullptr;
  SInt16 location = kInsertBefore;
  if (RowDropTarget(row, GlobalToImagePoint(drag->GetMouse()), target, location)) row->MoveItem(target, location);
}

// Splits the row under the point into three bands and sets the location by the band. Returns null,
// with location untouched, when no row is hit.
TDataBrowserItem* TDataBrowser::GetInsertionLocation(VPoint imagePoint, SInt16& location) {
  VRect rect;
  TDataBrowserItem* row = GetItemHitBy(imagePoint, &fItems, rect);
  if (row == nullptr) return nullptr;
  // Integer division leaves the remainder to the last band: a row 20 high has a third of 6, so
  // offsets 0 to 5 mean before, 6 to 11 the middle and 12 to 19 the bottom. The bottom band of an
  // open container means inside, because its children are drawn directly below it.
  const SInt32 third = (rect.bottom - rect.top) / 3;
  const SInt32 y = imagePoint.v - rect.top;
  if (y < third)
    location = kInsertBefore;
  else if (y < 2 * third)
    location = row->AcceptDragDropWithin() ? kInsertInside : kInsertAfter;
  else
    location = row->AcceptDragDropWithin() && row->IsExpanded() ? kInsertInside : kInsertAfter;
  return row;
}

// Finds the target and climbs from it to the top level. If row A holds B and B holds C, dropping A
// on C visits C, B and A and is refused; dropping A on itself fails at the first step.
bool TDataBrowser::RowDropTarget(TDataBrowserItem* row, VPoint imagePoint, TDataBrowserItem*& target, SInt16& location) {
  target = GetInsertionLocation(imagePoint, location);
  if (target == nullptr) return false;
  // A row cannot go next to or into itself or its own descendants: it would leave the tree.
  for (const TDataBrowserItem* up = target; up != nullptr; up = up->GetParent())
    if (up == row) return false;
  return true;
}

void TDataBrowser::SetDropHighlight(TDataBrowserItem* row, SInt16 location) {
  // Avoids a redraw on every mouse move within the same band. Without a row the location has no
  // meaning, so it is not compared.
  if (row == fDropRow && (row == nullptr || location == fDropLocation)) return;
  fDropRow = row;
  fDropLocation = location;
  Refresh();
}

void TDataBrowser::DrawDropHighlight() {
  if (fDropRow == nullptr) return;
  VRect row;
  if (!GetImageItemBounds(fDropRow, row)) return;
  const VRect frame = GetImageFrame();
  if (row.bottom < frame.top || row.top > frame.bottom) return;
  // The mark starts at the target's own indent: at nesting level 2 with an indent of 16 it begins
  // 32 pixels in, which shows the level the row would join.
  const float left = float(frame.left) + float(fDropRow->GetNestingLevel()) * float(fIndent);
  const float right = float(frame.right);
  gGDI.RGBForeColor(&kDropHighlight);
  switch (fDropLocation) {
    case kInsertBefore:
      // The bar straddles the edge between two rows: for a row top of 40 it covers 39 to 41. FRect
      // takes top, left, bottom, right.
      gGDI.PaintRect(FRect(float(row.top) - 1.0f, left, float(row.top) + 1.0f, right));
      break;
    case kInsertInside: {
      // A two-pixel ring just inside the row.
      const float top = float(row.top), bottom = float(row.bottom);
      gGDI.PaintRect(FRect(top, left, top + 2.0f, right));
      gGDI.PaintRect(FRect(bottom - 2.0f, left, bottom, right));
      // The side strips start and stop 2 pixels short, where the top and bottom strips already
      // cover the corners.
      gGDI.PaintRect(FRect(top + 2.0f, left, bottom - 2.0f, left + 2.0f));
      gGDI.PaintRect(FRect(top + 2.0f, right - 2.0f, bottom - 2.0f, right));
      break;
    }
    default:
      gGDI.PaintRect(FRect(float(row.bottom) - 1.0f, left, float(row.bottom) + 1.0f, right));
      break;
  }
}

// Starts a drag for one row and returns when DoDrag does. The item must belong to this browser if
// it is to be dropped here again, because the receiving side looks its value up in the tree.
void TDataBrowser::DoItemDrag(const SMouseDownEvent& mouseDown, TDataBrowserItem* item) {
  if (!fRowsDraggable || item == nullptr) return;
  EventRecord start = mouseDown.macEvent;
  start.where = mouseDown.wherePort;
  // The event is given to the drag task in global coordinates, while the mouse-down record holds
  // the port position.
  PortToGlobalPoint(start.where);
  LDragTask drag(start);
  const UInt64 value = UInt64(reinterpret_cast<std::uintptr_t>(item));
  drag.AddFlavor(1, kRowFlavour, &value, sizeof value);
  VRect row;
  if (GetImageItemBounds(item, row)) {
    // Adding the image location turns image coordinates into port ones: a row top of 100 with the
    // image at -40 gives 60. Without bounds the drag still runs, only without an outline.
    const SPoint32 image = GetImageLocation();
    Point topLeft = VPoint(row.top + image.v, row.left + image.h).ToPoint();
    Point bottomRight = VPoint(row.bottom + image.v, row.right + image.h).ToPoint();
    PortToGlobalPoint(topLeft);
    PortToGlobalPoint(bottomRight);
    drag.AddRectangle(Rect{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h});
  }
  drag.DoDrag(this);
  // Clears a highlight left over from a drag that ended with no drop here.
  SetDropHighlight(nullptr, kInsertBefore);
}
