#pragma once
// TOnscreenInfoGroupItem: the row of the on-screen information in the options tree: the info
// layer's switch and settings. With the advanced feature set (and not on a dome controller)
// it opens to the info set's own rows (group 5900).

#include "options/TOptionObjectItem.h"

class TInfoOptions;

class TOnscreenInfoGroupItem : public TOptionObjectItem {
 public:
  static constexpr SInt32 kRowsGroup = 5900;

  TOnscreenInfoGroupItem(TSituation* situation, TInfoOptions* options);
  ~TOnscreenInfoGroupItem() override;

  bool IsContainer() const override;
  bool HasSettings() const override { return true; }
  bool HasLabel() const override { return false; }
};
