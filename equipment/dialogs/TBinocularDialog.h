#pragma once
// TBinocularDialog: the binoculars' editor (class 'BiEq', layout 1010) over the common
// fields: aperture ('Aper', millimetres, 1 decimal), power ('Powe', 0 decimals), the true
// field twice, as an angle ('fovA', degrees, 1 decimal) and as its width at 1000 yards
// ('Feet', feet, 0 decimals), and the exit pupil ('Exit', string list 10280 item 18)
// computed from the aperture and power texts on every control message. Changing one field
// of view rewrites the other at once, one way at a time: 300 feet give 5.7 degrees, 5.7
// degrees give 298 feet, and the rewritten field's own report is not heard. Only the angle
// is stored on OK; OK makes the binoculars' colour the default of new binoculars.

#include "equipment/dialogs/TEditGenericEquipmentDialog.h"

class TBinoculars;

class TBinocularDialog : public TEditGenericEquipmentDialog {
 public:
  static constexpr OSType class_ID = 'BiEq';
  static constexpr ResIDT kWindowID = 1010;
  static constexpr PaneIDT kAperturePane = 'Aper', kPowerPane = 'Powe', kAnglePane = 'fovA', kFeetPane = 'Feet',
                           kExitPupilText = 'Exit';
  using TEditGenericEquipmentDialog::TEditGenericEquipmentDialog;

  void HookupItem(TEquipment* item, long listKind, bool isNew, TEquipmentDialog* dialog) override;
  void Item2Fields() override;
  void Fields2Item() override;
  void ListenToMessage(const TMessage* message) override;
  // Recomputes the exit pupil from the texts of 'Aper' and 'Powe'.
  void Fields2AuxillaryFields();

 private:
  // Writes the partner field without hearing its report.
  void WriteQuietly(PaneIDT id, double value, short decimals);
  TBinoculars* fBinoculars = nullptr;  // the item, or null for an item of another class
};
