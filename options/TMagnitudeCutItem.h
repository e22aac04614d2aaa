#pragma once
// TMagnitudeCutItem: the row of the magnitude cut of a magnitude option set (the stars, the
// user's catalogues): only objects within the cut's range of magnitudes are drawn. The row
// is available only while its layer (the parent row) is on; its settings are those of its
// option set, where the cut's check box and range are (dialog 1109 is the stars' distance
// cut); it has no labels check box and no brightness slider.

#include "options/TOptionObjectItem.h"

class TMagnitudeOptions;

class TMagnitudeCutItem : public TOptionObjectItem {
 public:
  // Undo and redo texts: item 62 of string lists 11000 and 11001.
  static constexpr SInt16 kCutUndoItem = 62;
  // The row's name: string list 10167 item 27.
  static constexpr SInt16 kCutNameItem = 27;

  // groupType: the group of the layer's rows the cut stands among (7000 for the stars).
  TMagnitudeCutItem(SInt32 groupType, TSituation* situation, TMagnitudeOptions* options);
  ~TMagnitudeCutItem() override;

  void GetOptionName(LStr255& outName) const override;
  bool ParentIsOn() const override;
  bool GetOptionOn() const override;
  // The cut flag (key 2 of string list 10135) as one undoable change of the situation.
  void SetOptionOn(bool on) override;
  // The star settings open at their first page, which holds the cut.
  void ShowSettings() override;
  bool HasLabel() const override { return false; }

 private:
  TMagnitudeOptions* fMagnitudeOptions;  // the row's option set, not owned
};
