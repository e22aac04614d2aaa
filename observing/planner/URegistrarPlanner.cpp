/*
 * Makes the planner's classes known to the layout reader and fills static hooks in the list,
 * calendar and layer classes, so that those can reach the planner without including its headers.
 */
#include "observing/planner/URegistrarPlanner.h"

#include "events/calendar/views/TCalendarController.h"
#include "framework/URegistrar.h"
#include "layers/TLayerHandler.h"
#include "observing/lists/TObservingListView.h"
#include "observing/lists/TObservingListsBrowser.h"
#include "observing/planner/TMultiFeaturePaneWindow.h"
#include "observing/planner/TPlannerBrowser.h"
#include "observing/planner/TPlannerView.h"
#include "selection/TTypeMenuItem.h"

// Must run before a layout with these classes is read, as the reader can build only registered
// classes, and before the hooks are used.
void URegistrarPlanner::RegisterPlannerClasses() {
  URegistrar::RegisterClass<TPlannerView>(TPlannerView::class_ID);
  URegistrar::RegisterClass<TPlannerBrowser>(TPlannerBrowser::class_ID);
  URegistrar::RegisterClass<TMultiFeaturePaneWindow>(TMultiFeaturePaneWindow::class_ID);
  TObservingListsBrowser::sPlannerOpener = [](TObservingListsBrowser* lists, bool newList) {
    TMultiFeaturePaneWindow::OpenPlannerOn(lists, newList);
  };
  TObservingListView::sCanEditInPlanner = true;
  TCalendarController::sPlaceWindow = &TMultiFeaturePaneWindow::PlaceFromSavedFrame;
  // The layer handlers mark the kinds they show in the kind items the planner's type menu
  // lists.
  TLayerHandler::sTurnKindOn = [](OSType kind) { TTypeMenuItem::TurnKindOn(ObjectType(kind)); };
}
