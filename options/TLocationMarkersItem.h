#pragma once
// TLocationMarkersItem: a row inside the planets' group of the options tree that switches the location markers drawn on the globes. The switch is
// one undoable change of the situation; the row has no settings and no labels.

#include "options/TCustomNameItem.h"

class TPlanetOptions;

class TLocationMarkersItem : public TCustomNameItem {
 public:
  TLocationMarkersItem(TSituation* situation, TPlanetOptions* options);
  ~TLocationMarkersItem() override;

  bool GetOptionOn() const override;
  void SetOptionOn(bool on) override;
};
