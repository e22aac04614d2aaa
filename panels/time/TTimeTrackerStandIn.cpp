// STAND-IN: see TTimeTrackerStandIn.h.

#include "panels/time/TTimeTrackerStandIn.h"

#include "document/TSituation.h"
#include "time/TFlowingTime.h"

TTimeTracker::TTimeTracker(QDPoint start, LPane* pane, TSituation* situation, TTimeTrackerCallbackMixin* callback,
                           short deadZone)
    : TTracker(start, pane), fSituation(situation), fCallback(callback), fDeadZone(deadZone) {}

TTimeTracker::~TTimeTracker() = default;

void TTimeTracker::StartTracking() {
  // Starting from the press column means that nothing is reported until the pointer has really
  // moved sideways.
  fLastH = SInt16(fStart.h);
  fTimeMoved = false;
  if (fSituation != nullptr && fSituation->GetTime() != nullptr)
    fStartJulianDate = fSituation->GetTime()->GetJulianDate();
}

void TTimeTracker::TrackConstrain(QDPoint const&, QDPoint&) {}

void TTimeTracker::ContinueTracking(QDPoint const& start, QDPoint& current, unsigned char) {
  if (fSituation == nullptr || fCallback == nullptr) return;
  if (current.h == fLastH) return;
  fLastH = current.h;
  const int distance = int(current.h) - int(start.h);
  if (distance > fDeadZone || distance < -fDeadZone) {
    // The dead zone is taken off toward zero, so offsets grow from 1 just outside it: with a zone
    // of 4, a distance of 10 gives 6 and a distance of -10 gives -6.
    const int offset = distance > 0 ? distance - fDeadZone : distance + fDeadZone;
    fCallback->TimeTrackerCallback(this, short(offset));
    fTimeMoved = true;
    return;
  }
  TFlowingTime* time = fSituation->GetTime();
  // Inside the dead zone, 0 is reported while the date still differs from the one at the start;
  // once the date is back there, further moves inside report nothing.
  if (time != nullptr && time->GetJulianDate() != fStartJulianDate) fCallback->TimeTrackerCallback(this, 0);
}
