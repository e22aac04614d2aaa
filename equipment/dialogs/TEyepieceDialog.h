#pragma once
// TEyepieceDialog: the eyepiece's editor (class 'EyEq', layout 1008) over the common fields:
// the focal length ('FocL', millimetres, 1 decimal), the apparent field ('aFOV', degrees,
// 1 decimal, held in radians), and the barrel size ('BSiz') and design ('Type') as popups.
// A popup shows the item whose text is the eyepiece's, byte for byte; a text the menu does
// not hold leaves its item 14 chosen (the menu's last when it is shorter), which OK then
// stores. OK makes the eyepiece's colour the default of new eyepieces.

#include "equipment/dialogs/TEditGenericEquipmentDialog.h"

class LPopupButton;
class TEyepiece;

class TEyepieceDialog : public TEditGenericEquipmentDialog {
 public:
  static constexpr OSType class_ID = 'EyEq';
  static constexpr ResIDT kWindowID = 1008;
  static constexpr PaneIDT kFocalLengthPane = 'FocL', kApparentFieldPane = 'aFOV', kBarrelPane = 'BSiz',
                           kDesignPane = 'Type';
  using TEditGenericEquipmentDialog::TEditGenericEquipmentDialog;

  void HookupItem(TEquipment* item, long listKind, bool isNew, TEquipmentDialog* dialog) override;
  void Item2Fields() override;
  void Fields2Item() override;

  // The popup on the item whose text is the name, else on item 14.
  static void ShowName(LPopupButton* popup, const LStr255& name);
  // The chosen item's text.
  static LStr255 ChosenName(LPopupButton* popup);

 private:
  TEyepiece* fEyepiece = nullptr;  // the item, or null for an item of another class
};
