/*
 * Ties the field classes to their identifiers in the registrar, which has to happen before a
 * layout that contains one of them is read.
 */
#include "ui/fields/URegistrarFields.h"

#include "framework/URegistrar.h"
#include "ui/fields/TFloatField.h"
#include "ui/fields/TFloatRangeField.h"
#include "ui/fields/TIntegerField.h"
#include "ui/fields/TLiveField.h"

void RegisterFieldClasses() {
  URegistrar::RegisterClass<TIntegerField>(TIntegerField::class_ID);
  URegistrar::RegisterClass<TFloatField>(TFloatField::class_ID);
  URegistrar::RegisterClass<TFloatRangeField>(TFloatRangeField::class_ID);
  URegistrar::RegisterClass<TLiveField>(TLiveField::class_ID);
}
