/*
 * Connects the events panel to the program's class registry, option rows and start-up hook. The
 * single entry point registers the window and pane classes under their layout IDs, then gives both
 * kinds of event search the same row maker, which builds a browser row around the search it is
 * handed.
 */
#include "events/panel/URegistrarEventsPanel.h"

#include "events/TEventOptions.h"
#include "events/TMoonPhaseEventOptions.h"
#include "events/browser/TEventOptionsItem.h"
#include "events/panel/TEventBrowserView.h"
#include "events/panel/TEventsPanel.h"
#include "events/panel/TInterestingDialog.h"
#include "framework/URegistrar.h"
#include "options/TOptionItem.h"
#include "options/UOptionRows.h"
#include "ui/browser/TDataBrowser.h"

namespace {

// An event search's row in the search group (its own group only).
void AddSearchRow(TOptions* options, TSituation* situation, TDataBrowser* browser, SInt32 group, TOptionItem* parent) {
  auto* search = dynamic_cast<TEventOptions*>(options);
  // The cast leaves search null for options of another type; neither those, a null browser nor
  // another group adds a row.
  if (search == nullptr || browser == nullptr || group != TEventOptions::kEventOptionsID) return;
  browser->InsertItem(new TEventOptionsItem(situation, search), parent);
}

}  // namespace

void URegistrarEventsPanel::RegisterEventsPanelClasses() {
  URegistrar::RegisterClass<TEventsPanel>(TEventsPanel::class_ID);
  URegistrar::RegisterClass<TEventsPanelBrowser>(TEventsPanelBrowser::class_ID);
  URegistrar::RegisterClass<TEventBrowserView>(TEventBrowserView::class_ID);
  URegistrar::RegisterClass<TInterestingDialog>(TInterestingDialog::class_ID);
  UOptionRows::SetRowMaker(TEventOptions::class_ID, AddSearchRow);
  UOptionRows::SetRowMaker(TMoonPhaseEventOptions::class_ID, AddSearchRow);
  // Only stores the opener in TScene; no dialog is made here.
  TInterestingDialog::InstallStartUpHook();
}
