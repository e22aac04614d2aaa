/*
 * Makes the divider and picture view classes known to URegistrar, which must precede building a
 * layout that names them.
 */
#include "side_panels/URegistrarPanelsDivider.h"

#include "framework/URegistrar.h"
#include "side_panels/TDividerControl.h"
#include "side_panels/TQTImageView.h"
#include "side_panels/TRightView.h"
#include "side_panels/TSceneGraphDivider.h"
#include "side_panels/TSceneScroller.h"
#include "side_panels/TSidePanelsOpenGLView.h"

void RegisterDividerClasses() {
  URegistrar::RegisterClass<TDividerControl>(TDividerControl::class_ID);
  URegistrar::RegisterClass<TSceneGraphDivider>(TSceneGraphDivider::class_ID);
  URegistrar::RegisterClass<TRightView>(TRightView::class_ID);
  URegistrar::RegisterClass<TQTImageView>(TQTImageView::class_ID);
  URegistrar::RegisterClass<TSidePanelsOpenGLView>(TSidePanelsOpenGLView::class_ID);
  // Goes through the class's own static function, so its ID is not passed here as the others are.
  TSceneScroller::RegisterClass();
}
