/*
 * Exchanges a kept Julian date with the situation's present one and marks the situation modified.
 * TToggler runs the same Toggle for undo and redo, so after each swap the action holds the date
 * the next one restores. Without a situation or its time nothing changes.
 */
#include "document/TTimeAction.h"

#include "document/TSituation.h"
#include "time/TFlowingTime.h"

TTimeAction::TTimeAction(TSituation* situation, double julianDate, SInt16 stringList, SInt16 index, bool alreadyDone)
    : TToggler(stringList, index, alreadyDone), fSituation(situation), fJulianDate(julianDate) {}

OSType TTimeAction::GetClassID() const { return kTimeActionClassID; }

void TTimeAction::Toggle() {
  if (fSituation == nullptr) return;
  TFlowingTime* time = fSituation->GetTime();
  if (time == nullptr) return;
  const double present = time->GetJulianDate();
  time->SetJulianDate(fJulianDate);
  fJulianDate = present;
  fSituation->SetModified(true);
}
