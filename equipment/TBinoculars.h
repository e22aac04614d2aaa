#pragma once
// A pair of binoculars, with its true field (radians across).

#include <memory>
#include <vector>

#include "equipment/TEquipment.h"

class TBinoculars : public TEquipment {
 public:
  TBinoculars(const LStr255& name, double field) : TEquipment(name, sDefaultBinocularsIndicatorColour), fField(field) {}
  double GetFieldOfView() const { return fField; }

  // The user's binoculars, in display order.
  static std::vector<std::unique_ptr<TBinoculars>> sBinoculars;

 private:
  double fField;
};
