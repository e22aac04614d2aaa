#pragma once
// A focal reducer: it multiplies the focal length of the telescope it sits in by its factor
// (0.63 for the common f/6.3 reducer of a Schmidt-Cassegrain).

#include <memory>
#include <vector>

#include "equipment/TEquipment.h"

class TFocalReducer : public TEquipment {
 public:
  explicit TFocalReducer(const LStr255& name, double factor = 0.63)
      : TEquipment(name, sDefaultEyepieceIndicatorColour, 7), fFactor(factor) {}
  double GetFactor() const { return fFactor; }
  void SetReductionFactor(double factor) { fFactor = factor; }

  // The user's reducers and those of the built-in catalogue, in display order.
  static std::vector<std::unique_ptr<TFocalReducer>> sFocalReducers;
  static std::vector<std::unique_ptr<TFocalReducer>> sFocalReducersDB;

 private:
  double fFactor;
};
