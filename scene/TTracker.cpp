/*
 * Runs a drag as a series of steps that mouse and manual callers share. TrackIt feeds points to
 * DoTrackerStuff until the button is released, the tracking is cancelled or the tracker reports
 * itself done; the manual calls go through the same start, step and stop one at a time.
 * DoTrackerStuff constrains the point before ContinueTracking sees it, and fLastRead and fPrevious
 * carry the last points over to the next step.
 */
#include "scene/TTracker.h"

#include <algorithm>
#include <cmath>

#include "foundation/system/TOstrelOS.h"
#include "framework/LTrackingSource.h"
#include "platform/EventLoop.h"
#include "foundation/strings/LString.h"
#include "render/LPane.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"
#include "scene/TScenePreferences.h"

TTracker* TTracker::sCurrentTracker = nullptr;

TTracker::TTracker(QDPoint start, LPane* pane)
    : fStart(float(start.v), float(start.h)), fPane(pane), fCurrent(start) {}

TTracker::~TTracker() {
  // A tracker destroyed while it is the current one must not stay reachable through the static
  // pointer.
  if (sCurrentTracker == this) sCurrentTracker = nullptr;
}

void TTracker::TrackConstrain(QDPoint const&, QDPoint& current) {
  if (fPane == nullptr) return;
  Rect frame;
  if (!fPane->CalcLocalFrameRect(frame)) return;
  current.v = std::clamp<SInt16>(current.v, frame.top, frame.bottom);
  current.h = std::clamp<SInt16>(current.h, frame.left, frame.right);
}

void TTracker::SetForeColour(TScene* scene) {
  static const RGBColor kBlack{0, 0, 0};
  gGDI.RGBForeColor(scene != nullptr && scene->CurrentlyDrawingOverWhiteSky() ? &kBlack
                                                                               : &gScenePreferences.fTrackingColour);
}

void TTracker::SetTextFontAndSize(long size) {
  gGDI.TextName(LStr255("Geneva"));
  gGDI.TextSize(size);
}

void TTracker::TrackIt() {
  if (fManual) return;
  if (fPane != nullptr) fPane->FocusDraw();
  StartTracking();
  if (IsDoneTracking()) {
    // A tracker that is done as soon as it starts gets one step at the press point, and whatever
    // that step makes of the point becomes the new start.
    QDPoint current(SInt16(fStart.v), SInt16(fStart.h));
    ContinueTracking(QDPoint(SInt16(fStart.v), SInt16(fStart.h)), current, true);
    fStart = FPoint(float(current.v), float(current.h));
  } else {
    fPrevious = QDPoint(-1, -1);
    fLastRead = QDPoint(-1, -1);
    // A step runs at every mouse event and, while the mouse is held still, at every tick,
    // so that trackers acting on the offset from the press or on flowing time go on working.
    LTrackingSource& mouse = LTrackingSource::Get();
    for (;;) {
      Point where{};
      const UInt16 result = mouse.TrackMouse(fPane, &where);
      // A release or a cancel ends the loop without a last step, and StopTracking runs after
      // either.
      if (result == kMouseTrackingMouseUp || result == kMouseTrackingUserCancelled) break;
      // The event gives the mouse in the port; the steps work in the pane's own frame.
      if (fPane != nullptr) fPane->PortToLocalPoint(where);
      fCurrent = QDPoint(where.v, where.h);
      DoTrackerStuff();
      if (IsDoneTracking()) break;
    }
  }
  StopTracking();
}

void TTracker::DoTrackerStuff() {
  if (fPane != nullptr) fPane->FocusDraw();
  // Compares raw readings, taken before the nudge and the constraint; fPrevious instead holds the
  // point as the last step left it. With the press at h 100, a mouse still there is nudged to 101
  // while fLastRead stays at 100.
  const bool changed = !(fLastRead == fCurrent);
  fLastRead = fCurrent;
  // No step sees a drag of zero length.
  if (float(fCurrent.v) == fStart.v && float(fCurrent.h) == fStart.h) fCurrent.h += 1;
  const QDPoint start(SInt16(std::lround(fStart.v)), SInt16(std::lround(fStart.h)));
  TrackConstrain(start, fCurrent);
  const bool moved = changed || !(fPrevious == fCurrent);
  ContinueTracking(start, fCurrent, moved);
  fPrevious = fCurrent;
}

void TTracker::StartManualTracking() {
  // Set first, as it keeps TrackIt from running its own loop until StopManualTracking clears it.
  fManual = true;
  if (fPane != nullptr) fPane->FocusDraw();
  StartTracking();
  fPrevious = QDPoint(-1, -1);
  fLastRead = QDPoint(-1, -1);
}

void TTracker::UpdateManualTracking(QDPoint const& point) {
  fCurrent = point;
  DoTrackerStuff();
}

void TTracker::StopManualTracking() {
  if (fPane != nullptr) fPane->FocusDraw();
  StopTracking();
  fManual = false;
}
