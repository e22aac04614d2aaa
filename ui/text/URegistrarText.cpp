/*
 * Ties the two text pane classes to their class_ID values in URegistrar.
 */
#include "ui/text/URegistrarText.h"

#include "framework/URegistrar.h"
#include "ui/text/LThemeTextBox.h"
#include "ui/text/TComboBox.h"

void RegisterTextClasses() {
  URegistrar::RegisterClass<TComboBox>(TComboBox::class_ID);
  URegistrar::RegisterClass<LThemeTextBox>(LThemeTextBox::class_ID);
}
