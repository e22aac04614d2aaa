// TDataBrowser: navigation keys, the delete key and type-ahead.

#include "ui/browser/TDataBrowser.h"

#include "platform/EventLoop.h"
#include "ui/browser/TDataBrowserItemComparator.h"
#include "ui/browser/TNavTableTypingTimeout.h"

namespace {

// Character codes of the keys (the event's low byte).
enum : UInt8 {
  kHomeChar = 1,
  kEndChar = 4,
  kBackspaceChar = 8,
  kPageUpChar = 11,
  kPageDownChar = 12,
  kLeftArrowChar = 28,
  kRightArrowChar = 29,
  kUpArrowChar = 30,
  kDownArrowChar = 31,
  kForwardDeleteChar = 127,
};

}  // namespace

bool TDataBrowser::HandleKeyPress(const EventRecord& event) {
  FocusDraw();
  const UInt8 c = UInt8(event.message & 0xFF);
  // The list holds one selection, so Shift gives its arrows no meaning: Shift with an arrow
  // goes on along the chain (in a sky window to the sky, where it moves the observer).
  const bool shiftedArrow = (event.modifiers & shiftKey) != 0 && c >= kLeftArrowChar && c <= kDownArrowChar;
  if (shiftedArrow) return LCommander::HandleKeyPress(event);
  switch (c) {
    case kBackspaceChar:
    case kForwardDeleteChar:
      DeleteKeyHit();
      return true;
    case kHomeChar:
    case kEndChar:
    case kPageUpChar:
    case kPageDownChar:
    case kUpArrowChar:
    case kDownArrowChar:
      // Without selectable rows the key leaves the switch and goes on to LCommander.
      if (!fSelectable) break;
      DoNavigationKey(event);
      return true;
    case kLeftArrowChar:
      // DoNavigationKey uses the selected row unchecked for the left and right arrows, so both
      // cases must make sure here that there is one.
      if (!fSelectable || fDisclosureColumn == 0 || fSelectedItem == nullptr) break;
      DoNavigationKey(event);
      return true;
    case kRightArrowChar:
      if (!fSelectable || fDisclosureColumn == 0 || fSelectedItem == nullptr || !fSelectedItem->IsContainer()) break;
      DoNavigationKey(event);
      return true;
    default:
      // Command combinations are passed on so that they can still act as menu shortcuts. Codes
      // from 128 up count as typing too.
      if (c >= 32 && c != kForwardDeleteChar && fSelectable && fTypeAheadEnabled && (event.modifiers & cmdKey) == 0) {
        DoAddChar(c);
        return true;
      }
      break;
  }
  return LCommander::HandleKeyPress(event);
}

void TDataBrowser::MoveSelectionTo(SInt32 rowNumber) {
  // The old selection goes first, so a number that matches no shown row leaves nothing selected.
  DeselectAllItems();
  if (TDataBrowserItem* row = GetShownRow(rowNumber)) SelectItem(row);
}

void TDataBrowser::DoNavigationKey(const EventRecord& event) {
  const UInt8 c = UInt8(event.message & 0xFF);
  const SInt32 shown = SInt32(GetItemCount(3, true));
  const SInt32 selected = GetSelectedRow();
  SDimension16 frame;
  GetFrameSize(frame);
  // One row less than fits in the frame: 200 pixels with rows of 20 give 10 - 1 = 9.
  const SInt32 page = (fRowHeight > 0 ? frame.height / fRowHeight : 0) - 1;
  bool reveal = true;
  switch (c) {
    case kHomeChar:
      SelectFirstItem();
      break;
    case kEndChar:
      SelectLastItem();
      break;
    case kPageUpChar: {
      // May fall before the first row: from row 5 with a page of 9 it is -4, which selects the
      // first row.
      const SInt32 to = selected - page;
      if (to <= 1)
        SelectFirstItem();
      else
        MoveSelectionTo(to);
      break;
    }
    case kPageDownChar: {
      const SInt32 to = selected + page;
      if (to >= shown)
        SelectLastItem();
      else
        MoveSelectionTo(to);
      break;
    }
    case kUpArrowChar:
      MoveSelectionTo(selected <= 2 ? 1 : selected - 1);
      break;
    case kDownArrowChar:
      // With no selection the key starts at row 1. On the last shown row the selection stays, but
      // the row is still revealed below.
      if (fSelectedItem == nullptr)
        MoveSelectionTo(1);
      else if (selected < shown)
        MoveSelectionTo(selected + 1);
      break;
    case kLeftArrowChar: {
      reveal = false;
      TDataBrowserItem* row = fSelectedItem;
      // An open container closes. Any other row hands the selection to its parent, which then
      // closes; the parent is selected first so that the selection is not left on a row about to
      // be hidden. A top-level row that is not open does nothing.
      if (row->IsExpanded()) {
        row->SetContainerOpen(false);
      } else if (TDataBrowserItem* parent = row->GetParent()) {
        SelectItem(parent);
        parent->SetContainerOpen(false);
      }
      break;
    }
    case kRightArrowChar: {
      reveal = false;
      TDataBrowserItem* row = fSelectedItem;
      // A first press opens the container, a second steps to its first child; an open container
      // without children keeps the selection.
      if (row->IsExpanded()) {
        if (row->GetChildren() != nullptr && row->GetNumberOfChildren() > 0) SelectItem(row->GetChild(1));
      } else {
        row->SetContainerOpen(true);
      }
      break;
    }
    default:
      return;
  }
  if (reveal) {
    UpdatePort();
    if (fSelectedItem != nullptr) RevealItem(fSelectedItem, 0, false);
  }
}

void TDataBrowser::DoAddChar(unsigned char c) {
  // Made at the first typed character and kept, so later characters reach the same object with
  // their tick counts.
  if (!fTypingTimeout) fTypingTimeout = std::make_unique<TNavTableTypingTimeout>(this);
  fTypingTimeout->AddChar(c, TickCount());
}

void TDataBrowser::DoStringSelection(const LStr255& key) {
  // Without a match both the selection and the scroll position stay as they are.
  if (TDataBrowserItem* row = FindByString(key)) {
    RevealItem(row, 0, false);
    SelectItem(row);
  }
}
