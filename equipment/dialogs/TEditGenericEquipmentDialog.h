#pragma once
// TEditGenericEquipmentDialog: the editor of one item of equipment, a sheet over the
// equipment dialog (class 'EGEq', layout 1006). It shows the fields common to every kind,
// the name ('Name'), the notes ('Note') and the indicator colour ('InCo'), and is the base
// of the kinds' editors, which add their own fields in Item2Fields and Fields2Item.
//
// The item changes only on OK (900): the fields are read into it; a new item's row is then
// inserted in the equipment dialog's browser at its sorted place and the field-of-view
// indicators are told that the lists changed (4551), while an edited item tells its own
// listeners (4552). Cancel (901) leaves an edited item exactly as it was, and takes a new
// item out of its list again and deletes it. Either closes the editor, which deletes it.
// Missing fields, or fields of another kind, are skipped both ways; numbers in fields are
// read and shown with a decimal point whatever the locale (UEquipmentTexts).

#include "framework/LDialogBox.h"

class TEquipment;
class TEquipmentDialog;

class TEditGenericEquipmentDialog : public LDialogBox {
 public:
  static constexpr OSType class_ID = 'EGEq';
  static constexpr ResIDT kWindowID = 1006;
  static constexpr PaneIDT kNamePane = 'Name', kNotesPane = 'Note', kColourPane = 'InCo', kFramePane = 'dbFR';

  explicit TEditGenericEquipmentDialog(LStream* stream);
  ~TEditGenericEquipmentDialog() override;

  // Opens the item's editor as a sheet of the dialog: isNew for an item made for it and put
  // at the end of the user's list of listKind (1 to 9; 0 for no list). Null, and nothing
  // opened, when the editor's layout makes no editor.
  static TEditGenericEquipmentDialog* EditItem(TEquipment* item, bool isNew, long listKind, TEquipmentDialog* dialog);
  // Closes, as Cancel, the editors open over the dialog (which is going).
  static void CloseEditorsOf(TEquipmentDialog* dialog);
  // The editor's layout for an item of the kind.
  static ResIDT WindowOfKind(long kind);

  virtual void HookupItem(TEquipment* item, long listKind, bool isNew, TEquipmentDialog* dialog);
  virtual void Item2Fields();
  virtual void Fields2Item();
  void ListenToMessage(const TMessage* message) override;

  TEquipment* GetItem() const { return fItem; }
  bool IsNew() const { return fIsNew; }
  TEquipmentDialog* GetEquipmentDialog() const { return fEquipmentDialog; }

 protected:
  void FinishCreateSelf() override;
  // The texts of fields: numbers with their decimals, and read back (0 when empty,
  // not-a-number when no number).
  void SetFieldNumber(PaneIDT id, double value, short decimals);
  double GetFieldNumber(PaneIDT id);

  bool fIsNew = false;
  TEquipment* fItem = nullptr;                 // not owned, except a new item on Cancel
  long fListKind = 0;                          // the list a new item was put at the end of
  TEquipmentDialog* fEquipmentDialog = nullptr;  // not owned

 private:
  void OK();
  void Cancel();
};
