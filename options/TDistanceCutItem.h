#pragma once
// TDistanceCutItem: the row of the distance cut (only stars within a range of distances are drawn); its settings are dialog 1109.

#include "layers/stars/TStarOptions.h"
#include "options/TStarMarkItem.h"

class TDistanceCutItem : public TStarMarkItem {
 public:
  TDistanceCutItem(TSituation* situation, TStarOptions* options);
  ~TDistanceCutItem() override;
  SInt16 GetSettingsID() const override { return TStarOptions::kDistanceCutSettingsID; }
 protected:
  bool ReadSwitch(const TStarOptions& options) const override;
};
