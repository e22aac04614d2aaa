#pragma once
// TLocalLightPollutionItem: the local light-pollution row of the background group: its
// switch as one undoable change of the situation; its settings are the background's.

#include "options/TCustomNameItem.h"

class TBackgroundOptions;

class TLocalLightPollutionItem : public TCustomNameItem {
 public:
  TLocalLightPollutionItem(TSituation* situation, TBackgroundOptions* options);
  ~TLocalLightPollutionItem() override;

  bool GetOptionOn() const override;
  void SetOptionOn(bool on) override;
};
