#pragma once
// TStarGroup: the star layer's row in the options tree: the layer's switch, labels and
// brightness, and, inside it, the rows of the star marks and cuts (group 7000).

#include "options/TOptionObjectItem.h"

class TStarOptions;

class TStarGroup : public TOptionObjectItem {
 public:
  static constexpr SInt32 kStarRowsGroup = 7000;

  TStarGroup(TSituation* situation, TStarOptions* options);
  ~TStarGroup() override;

  bool IsContainer() const override { return true; }
};
