#pragma once
// A digital camera: a camera kept in a list of its own, without a guide chip by default.

#include <memory>
#include <vector>

#include "equipment/TCCD.h"

class TDSLR : public TCCD {
 public:
  TDSLR(const LStr255& name, double chipWidthMM, double chipHeightMM) : TCCD(name, 12, chipWidthMM, chipHeightMM) {}
  // The default DSLR: the default camera's chip, every guide-chip value 0.
  explicit TDSLR(const LStr255& name) : TDSLR(name, 4.9, 3.6) {}

  // The user's digital cameras and those of the built-in catalogue, in display order.
  static std::vector<std::unique_ptr<TDSLR>> sDSLRs;
  static std::vector<std::unique_ptr<TDSLR>> sDSLRsDB;
};
