#pragma once
// TColumnDragger: a column dragged sideways in the header to a new place. The drag (the class
// library's LDragTask) stays in this process and carries the column under the flavour 'fTcL'
// as a value, not a pointer: the browser under the mouse accepts it only when the value
// equals one of its own columns (TDataBrowser::GetColumnFromDragReference), and only then
// uses that column. The mouse is kept on the browser's top row of pixels, within its frame,
// so that the drag moves only sideways.
//
// While the mouse moves over another visible column the dragged one takes that column's
// place (its order becomes the other's -/+ 0.5); at the end the columns are numbered 1, 2, ...
// in their new order and the order is written to the preferences.

#include <memory>

#include "platform/MacTypes.h"

class LDragTask;
class TColumnInfo;
class TDataBrowser;

class TColumnDragger {
 public:
  static constexpr UInt32 kColumnFlavour = 'fTcL';

  // Begins the drag of the column of the browser, grabbed grabOffset pixels from its left.
  TColumnDragger(TDataBrowser* browser, TColumnInfo* column, SInt32 grabOffset);
  ~TColumnDragger();
  TColumnDragger(const TColumnDragger&) = delete;
  TColumnDragger& operator=(const TColumnDragger&) = delete;

  // Follows the mouse until the button is released, then Finish.
  void Run();
  // The mouse is at imageH (the browser's image, horizontally) over the browser.
  void DragTo(SInt32 imageH);
  // Ends the drag: renumbers the columns and writes their order.
  void Finish();
  // What the drag carries.
  UInt64 GetReference() const { return fReference; }
  LDragTask* GetDrag() const { return fDrag.get(); }

 private:
  TDataBrowser* fBrowser;
  UInt64 fReference;    // the column, as a value
  SInt32 fGrabOffset;   // pixels from the column's left edge
  SInt32 fLastH;
  bool fFinished = false;
  std::unique_ptr<LDragTask> fDrag;
  // The global point of an image position along the browser's top edge.
  Point GlobalPointOf(SInt32 imageH) const;
};
