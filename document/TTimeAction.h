#pragma once
// The undo action of a date typed into a date-and-time display: recorded once, when the
// keyboard leaves the display, with the date it showed when the typing began. Undo and redo
// swap that date with the situation's present one (the time keeps it within the edition's
// range and broadcasts the time messages, on which the displays reload).

#include "document/TToggler.h"

class TSituation;

constexpr OSType kTimeActionClassID = 'TIME';

class TTimeAction : public TToggler {
 public:
  // julianDate: UT. Texts: item index of string lists stringList (redo) and stringList + 1
  // (undo).
  TTimeAction(TSituation* situation, double julianDate, SInt16 stringList, SInt16 index, bool alreadyDone);

  OSType GetClassID() const override;
  double GetJulianDate() const { return fJulianDate; }

 protected:
  void Toggle() override;

 private:
  TSituation* fSituation;  // not owned; the action lives in its undo history
  double fJulianDate;
};
