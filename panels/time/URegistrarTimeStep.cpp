/*
 * Enters the time-step control, its discrete-only form, the flow button and two unit dialogs in
 * the class registry, each under its own class_ID.
 */
#include "panels/time/URegistrarTimeStep.h"

#include "framework/URegistrar.h"
#include "panels/time/TDiscreetOnlyTimeStepControl.h"
#include "panels/time/TEditTimeUnitDialog.h"
#include "panels/time/TTimeController.h"
#include "panels/time/TTimeStepControl.h"
#include "panels/time/TTimeUnitDialog.h"

void RegisterTimeStepClasses() {
  // The class appears twice, as template argument and as owner of the ID; both must agree.
  URegistrar::RegisterClass<TTimeStepControl>(TTimeStepControl::class_ID);
  URegistrar::RegisterClass<TDiscreetOnlyTimeStepControl>(TDiscreetOnlyTimeStepControl::class_ID);
  URegistrar::RegisterClass<TTimeController>(TTimeController::class_ID);
  URegistrar::RegisterClass<TTimeUnitDialog>(TTimeUnitDialog::class_ID);
  URegistrar::RegisterClass<TEditTimeUnitDialog>(TEditTimeUnitDialog::class_ID);
}
