#pragma once
// TMarkExtrasolarItem: the row of the extrasolar-planet markers beside their host stars.

#include "options/TStarMarkItem.h"

class TMarkExtrasolarItem : public TStarMarkItem {
 public:
  TMarkExtrasolarItem(TSituation* situation, TStarOptions* options);
  ~TMarkExtrasolarItem() override;
  bool HasSettings() const override { return false; }
 protected:
  bool ReadSwitch(const TStarOptions& options) const override;
};
