#include "equipment/dialogs/URegistrarEquipmentDialogs.h"

#include "equipment/dialogs/TEditGenericEquipmentDialog.h"
#include "equipment/dialogs/TEquipmentDataBaseDialog.h"
#include "equipment/dialogs/TEquipmentDialog.h"
#include "framework/URegistrar.h"

namespace URegistrarEquipmentDialogs {

void RegisterClasses() {
  URegistrar::RegisterClass<TEquipmentDialog>(TEquipmentDialog::class_ID);
  URegistrar::RegisterClass<TEquipmentDataBaseDialog>(TEquipmentDataBaseDialog::class_ID);
  URegistrar::RegisterClass<TEditGenericEquipmentDialog>(TEditGenericEquipmentDialog::class_ID);
}

}  // namespace URegistrarEquipmentDialogs
