#pragma once
// A Barlow lens: it multiplies the focal length of the telescope it sits in by its factor
// (2 for a 2x Barlow). When its values change it broadcasts 4552, which every eyepiece and
// camera carrying it passes on.

#include <memory>
#include <vector>

#include "equipment/TEquipment.h"

class TBarlow : public TEquipment {
 public:
  explicit TBarlow(const LStr255& name, double factor = 2.0)
      : TEquipment(name, sDefaultEyepieceIndicatorColour, 6), fFactor(factor) {}
  double GetFactor() const { return fFactor; }
  void SetMagFactor(double factor) { fFactor = factor; }

  // The user's Barlow lenses and those of the built-in catalogue, in display order.
  static std::vector<std::unique_ptr<TBarlow>> sBarlows;
  static std::vector<std::unique_ptr<TBarlow>> sBarlowsDB;

 private:
  double fFactor;
};
