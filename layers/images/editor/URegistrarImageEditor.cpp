/*
 * Registers the editor window, its repeating buttons and its details sheet under their class IDs,
 * which must happen before a layout using them is read, and passes hook installation on to the
 * editor.
 */
#include "layers/images/editor/URegistrarImageEditor.h"

#include "framework/URegistrar.h"
#include "layers/images/editor/TImageDetailsDialog.h"
#include "layers/images/editor/TImageEditor.h"
#include "layers/images/editor/TImageEditorButton.h"

void URegistrarImageEditor::RegisterImageEditorClasses() {
  URegistrar::RegisterClass<TImageEditor>(TImageEditor::class_ID);
  URegistrar::RegisterClass<TImageEditorButton>(TImageEditorButton::class_ID);
  URegistrar::RegisterClass<TImageDetailsDialog>(TImageDetailsDialog::class_ID);
}

void URegistrarImageEditor::InstallHooks() { TImageEditor::InstallHooks(); }
