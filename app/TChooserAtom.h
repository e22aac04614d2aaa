#pragma once
// A row of information with a tick: the ephemeris generator's choice of one column. The
// selection and info subsystem draws these rows; the preferences keep their ticks.

#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

class TChooserAtom {
 public:
  // atomType: the information row's type number; kind: its group.
  TChooserAtom(UInt32 atomType, SInt16 kind, const LStr255& title, bool selected, bool flag, SInt16 value,
               const RGBColor* colour);

  UInt32 GetAtomType() const { return fAtomType; }
  SInt16 GetKind() const { return fKind; }
  const LStr255& GetTitle() const { return fTitle; }
  bool IsSelected() const { return fSelected; }
  void SetSelected(bool selected) { fSelected = selected; }

 private:
  UInt32 fAtomType;
  SInt16 fKind;
  LStr255 fTitle;
  bool fSelected;
  bool fFlag;
  SInt16 fValue;
  bool fHasColour;
  RGBColor fColour{};
};
