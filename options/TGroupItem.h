#pragma once
// TGroupItem: a fixed group of the options tree (guides, background, solar system, stars,
// deep space, landscapes, constellations): a container whose children are the rows of the
// option sets of its group number. Its information cell opens the pop-up of the group's
// stored views (not on dome editions).

#include "options/TOptionItem.h"

class TGroupItem : public TOptionItem {
 public:
  // The row height of a group heading, pixels.
  static constexpr SInt16 kGroupLineHeight = 22;
  // The pop-up's menu number and flag.
  static constexpr SInt16 kStoredViewsMenu = 131;

  // name: the untranslated group name.
  TGroupItem(SInt32 groupType, TSituation* situation, const LStr255& name, SInt32 sortOrder);
  ~TGroupItem() override;

  bool IsContainer() const override { return true; }
  bool CanBeTurnedOnOff() const override { return false; }
  bool HasLabel() const override { return false; }
  bool IsRepeatableCheckbox(DataBrowserPropertyID) const override { return false; }
  void GetOptionName(LStr255& outName) const override { outName = fName; }
  SInt16 GetLineHeight(const FRect& frame) override;
  bool UsesColumn(DataBrowserPropertyID column) const override;
  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  SInt32 TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point, UInt16 modifiers) override;

  // The pop-up of stored views is shown through this hook (the point in the browser's image
  // coordinates); tests replace it. The default builds the menu and tracks it.
  using StoredViewsShower = void (*)(TGroupItem* row, Point where);
  static void SetStoredViewsShower(StoredViewsShower shower);

 protected:
  LStr255 fName;
};
