#pragma once
// TEquipmentDialog: the one window in which the user keeps his equipment (layout 1005,
// class 'Equi'). The kind popup 'Type' chooses the kind (1 telescopes ... 9 filters); the
// browser lists the user's items of that kind, one row each, sorted by name at first and by
// any sortable column the user clicks, with type-ahead. New ('NewE') makes an item of the
// kind with its defaults and opens its editor, which adds the row on OK and throws the item
// away on Cancel; Edit ('EdiE') and a double-click open the selected item's editor; Delete
// ('DelE') takes the selected item out of its list at once, without a question (not an
// eyepiece listed under a telescope); Add ('AddE', editions with the advanced features
// only) opens the catalogue sheet of the kind; 'Shop' opens the equipment web page of the
// kind. Every gain or loss of a list is told to the field-of-view indicators (4551).
//
// The lists of kinds 1 to 9 change in memory; the application writes them with its
// preferences. The window opens where it was last closed (the application's record).

#include "equipment/dialogs/TGenericEquipmentDialog.h"

class LPopupButton;
class TEquipment;
class WindowPosition;

class TEquipmentDialog : public TGenericEquipmentDialog {
 public:
  static constexpr OSType class_ID = 'Equi';
  static constexpr ResIDT kWindowID = 1005;
  static constexpr PaneIDT kKindPopup = 'Type', kNewButton = 'NewE', kEditButton = 'EdiE', kDeleteButton = 'DelE',
                           kAddButton = 'AddE', kShopButton = 'Shop', kDoneButton = 900;

  explicit TEquipmentDialog(LStream* stream);
  ~TEquipmentDialog() override;

  // The dialog, made hidden on first use with its controls linked and its saved place
  // restored; null when the layout makes none. Callers show and select it.
  static TEquipmentDialog* GetInstance();
  static TEquipmentDialog* sSingleInstance;
  // Where the dialog's place is kept (the application's record); null: nowhere.
  using PositionSource = WindowPosition* (*)();
  static PositionSource sSavedPositionSource;

  // The kind shown (the popup's value; 0 without a popup) and the kind whose list this
  // dialog changed since it was last written (0 for none).
  long GetKind() const;
  void SetKind(long kind);
  long GetChangedKind() const { return fChangedKind; }
  void SetChangedKind(long kind) { fChangedKind = kind; }

  void AddEquipmentRecords() override;
  void UpdateButtons() override;
  void ListenToMessage(const TMessage* message) override;

 protected:
  void FinishCreateSelf() override;

 private:
  void NewItem();
  void DeleteItem(TDataBrowserItem* row);
  void OpenCatalogue();
  void OpenWebPage();
  void RestorePosition();

  LPopupButton* fKindPopup = nullptr;  // not owned: a pane of the window
  long fChangedKind = 0;
};

// What the indicator panel's rows and accessory popup do: the dialog on the page of the
// kind, shown and selected, and the item's editor when there is an item. False when there
// is no dialog.
bool OpenEquipmentDialog(long kind, TEquipment* item);
