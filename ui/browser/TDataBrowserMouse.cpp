// TDataBrowser: clicks, the row under the mouse, disclosure triangles and help tags.

#include "ui/browser/TDataBrowser.h"

#include "foundation/geometry/FRect.h"
#include "foundation/system/TOstrelOS.h"
#include "foundation/strings/LString.h"
#include "framework/UThemeDrawing.h"
#include "platform/EventLoop.h"
#include "render/LWindow.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowserServices.h"

namespace {

constexpr SInt32 kDisclosureStep = 40;  // pixels a disclosure animation step moves

Point ToPoint(VPoint p) { return p.ToPoint(); }

}  // namespace

// Opens or closes a container, with or without animation. The image size is held back meanwhile,
// and only animateStep lets it through, so notified rows cause no resizing in between.
void TDataBrowser::ToggleFlag(TDataBrowserItem* item) {
  if (item == nullptr || !item->IsContainer()) return;
  StopEditing();
  FocusDraw();
  // The caller may already be deferring, and its state is put back at the end.
  const bool wasDeferred = fDeferAdjustment;
  SetDeferAdjustment(true);
  TDataBrowserItem* lastTop = nullptr;
  // Nothing lies below the last top-level row that would have to slide, so it opens and closes
  // without animation.
  fItems.FetchItemAt(LArray::index_Last, lastTop);
  const auto recomputeDepth = [this] {
    const SInt16 depth = fDisclosureColumn != 0 ? FindDeepestDisclosure(&fItems) : 0;
    if (depth != fDisclosureDepth) {
      fDisclosureDepth = depth;
      RefreshWithHeader();
    }
  };
  const auto animateStep = [this] {
    // AdjustImageSize returns at once while deferred, so the flag is lifted just for this one
    // step.
    fDeferAdjustment = false;
    AdjustImageSize(false);
    fDeferAdjustment = true;
    if (LWindow* window = GetWindow()) {
      Refresh();
      window->UpdatePort();
    }
  };
  if (item->IsExpanded()) {
    const SInt32 childrenSize = GetVerticalSizeOfItems(item->fChildren);
    // Set before the notifications, so rows that ask IsExpanded while handling them see the new
    // state.
    item->fExpanded = false;
    item->HandleNotification(TDataBrowserItem::kNotifyClosed);
    for (ArrayIndexT i = 1; i <= ArrayIndexT(item->GetNumberOfChildren()); ++i)
      item->GetChild(i)->HandleNotification(TDataBrowserItem::kNotifyParentClosed);
    recomputeDepth();
    if (fAnimateDisclosure && item != lastTop) {
      // For children of 100 pixels the row is drawn with 60 and then 20 extra pixels, and the
      // final Refresh shows it closed.
      for (SInt32 extra = childrenSize - kDisclosureStep; extra > 0; extra -= kDisclosureStep) {
        item->fExtraHeight = SInt16(std::min<SInt32>(extra, 32767));
        animateStep();
      }
      item->fExtraHeight = 0;
    }
  } else {
    item->fExpanded = true;
    item->HandleNotification(TDataBrowserItem::kNotifyOpened);
    recomputeDepth();
    // Looked at only after kNotifyOpened, so children that the row creates in response are
    // animated too.
    if (fAnimateDisclosure && item->fChildren != nullptr && item != lastTop) {
      // Children are not laid out while the row's extra height grows over them.
      item->fExpanded = false;
      const SInt32 childrenSize = GetVerticalSizeOfItems(item->fChildren);
      item->fExpanded = true;
      // For children of 100 pixels the steps are 40 and 80. Setting the extra height back to 0
      // then makes ShowsChildren lay out the real rows.
      for (SInt32 extra = kDisclosureStep; extra < childrenSize; extra += kDisclosureStep) {
        item->fExtraHeight = SInt16(std::min<SInt32>(extra, 32767));
        animateStep();
      }
      item->fExtraHeight = 0;
    }
    for (ArrayIndexT i = 1; i <= ArrayIndexT(item->GetNumberOfChildren()); ++i)
      item->GetChild(i)->HandleNotification(TDataBrowserItem::kNotifyParentOpened);
  }
  SetDeferAdjustment(wasDeferred);
  // Under an outer deferral the resizing is left to whoever started it.
  if (!wasDeferred) AdjustImageSize(false);
  Refresh();
}

// Tries the triangle first, then a double click or the cell under the pointer, then the row as a
// whole. Selecting or editing waits until the button is released, because leaving the row before
// that means a drag.
void TDataBrowser::ClickSelf(const SMouseDownEvent& mouseDown) {
  if (!IsEnabled()) return;
  SwitchTarget(this);
  const VPoint where = PortToImagePoint(mouseDown.wherePort);
  // The mouse-over state follows the pointer on the tracker's ticks; a click that comes
  // before the next tick acts on what the row under the pointer shows now (an option row's
  // name turns into its settings button while hovered), not on where the pointer was.
  if (IsActive()) UpdateMouseOverAt(where);
  const UInt16 modifiers = mouseDown.macEvent.modifiers;
  VRect rowRect;
  TDataBrowserItem* row = GetItemHitBy(where, &fItems, rowRect);
  if (row == nullptr) {
    // Below the last row.
    if (fSelectable) DeselectAllItems();
    return;
  }
  const VRect frame = GetImageFrame();
  if (fDisclosureColumn != 0 && row->IsContainer()) {
    FRect flag(float(rowRect.top), float(rowRect.left), float(rowRect.bottom), float(rowRect.right));
    if (const TColumnInfo* column = FindColumn(fDisclosureColumn)) {
      SInt32 left = 0;
      // RowRect2FlagRect moves this rectangle to the disclosure column and narrows it to the
      // triangle.
      if (GetColumnLeft(column, left)) flag.right = float(left + column->GetCurrentWidth());
    }
    RowRect2FlagRect(row, flag);
    if (where.v >= flag.top && where.v < flag.bottom && where.h >= flag.left && where.h < flag.right) {
      ToggleFlag(row);
      return;
    }
  }
  SInt32 result = TDataBrowserItem::kPlainClick;
  bool checkboxTracked = false;
  TColumnInfo* column = nullptr;
  if (sClickCount >= 2) {
    // result stays kPlainClick, so a double click can still select the row further down.
    row->HandleNotification(TDataBrowserItem::kNotifyDoubleClicked);
  } else {
    VRect cell;
    column = Mouse2ColumnEx(row, where, cell);
    if (column != nullptr && row->IsRepeatableCheckbox(column->fID)) {
      // The first row is toggled, and its new value is the one spread by dragging.
      const bool value = !row->GetCheckboxValue(column->fID);
      row->SetCheckboxValue(column->fID, value);
      row->UpdateItem(0);
      checkboxTracked = true;
      // Dragged across rows: each row passed in the same column takes the same value.
      while (gOS.StillDown()) {
        Point port;
        UInt16 tracking = 0;
        gOS.TrackMouseLocation(this, &port, &tracking);
        VRect otherRect;
        if (TDataBrowserItem* other = GetItemHitBy(PortToImagePoint(port), &fItems, otherRect)) {
          // Rows that already have the value are left alone, so passing over a row again does not
          // switch it back.
          if (other->GetCheckboxValue(column->fID) != value) {
            other->SetCheckboxValue(column->fID, value);
            other->UpdateItem(0);
          }
        }
        if (tracking == kMouseTrackingMouseUp || tracking == kMouseTrackingUserCancelled) break;
      }
    } else if (column != nullptr) {
      FRect text(float(cell.top), float(cell.left), float(cell.bottom), float(cell.right));
      row->ColumnRect2TextRect(column->fID, row->GetNestingLevel(), text);
      result = row->TrackingResult(column->fID, text, ToPoint(where), modifiers);
    }
  }
  // Removed by its own tracking: nothing more to do with it.
  if (!FindItemAnywhere(row)) return;
  VRect shown;
  // Asked for afresh because the row's own tracking may have moved it or scrolled it out of view.
  // The whole-row result is not used.
  if (GetLocalItemRect(row, shown)) {
    const FRect across(float(shown.top), float(frame.left), float(shown.bottom), float(frame.right));
    row->TrackingResult(TDataBrowserItem::kEntireRow, across, ToPoint(where), modifiers);
  }
  // A click that changed a check box neither selects the row nor starts a drag.
  if (!fSelectable || checkboxTracked) return;
  // Leaving the row with the button down starts a drag.
  while (gOS.StillDown()) {
    Point port;
    UInt16 tracking = 0;
    gOS.TrackMouseLocation(this, &port, &tracking);
    if (tracking == kMouseTrackingMouseUp || tracking == kMouseTrackingUserCancelled) break;
    const VPoint now = PortToImagePoint(port);
    // Only leaving upwards or downwards counts; moving sideways within the row is still a click.
    if (now.v < rowRect.top || now.v >= rowRect.bottom) {
      StopEditing();
      DoItemDrag(mouseDown, row);
      return;
    }
  }
  if (result == TDataBrowserItem::kStartEditing && column != nullptr) {
    EditItemColumn(row, column->fID);
  } else if (result == TDataBrowserItem::kPlainClick) {
    // A plain click on a selected row keeps it selected; Command or Shift deselects it. A row that
    // answered kHandledByRow gets neither editing nor a selection change.
    if (!ItemIsSelected(row))
      SelectItem(row);
    else if ((modifiers & (cmdKey | shiftKey)) != 0)
      DeselectItem(row);
  }
}

void TDataBrowser::RightClickSelf(const SMouseDownEvent& mouseDown) {
  const VPoint where = PortToImagePoint(mouseDown.wherePort);
  VRect rowRect;
  if (TDataBrowserItem* row = GetItemHitBy(where, &fItems, rowRect))
    row->DoRightClickItem(ToPoint(where), mouseDown.macEvent.modifiers);
}

void TDataBrowser::MouseWithin(Point portMouse, const EventRecord& event) {
  if (!IsEnabled() || !IsActive()) return;
  UpdateMouseOverAt(PortToImagePoint(portMouse));
  // Help tags: after the mouse has rested for the delay; gone as soon as it moves.
  const UInt32 now = event.when != 0 ? event.when : TickCount();
  // Each movement starts the delay again, so the tag needs the pointer to stay on the very same
  // point.
  if (portMouse.h != fHoverPoint.h || portMouse.v != fHoverPoint.v) {
    fHoverPoint = portMouse;
    fHoverSince = now;
    HideHelpTag();
  } else if (fHelpTag.Length() == 0 && now - fHoverSince >= kHelpTagDelay) {
    Point global = portMouse;
    PortToGlobalPoint(global);
    DoHelpTag(global);
    if (fHelpTag.Length() > 0) Refresh();
  }
}

// Keeps fMouseOverItem in step with the pointer. An inactive row counts as none, and the old row
// is told of the leaving before the new one hears of the entering.
void TDataBrowser::UpdateMouseOverAt(const VPoint& where) {
  VRect rowRect;
  TDataBrowserItem* row = GetItemHitBy(where, &fItems, rowRect);
  if (row != nullptr && !row->IsActive()) row = nullptr;
  if (row == fMouseOverItem) {
    if (row != nullptr) row->MouseWithinItem(ToPoint(where));
  } else {
    if (fMouseOverItem != nullptr) fMouseOverItem->MouseLeaveItem();
    fMouseOverItem = row;
    if (row != nullptr) row->MouseEnterItem(ToPoint(where));
  }
}

void TDataBrowser::MouseLeave() {
  if (fMouseOverItem != nullptr) fMouseOverItem->MouseLeaveItem();
  fMouseOverItem = nullptr;
  // A point the mouse will not report, so coming back counts as movement and the delay starts
  // anew.
  fHoverPoint = Point{-32768, -32768};
  HideHelpTag();
}

void TDataBrowser::HideHelpTag() {
  // Called on every mouse movement, so it redraws only when a tag was really showing.
  if (fHelpTag.Length() == 0) return;
  fHelpTag = "";
  fHelpTagHotRect = Rect{};
  Refresh();
}

void TDataBrowser::DoHelpTag(Point globalMouse) {
  // Cleared first, so each early return below leaves no tag behind.
  fHelpTag = "";
  fHelpTagHotRect = Rect{};
  // The help tags the user can switch off; a cell's text cut short is shown whole either way.
  const bool helpTags = TDataBrowserServices::Get().HelpTagsOn();
  Point port = globalMouse;
  GlobalToPortPoint(port);
  const VPoint where = PortToImagePoint(port);
  VRect rowRect;
  TDataBrowserItem* row = GetItemHitBy(where, &fItems, rowRect);
  if (row == nullptr) {
    // Over the empty area below the rows the enclosing view may offer its own tag.
    if (helpTags && GetSuperView() != nullptr) GetSuperView()->DoHelpTag(globalMouse);
    return;
  }
  VRect cell;
  const TColumnInfo* column = Mouse2ColumnEx(row, where, cell);
  if (column == nullptr) return;
  LStr255 tip;
  if (helpTags && row->WantsToolTipForColumn(column->fID)) {
    row->GetToolTipForColunn(column->fID, tip);
  } else {
    // A text the cell has cut short is shown whole.
    FRect textRect(float(cell.top), float(cell.left), float(cell.bottom), float(cell.right));
    row->ColumnRect2TextRect(column->fID, row->GetNestingLevel(), textRect);
    LStr255 text;
    SInt16 font = 3, truncation = 0, justification = column->fJustification;
    // The row may change the truncation and the text rectangle here, and the test below has to use
    // its values.
    if (row->GetItemDescriptor(column->fID, text, font, truncation, textRect, justification) ==
        TDataBrowserItem::kSupplied) {
      // As the cell draws it: 2 pixels free at either edge.
      LStr255 shown(text);
      UThemeDrawing::TruncateToWidth(shown, SInt32(textRect.right - textRect.left) - 4, truncation);
      // Any difference means the text did not fit; a text that fits gives no tag.
      if (LString::CompareBytes(shown.ConstTextPtr(), text.ConstTextPtr(), shown.Length(), text.Length()) != 0)
        tip = text;
    }
  }
  if (tip.Length() == 0) return;
  fHelpTag = tip;
  // The cell in global coordinates.
  const SPoint32 image = GetImageLocation();
  // Adding the image location undoes PortToImagePoint; the corners then go from port to global
  // coordinates.
  Point topLeft = VPoint(cell.top + image.v, cell.left + image.h).ToPoint();
  Point bottomRight = VPoint(cell.bottom + image.v, cell.right + image.h).ToPoint();
  PortToGlobalPoint(topLeft);
  PortToGlobalPoint(bottomRight);
  fHelpTagHotRect = Rect{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
}
