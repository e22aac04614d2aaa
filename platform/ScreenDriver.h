#pragma once
// What the screen list (GLContext.h) reads from the system and asks of it: the displays
// with their bounds, refresh rates and densities, and their gamma ramps. SDL's video layer
// by default; tests install a table of their own.
//
// SDL sets and reads a display's gamma ramp through a window shown on that display, so the
// windows of the program register themselves here while they exist. Many drivers (X11
// windows without a DirectColor visual, Wayland, the off-screen driver) refuse ramps: the
// screen list then keeps the ramp as a record of its own (ScreenGamma.h).

#include <array>
#include <vector>

#include "platform/MacTypes.h"

struct SDL_Window;

// One display as the system reports it.
struct DisplayInfo {
  int displayIndex = 0;  // the system's display number
  SInt32 x = 0;          // bounds in global pixels, y downward
  SInt32 y = 0;
  SInt32 width = 0;
  SInt32 height = 0;
  double refreshRate = 0.0;  // Hz; 0 when the system does not say
  float horizontalDPI = 0.0f;  // pixels per inch; 0 when the system does not say
  float verticalDPI = 0.0f;
};

// A display's colour transfer: for each channel, the output level (0 .. 65535) of each of
// the 256 input levels.
struct GammaRamp {
  std::array<UInt16, 256> red{};
  std::array<UInt16, 256> green{};
  std::array<UInt16, 256> blue{};

  static GammaRamp Identity();  // output = input (i * 257)
};
bool operator==(const GammaRamp& a, const GammaRamp& b);

// The content scale of a display of that density: pixels per layout unit, where the
// desktop's reference density is 96 pixels per inch. At least 1; 1 when the density is
// unknown.
float ContentScaleFromDPI(float horizontalDPI, float verticalDPI);

class ScreenDriver {
 public:
  virtual ~ScreenDriver();

  // The installed driver (never null: SDL's when none is installed).
  static ScreenDriver& Get();
  // Installs a driver (not owned); null goes back to SDL's.
  static void Install(ScreenDriver* driver);

  // The displays, the main one first.
  virtual std::vector<DisplayInfo> ReadDisplays();
  // The display's ramp; false when the system cannot tell.
  virtual bool ReadGammaRamp(int displayIndex, GammaRamp& ramp);
  // Gives the display the ramp; false when the system refused.
  virtual bool WriteGammaRamp(int displayIndex, const GammaRamp& ramp);
};

// The program's on-screen windows, through which SDL reaches a display's gamma ramp.
void RegisterScreenWindow(SDL_Window* window);
void UnregisterScreenWindow(SDL_Window* window);
