/*
 * Carries a drag's items and tells drop areas what the mouse does with them. DoDrag polls the
 * mouse and feeds global points to MoveTo, which swaps the current area and sends the enter,
 * highlight, inside and leave calls; Drop or Cancel then ends the drag once, guarded by fFinished.
 * Live drags form a chain from sCurrent through fPrevious, which lets a destroyed area be
 * forgotten by all of them. Items must be added before the drag enters an area, because acceptance
 * is decided on entry.
 */
#include "framework/LDragTask.h"

#include <algorithm>
#include <cstring>

#include "foundation/system/TOstrelOS.h"
#include "framework/LDragAndDrop.h"
#include "render/LPane.h"
#include "render/LWindow.h"

LDragTask* LDragTask::sCurrent = nullptr;

LDragTask::LDragTask(const EventRecord& event)
    : fOrigin(event.where), fMouse(event.where), fModifiers(event.modifiers), fPrevious(sCurrent) {
  sCurrent = this;
}

LDragTask::~LDragTask() {
  // Does nothing after a drop or an earlier cancel. Otherwise the area under the mouse is told to
  // leave while the items still exist and the drag is still in the chain.
  Cancel();
  // Drags need not end in the order they began (a drag replaced by the next one): unlink
  // this one wherever it is, so that no later drag's chain leads to it.
  if (sCurrent == this) {
    sCurrent = fPrevious;
  } else {
    for (LDragTask* drag = sCurrent; drag != nullptr; drag = drag->fPrevious)
      if (drag->fPrevious == this) {
        drag->fPrevious = fPrevious;
        break;
      }
  }
}

void LDragTask::AddFlavor(DragItemRef item, FlavorType flavour, const void* data, UInt32 size) {
  auto it = std::find_if(fItems.begin(), fItems.end(), [item](const Item& i) { return i.reference == item; });
  if (it == fItems.end()) {
    fItems.push_back(Item{item, {}});
    it = fItems.end() - 1;
  }
  // With null data or size 0 the flavour is still added, with no bytes, so HasFlavor answers true
  // for it. It can serve as a bare marker.
  Flavor value{flavour, {}};
  if (data != nullptr && size > 0) {
    const auto* bytes = static_cast<const UInt8*>(data);
    value.data.assign(bytes, bytes + size);
  }
  auto f = std::find_if(it->flavours.begin(), it->flavours.end(), [flavour](const Flavor& v) { return v.type == flavour; });
  if (f != it->flavours.end()) *f = std::move(value);
  else it->flavours.push_back(std::move(value));
}

DragItemRef LDragTask::GetItemReference(UInt16 index) const {
  if (index < 1 || index > fItems.size()) return 0;
  return fItems[index - 1].reference;
}

const LDragTask::Item* LDragTask::FindItem(DragItemRef item) const {
  for (const Item& i : fItems)
    if (i.reference == item) return &i;
  return nullptr;
}

UInt16 LDragTask::CountFlavors(DragItemRef item) const {
  const Item* found = FindItem(item);
  return found != nullptr ? UInt16(found->flavours.size()) : 0;
}

bool LDragTask::HasFlavor(DragItemRef item, FlavorType flavour) const {
  const Item* found = FindItem(item);
  if (found == nullptr) return false;
  return std::any_of(found->flavours.begin(), found->flavours.end(), [flavour](const Flavor& f) { return f.type == flavour; });
}

bool LDragTask::GetFlavorData(DragItemRef item, FlavorType flavour, void* out, UInt32& size) const {
  const Item* found = FindItem(item);
  if (found == nullptr) return false;
  for (const Flavor& f : found->flavours) {
    if (f.type != flavour) continue;
    // With a 10-byte flavour and size 4, four bytes are copied and size becomes 10, so a caller
    // can tell that its buffer was too small. A null out just asks for the size.
    const UInt32 n = std::min<UInt32>(size, UInt32(f.data.size()));
    if (out != nullptr && n > 0) std::memcpy(out, f.data.data(), n);
    size = UInt32(f.data.size());
    return true;
  }
  return false;
}

void LDragTask::LeaveArea() {
  LDragAndDrop* area = fArea;
  if (area == nullptr) return;
  // Cleared before the callbacks, so that a call to MoveTo or Cancel from inside them does not
  // leave the same area twice.
  fArea = nullptr;
  if (area->fHilited) area->UnhiliteDropArea(this);
  area->LeaveDropArea(this);
  area->fCanAcceptCurrentDrag = false;
}

void LDragTask::ForgetArea(const LDragAndDrop* area) {
  if (fArea == area) fArea = nullptr;
}

void LDragTask::MoveTo(Point globalMouse) {
  if (fFinished) return;
  fMouse = globalMouse;
  LDragAndDrop* under = LDragAndDrop::FindDropArea(globalMouse);
  if (under != fArea) {
    LeaveArea();
    if (under != nullptr) {
      fArea = under;
      // Asked once per entry. The answer is kept in the area and holds until the drag leaves it,
      // so later moves and the drop do not ask again.
      const bool canAccept = under->DragIsAcceptable(this);
      under->fCanAcceptCurrentDrag = canAccept;
      under->EnterDropArea(this, canAccept);
      // EnterDropArea may have cancelled the drag or destroyed the area, and either clears fArea.
      // The comparison keeps a highlight from being set that nobody would take away.
      if (canAccept && fArea == under) under->HiliteDropArea(this);
    }
  }
  if (fArea != nullptr && fArea->fCanAcceptCurrentDrag) fArea->InsideDropArea(this);
}

bool LDragTask::Drop(Point globalMouse) {
  MoveTo(globalMouse);
  if (fFinished) return false;
  // Set before the area is called, so a MoveTo, Drop or Cancel made while it receives the items
  // has no effect.
  fFinished = true;
  LDragAndDrop* area = fArea;
  const bool accepted = area != nullptr && area->fCanAcceptCurrentDrag;
  if (area != nullptr && area->fHilited) area->UnhiliteDropArea(this);
  if (accepted) {
    for (const Item& item : fItems) area->ReceiveDragItem(this, item.reference, UInt16(item.flavours.size()), fOutline);
  }
  // The area may have gone while it received the items.
  if (fArea != nullptr) {
    fArea->LeaveDropArea(this);
    fArea->fCanAcceptCurrentDrag = false;
    fArea = nullptr;
  }
  return accepted;
}

void LDragTask::Cancel() {
  if (fFinished) return;
  fFinished = true;
  LeaveArea();
}

bool LDragTask::DoDrag(LPane* source) {
  if (source == nullptr) {
    Cancel();
    return false;
  }
  // If the button is already up, the loop is skipped and the drop happens at the last known
  // position.
  Point global = fMouse;
  while (gOS.StillDown()) {
    Point port{};
    UInt16 result = 0;
    gOS.TrackMouseLocation(source, &port, &result);
    global = port;
    source->PortToGlobalPoint(global);
    if (result == kMouseTrackingUserCancelled) {
      Cancel();
      return false;
    }
    // The release point is already in global; Drop moves the drag there first, so the final
    // position is not lost.
    if (result == kMouseTrackingMouseUp) break;
    MoveTo(global);
    // Show the highlight as the mouse moves: the windows under the drag draw now.
    if (fArea != nullptr && fArea->GetDropPane() != nullptr) {
      if (LWindow* window = fArea->GetDropPane()->GetWindow()) window->UpdatePort();
    }
  }
  return Drop(global);
}
