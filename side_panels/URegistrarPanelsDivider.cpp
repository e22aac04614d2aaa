#include "ui/panels/URegistrarPanelsDivider.h"

#include "framework/URegistrar.h"
#include "ui/panels/TDividerControl.h"
#include "ui/panels/TQTImageView.h"
#include "ui/panels/TRightView.h"
#include "ui/panels/TSceneGraphDivider.h"

void RegisterDividerClasses() {
  URegistrar::RegisterClass<TDividerControl>(TDividerControl::class_ID);
  URegistrar::RegisterClass<TSceneGraphDivider>(TSceneGraphDivider::class_ID);
  URegistrar::RegisterClass<TRightView>(TRightView::class_ID);
  URegistrar::RegisterClass<TQTImageView>(TQTImageView::class_ID);
}
