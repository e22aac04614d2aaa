#pragma once
// What the preferences record asks of the application object while it reads a value list:
// the operations that act on the screens, the scenes and the dialogs. The application object
// implements it and installs itself with TPreferences::SetHost.

#include "platform/MacTypes.h"

class TPreferences;
class TValueList;

class TPreferencesHost {
 public:
  virtual ~TPreferencesHost();

  // Night viewing on, or off (at once when asked); each sets the application record's
  // nightViewing.
  virtual void TurnNightViewingOn() = 0;
  virtual void TurnNightViewingOff(bool immediately) = 0;
  // The screens' brightness while night viewing is on, 0 to 1.
  virtual void SetBrightness(double brightness) = 0;
  // The scenes recompute their frame rate; changed says the frame-rate switch changed.
  virtual void SetFrameRate(bool changed) = 0;
  // The active scene's drawer (when there is one) takes the buffer-swap interval.
  virtual void SetSwapInterval(SInt32 interval) = 0;
  // The preference dialog's list of the server's preferences, when the dialog has one.
  virtual TValueList* GetServerPreferenceList() { return nullptr; }
  // The application's own record.
  virtual const TPreferences* GetApplicationPreferences() = 0;
};
