#pragma once
// Stand-in for the equipment dialog, which is not built yet: the single dialog in which the
// user edits the lists of equipment, switched to a kind of equipment by its kind popup
// 'Type' (1 telescope, 2 eyepiece, 3 Barlow lens, 4 focal reducer, 5 finderscope, 6 CCD
// camera, 7 digital camera, 8 binoculars), showing one item's editor. Without a dialog
// (GetInstance answers null) the indicator panel's equipment actions do nothing. Tests
// install a recording dialog.

class TEquipment;

class TEquipmentDialog {
 public:
  virtual ~TEquipmentDialog();

  // The single dialog, or null when there is none.
  static TEquipmentDialog* GetInstance();
  // Installs the dialog GetInstance answers (not owned; null for none).
  static void SetInstance(TEquipmentDialog* dialog);

  // Sets the kind popup 'Type'.
  virtual void SetKind(long kind) = 0;
  // Shows the window and brings it to the front.
  virtual void ShowAndSelect() = 0;
  // Opens the item's editor in the dialog (the item's EditItem with no new item and no list).
  virtual void EditItem(TEquipment* item) = 0;

 private:
  static TEquipmentDialog* sInstance;
};

// The steps every caller takes: the dialog on the page of the kind, shown and selected, and
// the item's editor when there is an item. False when there is no dialog.
bool OpenEquipmentDialog(long kind, TEquipment* item);
