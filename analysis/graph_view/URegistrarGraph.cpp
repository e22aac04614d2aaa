/*
 * Registers the graph's view, dialog, push button and browser with URegistrar, each under the
 * class_ID of its own type; another class of this group would need its own line here.
 */
#include "analysis/graph_view/URegistrarGraph.h"

#include "analysis/graph_view/TConjunctionPushButton.h"
#include "analysis/graph_view/TGraphBrowser.h"
#include "analysis/graph_view/TGraphDialog.h"
#include "analysis/graph_view/TGraphView.h"
#include "framework/URegistrar.h"

void URegistrarGraph::RegisterGraphClasses() {
  URegistrar::RegisterClass<TGraphView>(TGraphView::class_ID);
  URegistrar::RegisterClass<TGraphDialog>(TGraphDialog::class_ID);
  URegistrar::RegisterClass<TConjunctionPushButton>(TConjunctionPushButton::class_ID);
  URegistrar::RegisterClass<TGraphBrowser>(TGraphBrowser::class_ID);
}
