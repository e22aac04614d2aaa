#pragma once
// A focal reducer: it multiplies the focal length of the telescope it sits in by its factor
// (0.63 for the common f/6.3 reducer of a Schmidt-Cassegrain).

#include "equipment/TEquipment.h"

class TFocalReducer : public TEquipment {
 public:
  TFocalReducer(const LStr255& name, double factor) : TEquipment(name, RGBColor{0, 0, 0}), fFactor(factor) {}
  double GetFactor() const { return fFactor; }

 private:
  double fFactor;
};
