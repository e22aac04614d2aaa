#pragma once
// TEquipmentDataBaseDialog: the sheet over the equipment dialog that adds an item of the
// built-in catalogue of the shown kind to the user's list (layout 1014, class 'Eqdb'). Each
// showing lists the catalogue of the equipment dialog's kind at that moment: telescopes,
// eyepieces, cameras and binoculars in catalogue order with their catalogue rows (no
// sorting), Barlow lenses, reducers and finders sorted by name with their user rows; other
// kinds have no catalogue and list nothing. OK with a row selected adds a copy of its item
// to the end of the user's list (the catalogue keeps its own), inserts its row in the
// equipment dialog's browser and tells the indicators; OK without a selection, or Cancel,
// adds nothing. Either closes the sheet, which deletes it. A double-click opens no editor.
// A layout without the browser 'DatB' or the kind's text 'EqTx' makes no sheet: the
// equipment dialog refuses it.

#include "equipment/dialogs/TGenericEquipmentDialog.h"

class TEquipmentDialog;

class TEquipmentDataBaseDialog : public TGenericEquipmentDialog {
 public:
  static constexpr OSType class_ID = 'Eqdb';
  static constexpr ResIDT kWindowID = 1014;
  static constexpr PaneIDT kKindTextPane = 'EqTx', kOKButton = 900, kCancelButton = 901;

  explicit TEquipmentDataBaseDialog(LStream* stream);
  ~TEquipmentDataBaseDialog() override;

  static TEquipmentDataBaseDialog* sSingleInstance;

  TEquipmentDialog* GetEquipmentDialog() const { return fEquipmentDialog; }

  void AddEquipmentRecords() override;
  void UpdateButtons() override;
  void ListenToMessage(const TMessage* message) override;

 protected:
  void FinishCreateSelf() override;
  void ShowSelf() override;

 private:
  TEquipmentDialog* fEquipmentDialog = nullptr;  // not owned: the sheet's parent
};
