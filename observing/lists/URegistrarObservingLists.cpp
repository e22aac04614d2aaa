/*
 * Ties each browser class of the observing lists and the planner panel to its class_ID, so that a
 * layout naming that ID gets the right kind of pane. The one call has to come before such a layout
 * is read.
 */
#include "observing/lists/URegistrarObservingLists.h"

#include "framework/URegistrar.h"
#include "observing/lists/TNeoPlannerPanel.h"
#include "observing/lists/TObservingListBrowserView.h"
#include "observing/lists/TObservingListView.h"
#include "observing/lists/TObservingListsBrowser.h"
#include "observing/lists/TSessionBrowser.h"

void URegistrarObservingLists::RegisterObservingListClasses() {
  URegistrar::RegisterClass<TNeoPlannerPanel>(TNeoPlannerPanel::class_ID);
  URegistrar::RegisterClass<TPlannerPanelBrowser>(TPlannerPanelBrowser::class_ID);
  URegistrar::RegisterClass<TObservingListBrowserView>(TObservingListBrowserView::class_ID);
  URegistrar::RegisterClass<TObservingListView>(TObservingListView::class_ID);
  URegistrar::RegisterClass<TObservingListsBrowser>(TObservingListsBrowser::class_ID);
  URegistrar::RegisterClass<TSessionBrowser>(TSessionBrowser::class_ID);
}
