#pragma once
// TConstellationOptionItem: the common part of the constellation layer's rows in the options
// tree. Each row shows one switch of the constellation option set (stick figures,
// boundaries, illustrations, automatic identification and its parts), named by an item of
// string list 10167, and switches it through the situation as one undoable change (the key
// of string list 10104, undo text item 54). The name is translated but carries no extras.

#include "options/TOptionObjectItem.h"

class TConstellationOptions;
class TFadingBoolean;

class TConstellationOptionItem : public TOptionObjectItem {
 public:
  // The row group of the set's own rows, and that of the rows inside the automatic
  // identification row.
  static constexpr SInt32 kRowsGroup = 5000;
  static constexpr SInt32 kAutoIdentifyRowsGroup = 5100;

  ~TConstellationOptionItem() override;

  void GetOptionName(LStr255& outName) const override;
  void GetItemNameForDisplay(LStr255& outName) const override;
  // The switch's state, not its fade level; false without an option set.
  bool GetOptionOn() const override;
  void SetOptionOn(bool on) override;
  bool HasLabel() const override { return false; }

 protected:
  using Switch = TFadingBoolean TConstellationOptions::*;
  // nameItem: of string list 10167; key: of string list 10104. Rows of the set's own group
  // have the set's settings; the rows inside the automatic identification row have none.
  TConstellationOptionItem(SInt32 rowGroup, TSituation* situation, TConstellationOptions* options, bool hasSettings,
                           SInt16 nameItem, SInt16 key, Switch field);

  TConstellationOptions* ConstellationOptions() const;

  SInt16 fNameItem;
  SInt16 fKey;
  Switch fSwitch;
};
