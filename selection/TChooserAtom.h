#pragma once
// A row of the heads-up display's chooser: whether it is switched on there, with a number,
// a colour and a second flag that it only keeps.

#include <optional>

#include "selection/TInfoAtom.h"

class TChooserAtom : public TInfoAtom {
 public:
  // The colour is copied only when given; otherwise it stays unset.
  TChooserAtom(UInt32 type, UInt32 group, const LStr255& title, unsigned char chosen, unsigned char second,
               SInt16 number, const RGBColor* colour)
      : TInfoAtom(type, group, title), fChosen(chosen), fNumber(number), fSecond(second) {
    if (colour != nullptr) fColour = *colour;
  }
  bool IsChosen() const { return fChosen != 0; }
  void SetChosen(bool chosen) { fChosen = chosen ? 1 : 0; }
  const std::optional<RGBColor>& GetColour() const { return fColour; }

 private:
  UInt8 fChosen;
  SInt16 fNumber;
  std::optional<RGBColor> fColour;
  UInt8 fSecond;
};
