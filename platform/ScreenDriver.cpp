/*
 * Reads the displays and their gamma ramps through SDL, behind a driver that can be exchanged. Get
 * returns the driver given to Install, or the built-in one when there is none. Gamma goes through
 * a window on the display, so a window must be registered here before ramps can be read or
 * written, and unregistered before it is destroyed.
 */
#include "platform/ScreenDriver.h"

#include <SDL.h>

#include <algorithm>

namespace {

ScreenDriver gSDLDriver;
// Not owned: an installed driver must outlive its use, and installing null brings back the SDL
// one.
ScreenDriver* gDriver = nullptr;

std::vector<SDL_Window*>& ScreenWindows() {
  static std::vector<SDL_Window*> windows;
  return windows;
}

// A window of the program shown on that display, or null.
SDL_Window* WindowOnDisplay(int displayIndex) {
  for (SDL_Window* window : ScreenWindows()) {
    if (SDL_GetWindowDisplayIndex(window) == displayIndex) return window;
  }
  return nullptr;
}

// The desktop's reference density (pixels per inch) of scale 1.
constexpr float kReferenceDPI = 96.0f;

}  // namespace

GammaRamp GammaRamp::Identity() {
  GammaRamp ramp;
  // Multiplying by 257 spreads 0 to 255 over the full 16 bits: 255 * 257 = 65535.
  for (std::size_t i = 0; i < 256; ++i) ramp.red[i] = ramp.green[i] = ramp.blue[i] = UInt16(i * 257);
  return ramp;
}

bool operator==(const GammaRamp& a, const GammaRamp& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

float ContentScaleFromDPI(float horizontalDPI, float verticalDPI) {
  // Written as negated comparisons so that NaN is refused along with zero and negative values.
  if (!(horizontalDPI > 0.0f) || !(verticalDPI > 0.0f)) return 1.0f;
  // Averages both directions: 192 and 192 give 384 / 192 = 2. Densities below 96 stay at 1.
  return std::max(1.0f, (horizontalDPI + verticalDPI) / (2.0f * kReferenceDPI));
}

ScreenDriver::~ScreenDriver() = default;

ScreenDriver& ScreenDriver::Get() { return gDriver != nullptr ? *gDriver : gSDLDriver; }

void ScreenDriver::Install(ScreenDriver* driver) { gDriver = driver; }

std::vector<DisplayInfo> ScreenDriver::ReadDisplays() {
  std::vector<DisplayInfo> displays;
  const int count = SDL_GetNumVideoDisplays();  // negative when the video layer is not running
  for (int i = 0; i < count; ++i) {
    SDL_Rect bounds;
    // A display without bounds is left out, so a position in the result may differ from
    // displayIndex.
    if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
    DisplayInfo display;
    display.displayIndex = i;
    display.x = bounds.x;
    display.y = bounds.y;
    display.width = bounds.w;
    display.height = bounds.h;
    SDL_DisplayMode mode;
    // SDL reports 0 for an unknown rate; the default of DisplayInfo then stays.
    if (SDL_GetCurrentDisplayMode(i, &mode) == 0 && mode.refresh_rate > 0) display.refreshRate = mode.refresh_rate;
    float diagonal = 0.0f, horizontal = 0.0f, vertical = 0.0f;
    if (SDL_GetDisplayDPI(i, &diagonal, &horizontal, &vertical) == 0) {
      display.horizontalDPI = horizontal;
      display.verticalDPI = vertical;
    }
    displays.push_back(display);
  }
  return displays;
}

bool ScreenDriver::ReadGammaRamp(int displayIndex, GammaRamp& ramp) {
  SDL_Window* window = WindowOnDisplay(displayIndex);
  // False when no registered window is on that display, and ramp is then untouched.
  return window != nullptr && SDL_GetWindowGammaRamp(window, ramp.red.data(), ramp.green.data(), ramp.blue.data()) == 0;
}

bool ScreenDriver::WriteGammaRamp(int displayIndex, const GammaRamp& ramp) {
  SDL_Window* window = WindowOnDisplay(displayIndex);
  return window != nullptr && SDL_SetWindowGammaRamp(window, ramp.red.data(), ramp.green.data(), ramp.blue.data()) == 0;
}

void RegisterScreenWindow(SDL_Window* window) {
  if (window != nullptr) ScreenWindows().push_back(window);
}

void UnregisterScreenWindow(SDL_Window* window) {
  auto& windows = ScreenWindows();
  // Removes every entry of the window, even if it was registered twice.
  windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
}
