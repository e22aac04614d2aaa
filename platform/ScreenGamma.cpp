/*
 * Keeps each screen's gamma ramp in its GDevice, as the ramp last set and two flags, and passes it
 * to the screen driver when the device has a display number. Setting fills the record first, and
 * the other functions answer from it.
 */
#include "platform/ScreenGamma.h"

#include "platform/GLContext.h"
#include "platform/ScreenDriver.h"

bool GetScreenGammaRamp(GDHandle screen, GammaRamp& ramp) {
  if (screen == nullptr || *screen == nullptr) return false;
  const GDevice& device = **screen;
  if (device.gammaRecorded) {
    ramp = device.gammaRamp;
  } else if (device.displayIndex < 0 || !ScreenDriver::Get().ReadGammaRamp(device.displayIndex, ramp)) {
    ramp = GammaRamp::Identity();
  }
  return true;
}

bool SetScreenGammaRamp(GDHandle screen, const GammaRamp& ramp) {
  if (screen == nullptr || *screen == nullptr) return false;
  GDevice& device = **screen;
  device.gammaRamp = ramp;
  device.gammaRecorded = true;
  // A device with a negative display number has no system display to ask, so its ramp counts as
  // refused without a call to the driver.
  device.gammaApplied = device.displayIndex >= 0 && ScreenDriver::Get().WriteGammaRamp(device.displayIndex, ramp);
  return device.gammaApplied;
}

bool IsScreenGammaApplied(GDHandle screen) {
  if (screen == nullptr || *screen == nullptr) return false;
  return !(*screen)->gammaRecorded || (*screen)->gammaApplied;
}

bool GetRefusedScreenGammaRamp(int displayIndex, GammaRamp& ramp) {
  GDHandle screen = nullptr;
  for (GDHandle device = GetDeviceList(); device != nullptr; device = GetNextDevice(device)) {
    if (*device != nullptr && (*device)->displayIndex == displayIndex) {
      screen = device;
      break;
    }
  }
  if (screen == nullptr) screen = GetMainDevice();
  if (screen == nullptr || *screen == nullptr || IsScreenGammaApplied(screen)) return false;
  // An identity ramp changes no colour, so a refused one needs no drawing through it.
  if ((*screen)->gammaRamp == GammaRamp::Identity()) return false;
  ramp = (*screen)->gammaRamp;
  return true;
}
