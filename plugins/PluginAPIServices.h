#pragma once
// What the plug-in functions (PluginAPI*.cpp) need of the application and of the libraries
// above the host: filled in by the application at start-up, before the host loads the
// plug-ins. A service left empty makes its function answer "not available" or "failed".

#include <cstdint>
#include <functional>
#include <string>

#include "platform/MacTypes.h"

class LFile;
class LStr255;
class LWindow;
class TCorvantisDoc;
class TLayer;
class TOptions;
class TSelection;
struct PSelection;

// One advanced telescope panel of a sky window, as the plug-in functions reach it.
class PluginTelescopePanel {
 public:
  virtual ~PluginTelescopePanel() = default;
  virtual void RefreshControls() = 0;
  virtual void SetStatusText(const unsigned char* text1, const unsigned char* text2, double rightAscension,
                             double declination) = 0;
  virtual void SetFocuserTemperature(double temperature) = 0;
  virtual void SetFocuserProperties(long lowest, long highest, long largestStep) = 0;
  virtual void SetFocuserPosition(long position) = 0;
  virtual double GetDisplayedRightAscension() const = 0;
  virtual double GetDisplayedDeclination() const = 0;
};

// What a walk over telescope panels found.
enum class PluginPanelWalk {
  kAllServed,       // every sky window with side panels had a telescope panel
  kSomeMissing,     // some sky window with side panels had none
  kNoSidePanels,    // (the active window only) it has no side panels
};

struct PluginAPIServices {
  // A new sky document (the File menu's New); null when none was made.
  std::function<TCorvantisDoc*()> newDocument;
  // The document of the file; null when it could not be opened or is no sky document.
  std::function<TCorvantisDoc*(const LFile& file)> openDocument;
  // The program's open panel for documents; null when cancelled or no sky document.
  std::function<TCorvantisDoc*()> chooseDocument;
  // Factory-default preferences, option files included.
  std::function<void()> factoryDefaults;
  // Night vision on, or off without asking.
  std::function<void(bool on)> nightVision;
  // Whether the window is one of the program's own document windows, and its screen state
  // set (8100 windowed, 8101 full screen, 8102 full screen with the menu bar).
  std::function<bool(LWindow* window)> isProgramWindow;
  std::function<void(LWindow* window, SInt32 state)> setScreenState;
  // The window's side tabs, divider and toolbar shown or hidden together.
  std::function<void(LWindow* window, bool show)> showHideControls;
  // The find panel's search of one layer for an object of that name (any type); the caller
  // owns what it gives.
  std::function<TSelection*(const LStr255& name, TLayer* layer)> findInLayer;
  // One item of the horizon options (the plug-ins' codes 300 to 314); false for an item
  // outside them or one the options refuse.
  std::function<bool(TOptions* horizon, std::int32_t item)> horizonItem;
  // Calls `each` on the advanced telescope panel of every sky window (all of them, or only
  // the active one).
  using PanelCall = std::function<void(PluginTelescopePanel& panel)>;
  std::function<PluginPanelWalk(const PanelCall& each)> everyTelescopePanel;
  std::function<PluginPanelWalk(const PanelCall& each)> activeTelescopePanel;
  // The two last-telescope texts of the preferences.
  std::function<void(LStr255& first, LStr255& second)> getLastTelescopeTexts;
  std::function<void(const LStr255& first, const LStr255& second)> setLastTelescopeTexts;
  // The enclosures' online sky-information address of an object; false without one.
  std::function<bool(const PSelection& object, LStr255& address)> skyInformationLink;
};

PluginAPIServices& GetPluginAPIServices();
