#pragma once
// LDragAndDrop: a pane's part in in-process drag and drop (LDragTask): the area of the pane
// that drags may be dropped on. While a drag whose every item the area accepts is over it, the
// area is highlighted (IsHilited; the pane draws the highlight, by default a ring inside its
// frame drawn by DrawDragHilite). Subclasses say which items they accept and what a drop does.
//
// Each area registers itself while it exists; the area under a global point is the latest
// made of those whose pane is visible and holds the point.

#include <vector>

#include "framework/LDragTask.h"

class LPane;
struct FRect;

class LDragAndDrop {
 public:
  explicit LDragAndDrop(LPane* pane);
  virtual ~LDragAndDrop();
  LDragAndDrop(const LDragAndDrop&) = delete;
  LDragAndDrop& operator=(const LDragAndDrop&) = delete;

  LPane* GetDropPane() const { return fPane; }

  // Whether the global point lies in the area: by default the pane's visible frame.
  virtual bool PointInDropArea(Point globalPoint) const;
  // Every item of the drag acceptable (and at least one item).
  bool DragIsAcceptable(LDragTask* drag);
  virtual bool ItemIsAcceptable(LDragTask* drag, DragItemRef item);

  // The drag came over the area (canAccept: every item acceptable), moves inside it, left it.
  virtual void EnterDropArea(LDragTask* drag, bool canAccept);
  virtual void InsideDropArea(LDragTask* drag);
  virtual void LeaveDropArea(LDragTask* drag);
  // The button was released over the area: once for each item. bounds: the drag's outline,
  // global.
  virtual void ReceiveDragItem(LDragTask* drag, DragItemRef item, UInt16 flavourCount, const Rect& bounds);
  virtual void HiliteDropArea(LDragTask* drag);
  virtual void UnhiliteDropArea(LDragTask* drag);

  bool IsHilited() const { return fHilited; }
  // Whether the drag now over the area may be dropped on it.
  bool GetCanAcceptCurrentDrag() const { return fCanAcceptCurrentDrag; }
  void SetCanAcceptCurrentDrag(bool canAccept) { fCanAcceptCurrentDrag = canAccept; }

  // The default highlight: a two-pixel ring just inside rect (the pane's drawing coordinates).
  static void DrawDragHilite(const FRect& rect);

  // The drop area under the global point, or none.
  static LDragAndDrop* FindDropArea(Point globalPoint);

 private:
  friend class LDragTask;

  LPane* fPane;
  bool fHilited = false;
  bool fCanAcceptCurrentDrag = false;

  static std::vector<LDragAndDrop*>& Areas();
};
