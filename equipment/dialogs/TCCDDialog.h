#pragma once
// TCCDDialog: the cameras' editor (class 'ccEq'; layout 1011 for a CCD camera, 1015 for a
// DSLR, which may leave panes out) over the common fields: the chip's size ('imWi', 'imHe',
// millimetres, 1 decimal) and pixels ('piWi', 'piHe', shown rounded, stored as typed), the
// rotation ('Roll', degrees, stored through the camera, which keeps it within 0 to 360), the
// colour (radio group 'Radi': 'Colo' or 'Blac'), and the guide chip: its check box 'BiGC'
// enables the group 'GuiD' of its offset, size and pixels ('gcOS', 'gcWI', 'gcHE', 'gcPW',
// 'gcPH') at once; its values are stored whether the box is checked or not. OK makes the
// camera's colour the default of new cameras.

#include "equipment/dialogs/TEditGenericEquipmentDialog.h"

class TCCD;

class TCCDDialog : public TEditGenericEquipmentDialog {
 public:
  static constexpr OSType class_ID = 'ccEq';
  static constexpr ResIDT kCCDWindowID = 1011, kDSLRWindowID = 1015;
  static constexpr PaneIDT kWidthPane = 'imWi', kHeightPane = 'imHe', kPixelWidthPane = 'piWi',
                           kPixelHeightPane = 'piHe', kRotationPane = 'Roll', kColourGroup = 'Radi',
                           kColourRadio = 'Colo', kMonoRadio = 'Blac', kGuideBox = 'BiGC', kGuideGroup = 'GuiD',
                           kGuideOffsetPane = 'gcOS', kGuideWidthPane = 'gcWI', kGuideHeightPane = 'gcHE',
                           kGuidePixelWidthPane = 'gcPW', kGuidePixelHeightPane = 'gcPH';
  using TEditGenericEquipmentDialog::TEditGenericEquipmentDialog;

  void HookupItem(TEquipment* item, long listKind, bool isNew, TEquipmentDialog* dialog) override;
  void Item2Fields() override;
  void Fields2Item() override;
  void ListenToMessage(const TMessage* message) override;

 private:
  void EnableGuideGroup(bool on);
  TCCD* fCCD = nullptr;  // the item, or null for an item of another class
};
