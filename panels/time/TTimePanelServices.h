#pragma once
// What the time panels need of the application shell above them: the preference to show
// universal time instead of the location's civil time (key (10108, 187), off by factory
// default) and the delta-T settings (mode (10070, 119), the user's value in seconds
// (10070, 120)). Preferences change at once and without undo; the shell keeps them with
// the other preferences. The shell installs its own; the default keeps the universal-time
// switch in memory and the delta-T settings in the application object that the time reads.

class TTimePanelServices {
 public:
  virtual ~TTimePanelServices();

  virtual bool ShowsUniversalTime();
  virtual void SetShowsUniversalTime(bool on);

  // Delta-T mode: 0 the Espenak-Meeus polynomials, 1 the user's value, 2 the older
  // piecewise fits. The user's value in seconds.
  virtual int GetDeltaTMode();
  virtual double GetUserDeltaT();
  virtual void SetDeltaT(int mode, double userSeconds);

  static void Set(TTimePanelServices* services);  // not owned; null restores the default
  static TTimePanelServices& Get();

 private:
  bool fUniversalTime = false;
};
