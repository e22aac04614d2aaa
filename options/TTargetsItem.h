#pragma once
// TTargetsItem: a row inside the planets' group of the options tree that switches the eclipse shadow targets drawn on the Earth and the Moon. The switch is
// one undoable change of the situation; the row has no settings and no labels.

#include "options/TCustomNameItem.h"

class TPlanetOptions;

class TTargetsItem : public TCustomNameItem {
 public:
  TTargetsItem(TSituation* situation, TPlanetOptions* options);
  ~TTargetsItem() override;

  bool GetOptionOn() const override;
  void SetOptionOn(bool on) override;
};
