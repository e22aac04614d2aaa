/*
 * Makes the classes of the body-overlay panels known to the framework by their class IDs and
 * installs the overlay windows.
 */
#include "body_overlays/URegistrarBodyOverlays.h"

#include "body_overlays/TBodyOverlayWindows.h"
#include "body_overlays/TDSBrowser.h"
#include "body_overlays/TDistanceSpheresEditorDialog.h"
#include "body_overlays/TDistanceSpheresView.h"
#include "body_overlays/TLocationMarkerView.h"
#include "body_overlays/TSFOBrowser.h"
#include "body_overlays/TSFOutlinesView.h"
#include "framework/URegistrar.h"

// Must run before a layout naming one of these IDs is read, since the framework creates such panes
// through the registered classes.
void URegistrarBodyOverlays::RegisterBodyOverlayClasses() {
  URegistrar::RegisterClass<TLocationMarkerView>(TLocationMarkerView::class_ID);
  URegistrar::RegisterClass<TSFOutlinesView>(TSFOutlinesView::class_ID);
  URegistrar::RegisterClass<TDistanceSpheresView>(TDistanceSpheresView::class_ID);
  TDistanceSpheresEditorDialog::RegisterClass();
  URegistrar::RegisterClass<TSFOBrowser>(TSFOBrowser::class_ID);
  URegistrar::RegisterClass<TDSBrowser>(TDSBrowser::class_ID);
  TBodyOverlayWindows::Install();
}
