/*
 * Drags a column header sideways as a drag task whose data is the column's address. The
 * constructor starts the drag and marks the column in the browser, Run feeds mouse positions to
 * DragTo, and Finish drops at the last position and stores the new column order. The destructor
 * also calls Finish, so a drag that is never run still ends.
 */
#include "ui/browser/TColumnDragger.h"

#include <algorithm>
#include <cstdint>

#include "foundation/system/TOstrelOS.h"
#include "framework/LDragTask.h"
#include "render/LPane.h"
#include "ui/browser/TColumnHeaderControl.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowser.h"

TColumnDragger::TColumnDragger(TDataBrowser* browser, TColumnInfo* column, SInt32 grabOffset)
    : fBrowser(browser), fReference(UInt64(reinterpret_cast<std::uintptr_t>(column))), fGrabOffset(grabOffset) {
  SInt32 left = 0;
  fLastH = grabOffset;
  // The drag starts where the column was grabbed: a left edge of 120 and an offset of 15 give 135.
  if (fBrowser != nullptr && fBrowser->GetColumnLeft(column, left)) fLastH = left + grabOffset;
  EventRecord start{};
  start.what = mouseDown;
  start.where = GlobalPointOf(fLastH);
  fDrag = std::make_unique<LDragTask>(start);
  fDrag->AddFlavor(1, kColumnFlavour, &fReference, sizeof fReference);
  if (fBrowser != nullptr) {
    fBrowser->fDraggedColumn = fBrowser->GetColumnFromDragReference(kColumnFlavour, fReference);
    fBrowser->RefreshWithHeader();
  }
}

Point TColumnDragger::GlobalPointOf(SInt32 imageH) const {
  if (fBrowser == nullptr) return Point{};
  Rect frame;
  fBrowser->CalcPortFrameRect(frame);
  // Keeps the point inside the frame: edges 10 and 210 allow 10 to 209. The inner max keeps the
  // upper bound from falling below the lower one, which std::clamp requires, when the frame has no
  // width.
  const SInt32 portH = std::clamp<SInt32>(imageH + fBrowser->GetImageLocation().h, frame.left, std::max<SInt32>(frame.left, frame.right - 1));
  Point global{frame.top, SInt16(portH)};
  fBrowser->PortToGlobalPoint(global);
  return global;
}

TColumnDragger::~TColumnDragger() { Finish(); }

void TColumnDragger::Run() {
  if (fBrowser == nullptr) return;
  LPane* tracked = fBrowser->GetHeaderControl() != nullptr ? static_cast<LPane*>(fBrowser->GetHeaderControl())
                                                            : static_cast<LPane*>(fBrowser);
  while (gOS.StillDown()) {
    Point where;
    UInt16 result = 0;
    gOS.TrackMouseLocation(tracked, &where, &result);
    // Only sideways: the vertical position does not matter.
    DragTo(fBrowser->PortToImagePoint(where).h);
    if (result == kMouseTrackingMouseUp || result == kMouseTrackingUserCancelled) break;
  }
  Finish();
}

void TColumnDragger::DragTo(SInt32 imageH) {
  if (fBrowser != nullptr && !fFinished) fDrag->MoveTo(GlobalPointOf(imageH));
  fLastH = imageH;
}

void TColumnDragger::Finish() {
  // The flag makes the destructor's call harmless after Run.
  if (fFinished || fBrowser == nullptr) return;
  fFinished = true;
  fDrag->Drop(GlobalPointOf(fLastH));
  fBrowser->fDraggedColumn = nullptr;
  ColumnArray& columns = fBrowser->GetColumns();
  // Numbers the columns by their present places, so three columns get 1, 2 and 3 before the order
  // is written.
  for (ArrayIndexT i = 1; i <= ArrayIndexT(columns.GetCount()); ++i) fBrowser->GetColumnAt(i)->fOrder = double(i);
  fBrowser->ReadColumnOrderless();
  fBrowser->WriteColumnOrder();
  fBrowser->RefreshWithHeader();
}
