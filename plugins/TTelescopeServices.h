#pragma once
// What the telescope side of the plug-in host and the telescope panels keep in the
// application's preferences: the slew limits with their switches, and the panels' motion,
// nudge and focuser settings. The application installs a store over its preferences; until
// then a store of its own holds the factory values. The panels, which live above the host,
// hand it their refreshers here.

#include <cstdint>

struct TTelescopeSettings {
  bool altitudeLimitsOn = false;
  bool declinationLimitsOn = false;
  bool drawSlewLimits = false;
  // Radians; -9999 means that side has no bound.
  double minSlewAltitude = 0.0;
  double maxSlewAltitude = 1.5533430342749532;  // 89 degrees
  double minSlewDeclination = -1.5533430342749532;
  double maxSlewDeclination = 1.5533430342749532;
  std::int32_t motionMode = 0;        // 0 nudges, 1 continuous motion
  std::int32_t focuserMoveMode = 0;   // 0 incremental moves, 1 absolute moves
  double nudgeStep = 1.0;             // in nudgeUnit
  std::int32_t nudgeUnit = 1;         // 1 arcseconds, 2 arcminutes, 3 degrees
  std::int32_t motionRateChoice = 1;  // the "Rate" pop-up's item; 1 follows the field of view
};

class TTelescopeServices {
 public:
  virtual ~TTelescopeServices();

  static TTelescopeServices& Get();
  static void Set(TTelescopeServices* services);  // not owned; null restores the default

  virtual TTelescopeSettings GetSettings();
  virtual void SetSettings(const TTelescopeSettings& settings);

  // The telescope panels' refreshers, which the panels install: every simple panel's controls
  // (after a plug-in connected or disconnected), and the first advanced panel's (after the
  // slew limits were switched off).
  using Refresher = void (*)();
  static Refresher sRefreshTelescopePanels;
  static Refresher sRefreshAdvancedTelescopePanel;

 private:
  TTelescopeSettings fSettings;
};
