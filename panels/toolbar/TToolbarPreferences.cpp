/*
 * Keeps the zoom-out permission in the projection settings and announces its changes through an
 * installed setter or, failing that, a broadcaster of its own.
 */
#include "panels/toolbar/TToolbarPreferences.h"

#include "foundation/system/LBroadcaster.h"
#include "foundation/system/TMessage.h"
#include "projection/TProjectionPreferences.h"

namespace {

TToolbarPreferences::SetAllowProc sSetter = nullptr;
LBroadcaster* sBroadcaster = nullptr;

// Built at the first call, so it does not depend on the order in which files initialise their
// statics.
LBroadcaster& PlainBroadcaster() {
  static LBroadcaster broadcaster;
  return broadcaster;
}

}  // namespace

double TToolbarPreferences::sCrossFadeSeconds = 0.0;
bool TToolbarPreferences::sLocationChangeFlagC = false;

void TToolbarPreferences::Install(SetAllowProc setter, LBroadcaster* broadcaster) {
  sSetter = setter;
  sBroadcaster = broadcaster;
}

bool TToolbarPreferences::GetAllowMaxZoomOut() { return gProjectionPreferences.fAllowMaximumZoomOut; }

void TToolbarPreferences::SetAllowMaxZoomOut(bool allow) {
  // Stored before anyone is told, so listeners that read the permission back get the new value.
  gProjectionPreferences.fAllowMaximumZoomOut = allow;
  if (sSetter != nullptr) {
    sSetter(allow);
    return;
  }
  PlainBroadcaster().BroadcastMessage(TMessage(kAllowMaxZoomOutMessage));
}

double TToolbarPreferences::GetStandardFieldOfView() { return gProjectionPreferences.fStandardFieldOfView; }

// Chosen at each call: a listener added before Install stays with the broadcaster it was given
// then.
LBroadcaster* TToolbarPreferences::GetBroadcaster() {
  return sBroadcaster != nullptr ? sBroadcaster : &PlainBroadcaster();
}
