/*
 * Recentres the first subview sideways after each resize, once the base class has applied the new
 * size.
 */
#include "internet/solar_weather/TCentreView.h"

TCentreView::TCentreView(LStream* stream) : LView(stream) {}

void TCentreView::ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) {
  LView::ResizeFrameBy(widthDelta, heightDelta, refresh);
  CentreFirstSubview(refresh);
}

void TCentreView::CentreFirstSubview(Boolean refresh) {
  if (fSubPanes.empty() || fSubPanes.front() == nullptr) return;
  LPane* first = fSubPanes.front();
  SDimension16 mine, theirs;
  GetFrameSize(mine);
  first->GetFrameSize(theirs);
  SPoint32 at, myAt;
  first->GetFrameLocation(at);
  GetFrameLocation(myAt);
  // A view at 10, 300 wide, puts a subview 200 wide at 10 + 50 = 60.
  const SInt32 wanted = myAt.h + (SInt32(mine.width) - SInt32(theirs.width)) / 2;
  if (wanted != at.h) first->MoveBy(wanted - at.h, 0, refresh);
}
