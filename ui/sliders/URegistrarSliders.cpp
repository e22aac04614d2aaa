/*
 * Ties six pane classes to the class_ID each declares, so that URegistrar can make the right
 * object for an identifier found in a layout; this has to run before the first layout holding one
 * of them is read.
 */
#include "ui/sliders/URegistrarSliders.h"

#include "framework/URegistrar.h"
#include "ui/sliders/TCircularSlider.h"
#include "ui/sliders/TClusteredCheckBox.h"
#include "ui/sliders/TClusteredPopup.h"
#include "ui/sliders/TColourSwatchControl.h"
#include "ui/sliders/TColourTableView.h"
#include "ui/sliders/TNeoSlider.h"

void RegisterSliderClasses() {
  URegistrar::RegisterClass<TNeoSlider>(TNeoSlider::class_ID);
  URegistrar::RegisterClass<TCircularSlider>(TCircularSlider::class_ID);
  URegistrar::RegisterClass<TColourSwatchControl>(TColourSwatchControl::class_ID);
  URegistrar::RegisterClass<TColourTableView>(TColourTableView::class_ID);
  URegistrar::RegisterClass<TClusteredCheckBox>(TClusteredCheckBox::class_ID);
  URegistrar::RegisterClass<TClusteredPopup>(TClusteredPopup::class_ID);
}
