#pragma once
// A Barlow lens: it multiplies the focal length of the telescope it sits in by its factor
// (2 for a 2x Barlow).

#include "equipment/TEquipment.h"

class TBarlow : public TEquipment {
 public:
  TBarlow(const LStr255& name, double factor) : TEquipment(name, RGBColor{0, 0, 0}), fFactor(factor) {}
  double GetFactor() const { return fFactor; }

 private:
  double fFactor;
};
