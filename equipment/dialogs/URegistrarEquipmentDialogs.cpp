/*
 * Pairs each equipment dialog class with its four-character ID, so that a window layout naming the
 * ID can be built as that class.
 */
#include "equipment/dialogs/URegistrarEquipmentDialogs.h"

#include "equipment/dialogs/TAccessoryEditors.h"
#include "equipment/dialogs/TBinocularDialog.h"
#include "equipment/dialogs/TCCDDialog.h"
#include "equipment/dialogs/TEditGenericEquipmentDialog.h"
#include "equipment/dialogs/TEquipmentDataBaseDialog.h"
#include "equipment/dialogs/TEquipmentDialog.h"
#include "equipment/dialogs/TEyepieceDialog.h"
#include "equipment/dialogs/TTelescopeDialog.h"
#include "framework/URegistrar.h"

namespace URegistrarEquipmentDialogs {

// Must run before the first of these layouts is loaded. Each line names the class twice, as the
// type to create and as the source of the ID, and the two must agree: 'EtEq' has to make a
// TTelescopeDialog. A new editor needs its own line here and an ID no other class uses.
void RegisterClasses() {
  URegistrar::RegisterClass<TEquipmentDialog>(TEquipmentDialog::class_ID);
  URegistrar::RegisterClass<TEquipmentDataBaseDialog>(TEquipmentDataBaseDialog::class_ID);
  URegistrar::RegisterClass<TEditGenericEquipmentDialog>(TEditGenericEquipmentDialog::class_ID);
  URegistrar::RegisterClass<TTelescopeDialog>(TTelescopeDialog::class_ID);
  URegistrar::RegisterClass<TEyepieceDialog>(TEyepieceDialog::class_ID);
  URegistrar::RegisterClass<TBarlowDialog>(TBarlowDialog::class_ID);
  URegistrar::RegisterClass<TFocalReducerDialog>(TFocalReducerDialog::class_ID);
  URegistrar::RegisterClass<TFinderscopeDialog>(TFinderscopeDialog::class_ID);
  URegistrar::RegisterClass<TBinocularDialog>(TBinocularDialog::class_ID);
  URegistrar::RegisterClass<TCCDDialog>(TCCDDialog::class_ID);
}

}  // namespace URegistrarEquipmentDialogs
