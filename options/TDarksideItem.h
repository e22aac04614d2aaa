#pragma once
// TDarksideItem: a row inside the planets' group of the options tree that switches the dark side of the globes shown (the row is on while the set's no-dark-side switch is off). The switch is
// one undoable change of the situation; the row has no settings and no labels.

#include "options/TCustomNameItem.h"

class TPlanetOptions;

class TDarksideItem : public TCustomNameItem {
 public:
  TDarksideItem(TSituation* situation, TPlanetOptions* options);
  ~TDarksideItem() override;

  bool GetOptionOn() const override;
  void SetOptionOn(bool on) override;
};
