#pragma once
// TDaylightItem: the daylight row of the background group: the daylight switch, changed as
// one undoable change of the situation ("Show/Hide Daylight"); it has no settings.

#include "options/TCustomNameItem.h"

class TBackgroundOptions;

class TDaylightItem : public TCustomNameItem {
 public:
  TDaylightItem(TSituation* situation, TBackgroundOptions* options);
  ~TDaylightItem() override;

  bool GetOptionOn() const override;
  void SetOptionOn(bool on) override;
};
