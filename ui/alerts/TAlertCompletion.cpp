/*
 * Makes a sheet question's timer suspender on demand, at most one for each object, and leaves
 * sheet keys unhandled by default.
 */
#include "ui/alerts/TAlertCompletion.h"

#include "foundation/system/LTimerTask.h"

TAlertCompletion::TAlertCompletion(LCommander* superCommander) : LCommander(superCommander) {}

TAlertCompletion::~TAlertCompletion() = default;

void TAlertCompletion::MakeTimerSuspender() {
  if (fTimerSuspender == nullptr) fTimerSuspender = std::make_unique<LTimerSuspender>();
}

bool TAlertCompletion::HandleSheetKey(const EventRecord&) { return false; }
