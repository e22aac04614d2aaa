#pragma once
// A digital camera: a camera kept in a list of its own.

#include <memory>
#include <vector>

#include "equipment/TCCD.h"

class TDSLR : public TCCD {
 public:
  using TCCD::TCCD;

  // The user's digital cameras, in display order.
  static std::vector<std::unique_ptr<TDSLR>> sDSLRs;
};
