#pragma once
// The side panels that the editions add to a new sky window's tab strip, in tab order: the
// find panel (layout 903), the options tree, which builds itself in code, the favourites, the
// info panel (904), the lessons (925), the calendar (926), the events panel (950), the planner
// (913), the solar-weather pictures (917), the field-of-view indicator panel (915), and last
// the telescope panels: the advanced panel (1031) on the Telescope tab and the simple one
// (1030) on the Scope tab.

class LCommander;
class TScene;
class TSceneTabs;

namespace EditionSidePanels {

// Which of the panels an edition has; the find and info panels every edition has. A panel
// whose data is missing (calendars, events, solar-weather pictures, the default field-of-view
// file) is left out where the edition asks for that data.
struct PanelSet {
  bool options = true, fieldOfView = true, calendar = true, events = true, planner = true, favourites = true,
       solarWeather = true, telescope = true, lessons = true;
  bool onlyWithData = false;
  bool lessonsBeforeInfo = false;
};
// The full set of the advanced desktop editions (Cobalt, Cobaltine).
constexpr PanelSet kAllPanels{};
// The basic desktop edition's: no planner and no telescope; the calendar, events,
// solar-weather and field-of-view tabs only with their data.
constexpr PanelSet kBasicPanels{true, true, true, true, false, true, true, false, true, true};
// The restricted edition's: find, lessons, info, events and the telescope.
constexpr PanelSet kRestrictedPanels{false, false, false, true, false, false, false, true, true, false, true};

// Adds the desktop editions' panels of the set; nothing without a strip.
void AddDesktopPanels(TScene* scene, TSceneTabs* tabs, LCommander* commander, const PanelSet& set = kAllPanels);
// A telescope tab: the advanced telescope panel (the Telescope tab), or the simple one (the
// Scope tab).
void AddTelescopePanel(TScene* scene, TSceneTabs* tabs, LCommander* commander, bool advanced);
// Keeps the widths of the window's side panels and of the strip beside the sky in the
// preferences, from which the next window's panels open; nothing without a window.
void SavePanelSizes(TScene* scene);

}  // namespace EditionSidePanels
