#pragma once
// LDragTask: one drag and drop inside this program. A drag carries items, each with data
// under one or more flavours (four-character types), and an outline in global coordinates.
// It follows the mouse from the press that started it until the button is released: the drop
// area under the mouse (LDragAndDrop) is told when the drag enters, moves inside and leaves
// it, highlights itself while it can accept every item, and receives the items when the
// button is released over it. Nothing leaves the process: other programs neither see the
// drag nor can drop onto our panes.
//
// Coordinates: global (screen) points, as LPane::PortToGlobalPoint gives them.

#include <vector>

#include "platform/EventLoop.h"
#include "platform/MacTypes.h"

class LDragAndDrop;
class LPane;

using DragItemRef = UInt32;
using FlavorType = UInt32;

class LDragTask {
 public:
  // event: the mouse-down that starts the drag (its point is the first mouse position).
  explicit LDragTask(const EventRecord& event);
  virtual ~LDragTask();
  LDragTask(const LDragTask&) = delete;
  LDragTask& operator=(const LDragTask&) = delete;

  // Adds the flavour's data to the item (made when it is new). A flavour the item already
  // has is replaced.
  void AddFlavor(DragItemRef item, FlavorType flavour, const void* data, UInt32 size);
  // The outline shown for the items, global.
  void AddRectangle(const Rect& globalOutline) { fOutline = globalOutline; }
  const Rect& GetOutline() const { return fOutline; }

  UInt16 CountItems() const { return UInt16(fItems.size()); }
  // The item at index (from 1); 0 out of range.
  DragItemRef GetItemReference(UInt16 index) const;
  UInt16 CountFlavors(DragItemRef item) const;
  bool HasFlavor(DragItemRef item, FlavorType flavour) const;
  // Copies at most size bytes of the flavour's data and sets size to the flavour's whole size;
  // false when the item has no such flavour.
  bool GetFlavorData(DragItemRef item, FlavorType flavour, void* out, UInt32& size) const;

  // Follows the mouse in the source pane's window until the button is released (a drop) or
  // the drag is cancelled. Answers true when a drop area received the items.
  virtual bool DoDrag(LPane* source);

  // The steps of DoDrag, also for callers that drive a drag themselves: the mouse is now at
  // the global point; the button was released there; the drag was given up.
  void MoveTo(Point globalMouse);
  bool Drop(Point globalMouse);
  void Cancel();

  Point GetMouse() const { return fMouse; }        // global, the latest position
  // The modifier keys held when the drag began (a file from the desktop: when it was dropped).
  UInt16 GetModifiers() const { return fModifiers; }
  Point GetOrigin() const { return fOrigin; }      // global, where the drag began
  LDragAndDrop* GetCurrentArea() const { return fArea; }
  // The drag under way (one at a time), or none.
  static LDragTask* GetCurrentDrag() { return sCurrent; }
  // A drop area that goes away forgets that it was under the drag.
  void ForgetArea(const LDragAndDrop* area);

 private:
  struct Flavor {
    FlavorType type = 0;
    std::vector<UInt8> data;
  };
  struct Item {
    DragItemRef reference = 0;
    std::vector<Flavor> flavours;
  };
  const Item* FindItem(DragItemRef item) const;
  void LeaveArea();

  std::vector<Item> fItems;
  Rect fOutline{};
  Point fOrigin{};
  Point fMouse{};
  UInt16 fModifiers = 0;
  LDragAndDrop* fArea = nullptr;  // the drop area under the mouse
  bool fFinished = false;
  LDragTask* fPrevious = nullptr;

  friend class LDragAndDrop;
  static LDragTask* sCurrent;
};
