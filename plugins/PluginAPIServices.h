#pragma once
// What the plug-in functions (PluginAPI*.cpp) need of the application and of the libraries
// above the host: filled in by the application at start-up, before the host loads the
// plug-ins. A service left empty makes its function answer "not available" or "failed".

#include <functional>
#include <string>

#include "platform/MacTypes.h"

class LFile;
class LStr255;
class LWindow;
class TCorvantisDoc;
class TLayer;
class TSelection;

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
  // The find panel's search of one layer for an object of that name (any type); the caller
  // owns what it gives.
  std::function<TSelection*(const LStr255& name, TLayer* layer)> findInLayer;
};

PluginAPIServices& GetPluginAPIServices();
