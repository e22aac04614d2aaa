/*
 * Ties the dialog's pane classes to their class IDs, by which the framework builds objects from a
 * layout's data, then installs the dialog's command hooks; it has to run before such a layout is
 * read.
 */
#include "location/dialog/URegistrarLocationDialog.h"

#include "framework/URegistrar.h"
#include "location/dialog/TLDPlanetFields.h"
#include "location/dialog/TLocationDialog.h"
#include "location/dialog/TLocationMapView.h"
#include "location/dialog/TPlanetPopup.h"
#include "location/dialog/TSurfaceView.h"

void URegistrarLocationDialog::RegisterLocationDialogClasses() {
  URegistrar::RegisterClass<TLocationDialog>(TLocationDialog::class_ID);
  URegistrar::RegisterClass<TPlanetPopup>(TPlanetPopup::class_ID);
  URegistrar::RegisterClass<TLDPlanetFields>(TLDPlanetFields::class_ID);
  URegistrar::RegisterClass<TSurfaceView>(TSurfaceView::class_ID);
  URegistrar::RegisterClass<TLocationMapView>(TLocationMapView::class_ID);
  TLocationDialog::InstallCommandHooks();
}
