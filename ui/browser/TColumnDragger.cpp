#include "ui/browser/TColumnDragger.h"

#include <cstdint>

#include "foundation/system/TOstrelOS.h"
#include "render/LPane.h"
#include "ui/browser/TColumnHeaderControl.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowser.h"

TColumnDragger::TColumnDragger(TDataBrowser* browser, TColumnInfo* column, SInt32 grabOffset)
    : fBrowser(browser), fReference(UInt64(reinterpret_cast<std::uintptr_t>(column))), fGrabOffset(grabOffset) {
  SInt32 left = 0;
  fLastH = grabOffset;
  if (fBrowser != nullptr && fBrowser->GetColumnLeft(column, left)) fLastH = left + grabOffset;
  if (fBrowser != nullptr) {
    fBrowser->fDraggedColumn = fBrowser->GetColumnFromDragReference(kColumnFlavour, fReference);
    fBrowser->RefreshWithHeader();
  }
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
  if (fBrowser != nullptr && !fFinished) fBrowser->InsideDropArea(kColumnFlavour, fReference, imageH, fLastH);
  fLastH = imageH;
}

void TColumnDragger::Finish() {
  if (fFinished || fBrowser == nullptr) return;
  fFinished = true;
  fBrowser->fDraggedColumn = nullptr;
  ColumnArray& columns = fBrowser->GetColumns();
  for (ArrayIndexT i = 1; i <= ArrayIndexT(columns.GetCount()); ++i) fBrowser->GetColumnAt(i)->fOrder = double(i);
  fBrowser->ReadColumnOrderless();
  fBrowser->WriteColumnOrder();
  fBrowser->RefreshWithHeader();
}
