#pragma once
// TAutoIdentifyGroup: the row of automatic identification of the constellation at the
// centre of the view. It holds the rows of the identified constellation's parts (group 5100)
// and has settings of its own (dialog 1141).

#include "options/TConstellationOptionItem.h"

class TAutoIdentifyGroup : public TConstellationOptionItem {
 public:
  TAutoIdentifyGroup(TSituation* situation, TConstellationOptions* options);
  ~TAutoIdentifyGroup() override;
  bool IsContainer() const override { return true; }
  SInt16 GetSettingsID() const override { return kAutoIdentifySettingsID; }
  static constexpr SInt16 kAutoIdentifySettingsID = 1141;
};
