#pragma once
// TSurfaceGuidesItem: a row inside the planets' group of the options tree that switches the surface guides drawn on the globes. The switch is
// one undoable change of the situation; the row has no settings and no labels.

#include "options/TCustomNameItem.h"

class TPlanetOptions;

class TSurfaceGuidesItem : public TCustomNameItem {
 public:
  TSurfaceGuidesItem(TSituation* situation, TPlanetOptions* options);
  ~TSurfaceGuidesItem() override;

  bool GetOptionOn() const override;
  void SetOptionOn(bool on) override;
};
