#pragma once
// TSurfaceFeatureOutlinesItem: a row inside the planets' group of the options tree that switches the outlines of surface features drawn on the globes. The switch is
// one undoable change of the situation; the row has no settings and no labels.

#include "options/TCustomNameItem.h"

class TPlanetOptions;

class TSurfaceFeatureOutlinesItem : public TCustomNameItem {
 public:
  TSurfaceFeatureOutlinesItem(TSituation* situation, TPlanetOptions* options);
  ~TSurfaceFeatureOutlinesItem() override;

  bool GetOptionOn() const override;
  void SetOptionOn(bool on) override;
};
