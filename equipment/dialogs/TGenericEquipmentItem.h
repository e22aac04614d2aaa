#pragma once
// TGenericEquipmentItem: the data-browser row of one item of equipment, wherever equipment is
// listed: the equipment dialog, the catalogue sheet and the observing-log window. The row
// shows its item and never owns it (the item belongs to its list); the browser deletes the
// row when it is removed. What a cell shows is read from the item at each drawing.
//
// This class is the row of filters and plain items: the name (drawn, with a check box bound
// to the item's checked flag when the row shows one), the notes (their first 255 bytes) and
// the indicator colour's swatch. The kinds' rows derive from it and answer their own columns;
// a row declines every column it does not know. Rows are made by CreateBrowserItem and
// CreateBrowserItemDB (UEquipmentRows.h).
//
// In a dialog (its owner) a row keeps the dialog's buttons in step with the selection, and a
// double-click in the equipment dialog opens the item's editor. A row without owner (the log
// window's) does only what every row does.

#include "ui/browser/TDataBrowserItem.h"

class TEquipment;
class TGenericEquipmentDialog;

class TGenericEquipmentItem : public TDataBrowserItem {
 public:
  // Columns every row knows.
  static constexpr DataBrowserPropertyID kNameColumn = 'Name', kNoteColumn = 'Note', kColourColumn = 'InCo';

  TGenericEquipmentItem(TGenericEquipmentDialog* owner, TEquipment* item, bool showsCheckbox);
  ~TGenericEquipmentItem() override;

  // The item shown (not owned).
  virtual TEquipment* GetEquipment() const { return fEquipment; }
  TGenericEquipmentDialog* GetOwner() const { return fOwner; }
  bool ShowsCheckbox() const { return fShowsCheckbox; }
  // A fixed number, distinct among the rows that exist: the sort's last word between rows
  // that compare equal.
  UInt64 GetIdentity() const { return fIdentity; }

  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& cell) override;
  void HandleNotification(SInt32 notification) override;
  bool GetCheckboxValue(DataBrowserPropertyID column) const override;
  void SetCheckboxValue(DataBrowserPropertyID column, bool value) override;
  bool IsRepeatableCheckbox(DataBrowserPropertyID column) const override;

 protected:
  // The drawing state of the row's cells: active while its browser is.
  UInt16 DrawingState() const;
  // The height the row's drawing uses: the browser's row height less its vertical margins.
  float DrawingHeight() const;

  TGenericEquipmentDialog* fOwner;  // not owned; null outside the equipment dialogs
  TEquipment* fEquipment;           // not owned
  bool fShowsCheckbox;
  UInt64 fIdentity;
};
