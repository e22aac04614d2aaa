#pragma once
// TShowOnlyWhileScrollingItem: the row inside the on-screen information's row that keeps the
// info lines to the moments the view moves. A click sets the switch at once (no undo) and
// marks the document changed.

#include "options/TCustomNameItem.h"

class TInfoOptions;

class TShowOnlyWhileScrollingItem : public TCustomNameItem {
 public:
  TShowOnlyWhileScrollingItem(TSituation* situation, TInfoOptions* options);
  ~TShowOnlyWhileScrollingItem() override;

  bool GetOptionOn() const override;
  void SetOptionOn(bool on) override;
};
