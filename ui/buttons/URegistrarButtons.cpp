/*
 * Ties each button class to its class identifier, so that an identifier in a layout can be turned
 * into an object.
 */
#include "ui/buttons/URegistrarButtons.h"

#include "framework/LRadioGroupView.h"
#include "framework/URegistrar.h"
#include "ui/buttons/TChoiceButton.h"
#include "ui/buttons/TChoiceTitleButton.h"
#include "ui/buttons/TFontPopup.h"
#include "ui/buttons/TRadioButton.h"
#include "ui/buttons/TSpinningArrowsPane.h"
#include "ui/buttons/TTextureButton.h"
#include "ui/buttons/TTextureCheckbox.h"
#include "ui/buttons/TWellView.h"
#include "ui/buttons/ZBasicTextButton.h"
#include "ui/controls/THelpButton.h"

// Must run before a layout naming one of these classes is read. Each identifier comes from the
// class itself, so it is defined in one place; a new button class needs its own line here and its
// own unique class_ID.
void RegisterButtonClasses() {
  URegistrar::RegisterClass<LRadioGroupView>(LRadioGroupView::class_ID);
  URegistrar::RegisterClass<TRadioButton>(TRadioButton::class_ID);
  URegistrar::RegisterClass<ZBasicTextButton>(ZBasicTextButton::class_ID);
  URegistrar::RegisterClass<TTextureButton>(TTextureButton::class_ID);
  URegistrar::RegisterClass<TTextureCheckbox>(TTextureCheckbox::class_ID);
  URegistrar::RegisterClass<TChoiceButton>(TChoiceButton::class_ID);
  URegistrar::RegisterClass<TChoiceTitleButton>(TChoiceTitleButton::class_ID);
  URegistrar::RegisterClass<THelpButton>(THelpButton::class_ID);
  URegistrar::RegisterClass<TWellView>(TWellView::class_ID);
  URegistrar::RegisterClass<TSpinningArrowsPane>(TSpinningArrowsPane::class_ID);
  URegistrar::RegisterClass<TFontPopup>(TFontPopup::class_ID);
}
