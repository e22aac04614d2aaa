#pragma once
// TCompassItem: the row of the little altitude-azimuth picture of the view, in editions
// without the advanced feature set the info layer's only row. A click sets the switch of
// the info set at once (no undo) and marks the document changed.

#include "options/TOptionObjectItem.h"

class TInfoOptions;

class TCompassItem : public TOptionObjectItem {
 public:
  TCompassItem(TSituation* situation, TInfoOptions* options);
  ~TCompassItem() override;

  void GetOptionName(LStr255& outName) const override;  // string list 10167 item 28
  void GetItemNameForDisplay(LStr255& outName) const override;
  bool GetOptionOn() const override;
  void SetOptionOn(bool on) override;
  bool HasSettings() const override;
  bool HasLabel() const override { return false; }
};
