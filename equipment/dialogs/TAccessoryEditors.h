#pragma once
// The editors of the single-factor lenses and of finders, over the common fields of
// TEditGenericEquipmentDialog: the Barlow lens's factor ('Magn', 1 decimal; class 'BaEq',
// layout 1009), the focal reducer's ('Redu', 3 decimals; 'FrEq', 1012), and the finder's
// kind ('Kind', its value 1 to 3) with its field of view ('Fiel', degrees, 1 decimal, in the
// group 'FOVc' that only the custom kind 3 shows; 'FinS', 1013). On OK a finder of kind 1
// takes 4 degrees and one of kind 2 takes 2 whatever the field shows; only kind 3 reads the
// field. Values are stored as typed, without limits; the finder editor makes its colour the
// default of new finders.

#include "equipment/dialogs/TEditGenericEquipmentDialog.h"

class TBarlow;
class TFinderscope;
class TFocalReducer;

class TBarlowDialog : public TEditGenericEquipmentDialog {
 public:
  static constexpr OSType class_ID = 'BaEq';
  static constexpr ResIDT kWindowID = 1009;
  static constexpr PaneIDT kFactorPane = 'Magn';
  using TEditGenericEquipmentDialog::TEditGenericEquipmentDialog;

  void HookupItem(TEquipment* item, long listKind, bool isNew, TEquipmentDialog* dialog) override;
  void Item2Fields() override;
  void Fields2Item() override;

 private:
  TBarlow* fBarlow = nullptr;  // the item, or null for an item of another class
};

class TFocalReducerDialog : public TEditGenericEquipmentDialog {
 public:
  static constexpr OSType class_ID = 'FrEq';
  static constexpr ResIDT kWindowID = 1012;
  static constexpr PaneIDT kFactorPane = 'Redu';
  using TEditGenericEquipmentDialog::TEditGenericEquipmentDialog;

  void HookupItem(TEquipment* item, long listKind, bool isNew, TEquipmentDialog* dialog) override;
  void Item2Fields() override;
  void Fields2Item() override;

 private:
  TFocalReducer* fFocalReducer = nullptr;
};

class TFinderscopeDialog : public TEditGenericEquipmentDialog {
 public:
  static constexpr OSType class_ID = 'FinS';
  static constexpr ResIDT kWindowID = 1013;
  static constexpr PaneIDT kKindPane = 'Kind', kCustomGroup = 'FOVc', kFieldPane = 'Fiel';
  using TEditGenericEquipmentDialog::TEditGenericEquipmentDialog;

  void HookupItem(TEquipment* item, long listKind, bool isNew, TEquipmentDialog* dialog) override;
  void Item2Fields() override;
  void Fields2Item() override;
  // 'Kind' shows the custom field's group for kind 3 and hides it otherwise, and goes no
  // further.
  void ListenToMessage(const TMessage* message) override;

 private:
  void ShowCustomGroup(SInt32 kind);
  TFinderscope* fFinderscope = nullptr;
};
