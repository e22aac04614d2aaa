#pragma once
// Clears the application's fade switch for the life of the object and restores its earlier
// value, so that option sets copied meanwhile jump to their new settings instead of
// fading.

#include "foundation/system/TApplicationBase.h"

class StFadeSwitchOff {
 public:
  StFadeSwitchOff() : fSaved(gXApplication->fFadeSwitch) { gXApplication->fFadeSwitch = 0; }
  ~StFadeSwitchOff() { gXApplication->fFadeSwitch = fSaved; }
  StFadeSwitchOff(const StFadeSwitchOff&) = delete;
  StFadeSwitchOff& operator=(const StFadeSwitchOff&) = delete;

 private:
  UInt8 fSaved;
};
