/*
 * Makes the calendar's pane classes known to the registrar by their class IDs and plugs three
 * local functions into static hooks of the document, the product and the events panel. Those
 * callers reach the calendar through the hooks alone, so they need not include its views.
 * Registration has to run before an events panel view is built, because that view looks at its
 * hook once, while finishing its creation.
 */
#include "events/calendar/views/URegistrarCalendarViews.h"

#include "document_dialogs/TCorvantisDoc.h"
#include "events/calendar/TCalendarManager.h"
#include "events/panel/TEventBrowserView.h"
#include "foundation/strings/LString.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "scene/TScenePreferences.h"
#include "side_panels/TSceneTabs.h"
#include "side_panels/TVerticalTabButton.h"
#include "events/calendar/views/TCalendarController.h"
#include "events/calendar/views/TCalendarDialog.h"
#include "events/calendar/views/TCalendarEventDialogs.h"
#include "events/calendar/views/TCalendarEventBrowser.h"
#include "events/calendar/views/TCalendarPanel.h"
#include "events/calendar/views/TCalendarView.h"
#include "foundation/system/TProduct.h"
#include "framework/URegistrar.h"

namespace {
constexpr PaneIDT kSideTabsPane = 'TabP';
constexpr SInt16 kTabTitles = 10132, kCalendarTabTitle = 15;

void AddToCalendar(TValueList* state, LWindow* window) { TCalendarDialog::AddEventToList(state, window); }
void EnablePanels() { TCalendarPanel::EnableAllPanels(); }

// The events panel's calendar button: the calendar window on the calendar of interesting
// events in the advanced editions, else the sky window's calendar panel.
void ShowCalendar(TScene* scene) {
  // Without a product the advanced branch is skipped and the side panel is tried.
  const TProduct* product = TProduct::GetProduct(false);
  if (product != nullptr && product->HasCobaltFeatures()) {
    TCalendarController::OpenCalendarWindow(TCalendarManager::GetInterestingEventCalendar());
    return;
  }
  // The events view passes on whatever scene it has, possibly null; a missing scene, window or tab
  // pane ends the call with nothing shown.
  LWindow* window = scene != nullptr ? scene->GetWindow() : nullptr;
  auto* tabs = window != nullptr ? dynamic_cast<TSceneTabs*>(window->FindPaneByID(kSideTabsPane)) : nullptr;
  if (tabs == nullptr) return;
  // The tab is found by its title, so item 15 of list 10132 must match the text on the button;
  // otherwise nothing opens.
  if (TVerticalTabButton* tab = tabs->FindTabButtonByTitle(LStr255(kTabTitles, kCalendarTabTitle))) {
    if (tabs->GetSelectedTabButton() != tab) tabs->SetSelectedTabButton(tab, true, false);
    // Checked apart from the selection: the calendar tab can already be selected while the tabs
    // are collapsed.
    if (tabs->IsCollapsed()) tabs->Expand(gScenePreferences.fAnimatePanels);
  }
}
}  // namespace

void URegistrarCalendarViews::RegisterCalendarViewClasses() {
  URegistrar::RegisterClass<TCalendarPanel>(TCalendarPanel::class_ID);
  URegistrar::RegisterClass<TCalendarWindow>(TCalendarWindow::class_ID);
  URegistrar::RegisterClass<TCalendarView>(TCalendarView::class_ID);
  URegistrar::RegisterClass<TCalendarController>(TCalendarController::class_ID);
  URegistrar::RegisterClass<TCalendarDialog>(TCalendarDialog::class_ID);
  URegistrar::RegisterClass<TEventDialog>(TEventDialog::class_ID);
  URegistrar::RegisterClass<TEditCalendarDialog>(TEditCalendarDialog::class_ID);
  URegistrar::RegisterClass<TNewCalendarDialog>(TNewCalendarDialog::class_ID);
  URegistrar::RegisterClass<TCalendarEventBrowser>(TCalendarEventBrowser::class_ID);
  URegistrar::RegisterClass<TCalendarPanelBrowser>(TCalendarPanelBrowser::class_ID);
  TCorvantisDoc::sAddToCalendarHook = &AddToCalendar;
  TProduct::sCalendarPanelEnabler = &EnablePanels;
  // A view finishing its creation while this is null disables and hides its calendar button and
  // does not listen to it; setting the hook later does not bring that button back.
  TEventBrowserView::sShowCalendar = &ShowCalendar;
}
