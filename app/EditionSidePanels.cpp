#include "app/EditionSidePanels.h"

#include <algorithm>

#include "app/TXApplication.h"
#include "events/calendar/TCalendarManager.h"
#include "events/calendar/views/TCalendarPanel.h"
#include "foundation/files/LStream.h"
#include "foundation/system/TProduct.h"
#include "foundation/strings/LString.h"
#include "framework/LMultiPanelView.h"
#include "internet/solar_weather/TSolarWeatherPanel.h"
#include "observing/favourites/TGoFilePanel.h"
#include "observing/lists/TNeoPlannerPanel.h"
#include "options/TOptionsPanel.h"
#include "presentation/lessons/TConductorPanel.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "side_panels/TDividerControl.h"
#include "side_panels/TPanel.h"
#include "side_panels/TSceneTabs.h"
#include "side_panels/TVerticalTabButton.h"

namespace {
constexpr SInt16 kFindPanelLayout = 903;
// Widths in pixels: the panel's frame to start with, and how far the user may resize it.
constexpr UInt16 kFindMinWidth = 120, kFindMaxWidth = 900;
constexpr SInt16 kOptionsWidth = 280;
constexpr UInt16 kOptionsMinWidth = 200, kOptionsMaxWidth = 500;
// The tabs' titles (string list 10132); the sky view's commands find the tabs by them.
constexpr SInt16 kTabTitles = 10132;
constexpr SInt16 kOptionsTitle = 1, kFindTitle = 3, kInfoTitle = 11;
// The tabs' help tags (string list 3011), by the tab's title item. The calendar and the
// simple telescope panel have items of their own, so that no two tabs show the same tag.
constexpr SInt16 kTabHelp = 3011;
SInt16 TabHelpItem(SInt16 titleItem) {
  switch (titleItem) {
    case 1: return 1;    // Options
    case 3: return 2;    // Find
    case 6: return 3;    // Planner
    case 15: return 4;   // Calendar
    case 11: return 5;   // Info
    case 5: return 6;    // Telescope
    case 17: return 10;  // Scope
    case 9: return 7;    // Field of View
    case 10: return 8;   // Solar Weather
    case 12: return 9;   // Favourites
    case 14: return 12;  // Lessons
    case 16: return 13;  // Events
    default: return TVerticalTabButton::kNoHelp;
  }
}

// A panel opens at the width the preferences kept for it, inside the widths the user may
// give it; at the panel's own width without an application.
UInt16 StoredWidth(SInt16 TPreferencesFields::*field, UInt16 minWidth, UInt16 maxWidth) {
  TXApplication* application = GetXApplication();
  if (application == nullptr) return TSceneTabs::kPanelFrameWidth;
  return UInt16(std::clamp<int>(application->GetPreferences().*field, minWidth, maxWidth));
}
constexpr UInt16 kLessonsMinWidth = 280, kLessonsMaxWidth = 600;
// The events panel always opens at this width, whatever was kept.
constexpr UInt16 kEventsStartWidth = 360;

// The panes whose tab widths are kept, and where (the options tree and the favourites are
// made in code under the first two ids).
constexpr PaneIDT kOptionsPane = 'Opti', kFavouritesPane = 'GoPl';
struct KeptWidth {
  PaneIDT pane;
  SInt16 TPreferencesFields::*field;
};
constexpr KeptWidth kKeptWidths[] = {
    {'Find', &TPreferencesFields::panelSizeFind}, {kOptionsPane, &TPreferencesFields::panelSizeOpti},
    {'Movi', &TPreferencesFields::panelSizeMovi}, {'TePa', &TPreferencesFields::panelSizeTePa},
    {'TAtP', &TPreferencesFields::panelSizeTePa}, {'Solr', &TPreferencesFields::panelSizeSolr},
    {kFavouritesPane, &TPreferencesFields::panelSizeGoPl}, {'CnPa', &TPreferencesFields::panelSizeCoPl},
    {'Info', &TPreferencesFields::panelSizeInfP}, {'InfS', &TPreferencesFields::panelSizeInfS},
    {'neoP', &TPreferencesFields::panelSizePlan}, {'FOVp', &TPreferencesFields::panelSizeInd7},
    {'StrB', &TPreferencesFields::panelSizeStrB}, {'Clnd', &TPreferencesFields::panelSizeClnd}};
}  // namespace

void EditionSidePanels::SavePanelSizes(TScene* scene) {
  TXApplication* application = GetXApplication();
  LWindow* window = scene != nullptr ? scene->GetWindow() : nullptr;
  if (application == nullptr || window == nullptr) return;
  TPreferences& preferences = application->GetPreferences();
  if (auto* divider = dynamic_cast<TDividerControl*>(window->FindPaneByID('Divi')))
    preferences.sidePanelWidth = divider->GetLeftViewSize();
  for (const KeptWidth& kept : kKeptWidths) {
    auto* panel = dynamic_cast<TPanel*>(window->FindPaneByID(kept.pane));
    if (panel != nullptr && panel->GetTabButton() != nullptr)
      preferences.*kept.field = SInt16(panel->GetTabButton()->GetPanelSize());
  }
}

void EditionSidePanels::AddDesktopPanels(TScene* scene, TSceneTabs* tabs, LCommander* commander,
                                         const PanelSet& set) {
  if (tabs == nullptr) return;
  LMultiPanelView* panels = tabs->GetMultiPanelView();
  if (panels == nullptr) return;
  const TProduct* product = TProduct::GetProduct(false);
  // A panel that needs data of the data folder is left out without it, where the set says so.
  auto withData = [&](bool (TProduct::*has)() const) {
    return !set.onlyWithData || product == nullptr || (product->*has)();
  };
  // A tab of the strip: a panel from its layout (or one made in code), titled by string list
  // 10132, opening at the width the user left it (kept in the preferences) within its limits.
  auto addTab = [&](SInt16 layout, TPanel* made, SInt16 title, SInt16 TPreferencesFields::*kept, UInt16 minWidth,
                    UInt16 maxWidth) {
    return tabs->AddTab(scene, commander, layout, made, LStr255(kTabTitles, title), 0,
                        StoredWidth(kept, minWidth, maxWidth), true, minWidth, maxWidth, kTabHelp, TabHelpItem(title));
  };
  // The options tree and the favourites are made in code, as tall as the panels' view and
  // bound to all its sides.
  SDimension16 size;
  panels->GetFrameSize(size);
  SPaneInfo paneInfo{};
  paneInfo.width = kOptionsWidth;
  paneInfo.height = size.height;
  paneInfo.visible = true;
  paneInfo.enabled = true;
  paneInfo.bindLeft = paneInfo.bindTop = paneInfo.bindRight = paneInfo.bindBottom = true;

  const auto addInfo = [&] {
    // The info panel from its layout (904), under the tab title the panel looks for when it
    // brings itself to the front, 243 to 500 pixels wide.
    constexpr UInt16 kInfoMinWidth = 243, kInfoMaxWidth = 500;
    addTab(904, nullptr, kInfoTitle, &TPreferencesFields::panelSizeInfP, kInfoMinWidth, kInfoMaxWidth);
  };
  const auto addLessons = [&] {
    // The lessons: the conductor panel from its layout (925), titled by string list 10132
    // item 14, 280 to 600 pixels wide, opening at the width the preferences keep for it.
    if (!set.lessons) return;
    constexpr SInt16 kLessonsTitle = 14;
    addTab(TConductorPanel::kLayout, nullptr, kLessonsTitle, &TPreferencesFields::panelSizeCoPl, kLessonsMinWidth,
           kLessonsMaxWidth);
  };

  addTab(kFindPanelLayout, nullptr, kFindTitle, &TPreferencesFields::panelSizeFind, kFindMinWidth, kFindMaxWidth);
  if (set.options) {
    paneInfo.paneID = kOptionsPane;
    TOptionsPanel* options = TOptionsPanel::CreateOptionsPanel(paneInfo, panels, commander);
    options->SetScene(scene);
    addTab(0, options, kOptionsTitle, &TPreferencesFields::panelSizeOpti, kOptionsMinWidth, kOptionsMaxWidth);
  }
  // The favourites, titled by string list 10132 item 12, 280 to 600 pixels wide.
  if (set.favourites) {
    constexpr SInt16 kFavouritesTitle = 12;
    constexpr UInt16 kFavouritesMinWidth = 280, kFavouritesMaxWidth = 600;
    paneInfo.paneID = kFavouritesPane;
    TGoFilePanel* favourites = TGoFilePanel::CreatePanel(paneInfo, panels, commander);
    favourites->SetScene(scene);
    addTab(0, favourites, kFavouritesTitle, &TPreferencesFields::panelSizeGoPl, kFavouritesMinWidth,
           kFavouritesMaxWidth);
  }
  // The restricted edition puts its lessons before the info panel.
  if (set.lessonsBeforeInfo) {
    addLessons();
    addInfo();
  } else {
    addInfo();
    addLessons();
  }

  // The calendar panel from its layout (926), titled by string list 10132 item 15, 400 to
  // 700 pixels wide. Its tab stays disabled until the calendar manager has loaded the
  // calendars; the manager's periodical enables it then.
  if (set.calendar && (product == nullptr || product->AllowCalendarUI()) && withData(&TProduct::HasCalendarsData)) {
    constexpr SInt16 kCalendarTitle = 15;
    constexpr UInt16 kCalendarMinWidth = 400, kCalendarMaxWidth = 700;
    TPanel* calendar = addTab(TCalendarPanel::kLayout, nullptr, kCalendarTitle, &TPreferencesFields::panelSizeClnd,
                              kCalendarMinWidth, kCalendarMaxWidth);
    if (calendar != nullptr && calendar->GetTabButton() != nullptr && !TCalendarManager::IsInitialized())
      calendar->GetTabButton()->Disable();
  }

  // The events panel from its layout (950), titled by string list 10132 item 16 (the title
  // a new sky window looks for before it offers the interesting-events dialog), 360 to 700
  // pixels wide.
  if (set.events && withData(&TProduct::HasEventsData)) {
    constexpr SInt16 kEventsPanelLayout = 950, kEventsTitle = 16;
    constexpr UInt16 kEventsMinWidth = 360, kEventsMaxWidth = 700;
    tabs->AddTab(scene, commander, kEventsPanelLayout, nullptr, LStr255(kTabTitles, kEventsTitle), 0, kEventsStartWidth,
                 true, kEventsMinWidth, kEventsMaxWidth, kTabHelp, TabHelpItem(kEventsTitle));
  }

  // The planner panel from its layout (913): the observing lists and the session browser of
  // the chosen list, titled by string list 10132 item 6, 250 to 700 pixels wide.
  if (set.planner) {
    constexpr SInt16 kPlannerTitle = 6;
    constexpr UInt16 kPlannerMinWidth = 250, kPlannerMaxWidth = 700;
    addTab(TNeoPlannerPanel::kLayout, nullptr, kPlannerTitle, &TPreferencesFields::panelSizePlan, kPlannerMinWidth,
           kPlannerMaxWidth);
  }

  // The solar-weather images from their layout (917), titled by string list 10132 item 10,
  // 280 to 500 pixels wide.
  if (set.solarWeather && withData(&TProduct::HasGlimmerfeedImages)) {
    constexpr SInt16 kSolarWeatherTitle = 10;
    constexpr UInt16 kSolarWeatherMinWidth = 280, kSolarWeatherMaxWidth = 500;
    addTab(TSolarWeatherPanel::kLayout, nullptr, kSolarWeatherTitle, &TPreferencesFields::panelSizeSolr,
           kSolarWeatherMinWidth, kSolarWeatherMaxWidth);
  }

  // The field-of-view indicator panel from its layout (915), titled by string list 10132
  // item 9, 140 to 500 pixels wide.
  if (set.fieldOfView && withData(&TProduct::HasDefaultFOVData)) {
    constexpr SInt16 kIndicatorPanelLayout = 915, kIndicatorTitle = 9;
    constexpr UInt16 kIndicatorMinWidth = 140, kIndicatorMaxWidth = 500;
    addTab(kIndicatorPanelLayout, nullptr, kIndicatorTitle, &TPreferencesFields::panelSizeInd7, kIndicatorMinWidth,
           kIndicatorMaxWidth);
  }

  // The telescope: the advanced panel on the Telescope tab, then the simple panel on a tab of
  // its own for the five everyday actions.
  if (set.telescope) {
    AddTelescopePanel(scene, tabs, commander, true);
    AddTelescopePanel(scene, tabs, commander, false);
  }
}

void EditionSidePanels::AddTelescopePanel(TScene* scene, TSceneTabs* tabs, LCommander* commander, bool advanced) {
  if (tabs == nullptr) return;
  // A telescope panel, 280 to 500 pixels wide: the advanced panel (layout 1031) titled by
  // string list 10132 item 5, or the simple one (1030) by item 17.
  constexpr SInt16 kAdvancedLayout = 1031, kSimpleLayout = 1030, kTelescopeTitle = 5, kSimpleTitle = 17;
  constexpr UInt16 kTelescopeMinWidth = 280, kTelescopeMaxWidth = 500;
  tabs->AddTab(scene, commander, advanced ? kAdvancedLayout : kSimpleLayout, nullptr,
               LStr255(kTabTitles, advanced ? kTelescopeTitle : kSimpleTitle), 0,
               StoredWidth(&TPreferencesFields::panelSizeTePa, kTelescopeMinWidth, kTelescopeMaxWidth), true,
               kTelescopeMinWidth, kTelescopeMaxWidth, kTabHelp, TabHelpItem(advanced ? kTelescopeTitle : kSimpleTitle));
}
