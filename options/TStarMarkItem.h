#pragma once
// TStarMarkItem: the common part of the star layer's check-box rows (a mark beside stars, or
// a cut of what is drawn): its name from string list 10167, the switch it reads, and the key
// of string list 10110 that switches it through the situation as one undoable change (undo
// text item 62). The row is available only while the star layer (its parent row) is on; it
// has no labels check box and no brightness slider.

#include "options/TOptionObjectItem.h"

class TStarOptions;

class TStarMarkItem : public TOptionObjectItem {
 public:
  ~TStarMarkItem() override;

  void GetOptionName(LStr255& outName) const override;
  bool ParentIsOn() const override;
  bool GetOptionOn() const override;
  void SetOptionOn(bool on) override;
  bool HasLabel() const override { return false; }

 protected:
  // nameItem: of string list 10167; key: of string list 10110.
  TStarMarkItem(TSituation* situation, TStarOptions* options, SInt16 nameItem, SInt16 key);
  // The switch state (of a fading switch: its state, not its fade level).
  virtual bool ReadSwitch(const TStarOptions& options) const = 0;

  TStarOptions* StarOptions() const;

  SInt16 fNameItem;
  SInt16 fKey;
};
