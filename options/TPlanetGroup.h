#pragma once
// TPlanetGroup: the planets' row in the options tree: the layer's switch, labels, brightness
// and settings, and, in editions with the advanced feature set, the rows of the planets' own
// switches inside it (group 8000: shadow targets, dark side, surface guides, location markers,
// feature outlines).

#include "options/TOptionObjectItem.h"

class TPlanetOptions;

class TPlanetGroup : public TOptionObjectItem {
 public:
  static constexpr SInt32 kPlanetRowsGroup = 8000;
  // The switch rows sort after every ordinary row (8000) of the group.
  static constexpr SInt32 kSwitchRowSortOrder = 99000;

  TPlanetGroup(TSituation* situation, TPlanetOptions* options);
  ~TPlanetGroup() override;

  bool IsContainer() const override;
};
