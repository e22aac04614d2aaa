#pragma once
// What the time panels need of the application shell above them: the preference to show
// universal time instead of the location's civil time (key (10108, 187), off by factory
// default). The shell installs its own; the default answers the factory value.

class TTimePanelServices {
 public:
  virtual ~TTimePanelServices();

  virtual bool ShowsUniversalTime();

  static void Set(TTimePanelServices* services);  // not owned; null restores the default
  static TTimePanelServices& Get();
};
