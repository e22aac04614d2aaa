/*
 * Holds the one installed equipment dialog by an unowned pointer and opens it for callers.
 */
#include "indicators/TEquipmentDialogStandIn.h"

TEquipmentDialog* TEquipmentDialog::sInstance = nullptr;

// Only the installed dialog clears the pointer; destroying another one leaves the current dialog
// in place.
TEquipmentDialog::~TEquipmentDialog() {
  if (sInstance == this) sInstance = nullptr;
}

TEquipmentDialog* TEquipmentDialog::GetInstance() { return sInstance; }

void TEquipmentDialog::SetInstance(TEquipmentDialog* dialog) { sInstance = dialog; }

bool OpenEquipmentDialog(long kind, TEquipment* item) {
  TEquipmentDialog* dialog = TEquipmentDialog::GetInstance();
  if (dialog == nullptr) return false;
  // The kind is set before the window shows, and the editor opens last, on the right page.
  dialog->SetKind(kind);
  dialog->ShowAndSelect();
  if (item != nullptr) dialog->EditItem(item);
  return true;
}
