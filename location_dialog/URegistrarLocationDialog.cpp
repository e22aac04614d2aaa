/*
 * Pairs the pane classes of the location dialog with their class_ID in the framework's registrar,
 * then installs the dialog's command hooks.
 */
#include "location_dialog/URegistrarLocationDialog.h"

#include "framework/URegistrar.h"
#include "location_dialog/TLDPlanetFields.h"
#include "location_dialog/TLDStationaryFields.h"
#include "location_dialog/TLocationBrowser.h"
#include "location_dialog/TLocationDialog.h"
#include "location_dialog/TLocationListView.h"
#include "location_dialog/TLocationMapView.h"
#include "location_dialog/TPlanetPopup.h"
#include "location_dialog/TPostalCodeView.h"
#include "location_dialog/TSurfaceView.h"

// Each pairing is explicit, so a new pane class of the dialog needs its own line here.
void URegistrarLocationDialog::RegisterLocationDialogClasses() {
  URegistrar::RegisterClass<TLocationDialog>(TLocationDialog::class_ID);
  URegistrar::RegisterClass<TPlanetPopup>(TPlanetPopup::class_ID);
  URegistrar::RegisterClass<TLDPlanetFields>(TLDPlanetFields::class_ID);
  URegistrar::RegisterClass<TLDStationaryFields>(TLDStationaryFields::class_ID);
  URegistrar::RegisterClass<TSurfaceView>(TSurfaceView::class_ID);
  URegistrar::RegisterClass<TLocationMapView>(TLocationMapView::class_ID);
  URegistrar::RegisterClass<TLocationListView>(TLocationListView::class_ID);
  URegistrar::RegisterClass<TLocationBrowser>(TLocationBrowser::class_ID);
  URegistrar::RegisterClass<TPostalCodeView>(TPostalCodeView::class_ID);
  // Kept last, so that no hook is in place before the classes above are registered.
  TLocationDialog::InstallCommandHooks();
}
