/*
 * Splits the zoom buttons into two halves and, at each tracking step, zooms the graph according to
 * the half under the mouse, then redraws it at once.
 */
#include "analysis/graph_view/TZoomTracker.h"

#include "analysis/graph_view/TGraphView.h"
#include "framework/LTrackingSource.h"
#include "platform/WindowSystem.h"

namespace {
bool Contains(const Rect& r, const QDPoint& p) { return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom; }
}  // namespace

TZoomTracker::TZoomTracker(QDPoint start, TGraphView* view, const Rect& buttons)
    : TTracker(start, view), fGraphView(view), fZoomInRect(buttons), fZoomOutRect(buttons) {
  // Contains leaves out the right edge, so a point on the shared middle belongs to the zoom-in
  // half alone.
  const SInt16 middle = SInt16((buttons.left + buttons.right) / 2);
  fZoomOutRect.right = middle;
  fZoomInRect.left = middle;
}

void TZoomTracker::StartTracking() { SetThemeCursor(kThemeArrowCursor); }

void TZoomTracker::ContinueTracking(QDPoint const&, QDPoint& current, unsigned char) {
  if (fGraphView == nullptr) return;
  if (Contains(fZoomOutRect, current))
    fGraphView->ZoomTime(0);
  else if (Contains(fZoomInRect, current))
    fGraphView->ZoomTime(1);
  else
    return;
  fGraphView->DrawNow();
}

bool TZoomTracker::IsDoneTracking() { return !LTrackingSource::Get().StillDown() || TTracker::IsDoneTracking(); }
