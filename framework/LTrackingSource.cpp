#include "framework/LTrackingSource.h"

#include "foundation/system/TOstrelOS.h"
#include "platform/EventLoop.h"
#include "render/LPane.h"

namespace {

LTrackingSource sPlatformSource;
LTrackingSource* sInstalled = nullptr;

}  // namespace

LTrackingSource::~LTrackingSource() = default;

UInt32 LTrackingSource::Ticks() { return ::TickCount(); }

bool LTrackingSource::StillDown() { return gOS.StillDown(); }

Point LTrackingSource::MouseInPort(LPane* pane) {
  Point where = ::GetGlobalMouse();
  if (pane != nullptr) pane->GlobalToPortPoint(where);
  return where;
}

void LTrackingSource::WaitNextTick() {
  const UInt32 start = Ticks();
  // A mouse event ends the wait early so that moves show at once; the tick still has to
  // pass before the loop goes on, or a held button would repeat at the event rate.
  while (Ticks() == start && StillDown()) ::WaitForMouseEvent(1.0 / 120.0);
}

UInt16 LTrackingSource::TrackMouse(LPane* pane, Point* wherePort) {
  unsigned short result = 0;
  gOS.TrackMouseLocationWithTimeout(pane, wherePort, &result, 1.0 / 60.0);
  return result;
}

LTrackingSource& LTrackingSource::Get() { return sInstalled != nullptr ? *sInstalled : sPlatformSource; }

void LTrackingSource::Set(LTrackingSource* source) { sInstalled = source; }
