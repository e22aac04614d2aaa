#pragma once
// Small helpers that panes, panels and layers share: lightening and darkening colours, an
// etched line, a dark grey bevelled panel, a labelled cross marker, the state of the
// modifier keys and the space bar, and wrappers around pixel maps, coordinates and memory.
// Drawing goes through the drawing layer gGDI. The named colours are in CRGBColor.h.

#include "platform/MacTypes.h"
#include "render/CRGBColor.h"

class LStr255;
class TOpenGLColour;
class TTimer;
struct FPoint;
struct PixMap;
struct QDRect;

// The greys of the bevelled panel's edges.
inline constexpr CRGBColor kRGBTopEdgeGray{8738, 8738, 8738};
inline constexpr CRGBColor kRGBDarkEdgeGray{4369, 4369, 4369};
inline constexpr CRGBColor kRGBLightHighlightGray{21845, 21845, 21845};

// ---- Colours: only the lightness changes (through hue, saturation and lightness).
void InvertColourBrightness(RGBColor& colour);  // lightness becomes 65535 - lightness
void DarkenColour(RGBColor& colour, unsigned short amount);    // not below 0
void BrightenColour(RGBColor& colour, unsigned short amount);  // not above 65535

// ---- Drawing
// A grey line from the pen to (h, v), and a white one a pixel lower.
void DrawEtchedLine(short h, short v);
void DrawDkGrayBevelledRect(QDRect const& r);
// A small cross at the window point with the label beside it.
void DrawLabeledCross(FPoint where, TOpenGLColour const& colour, LStr255 const& label);

// ---- Keyboard
class TModiferKeys {
 public:
  static Boolean sOptionKeyDown;
  static Boolean sControlKeyDown;
  static Boolean sCommandKeyDown;
  static Boolean sShiftKeyDown;
  // Set and cleared by the document's keyboard handler as the space bar goes down and up.
  static Boolean sSpaceKeyDown;

  // The system's modifier bits (GetCurrentKeyModifiers); replaceable for tests.
  static UInt16 (*sReadModifiers)();
  // The stopwatch that paces the readings, started at the first reading; replaceable.
  static TTimer* sStopwatch;
};

bool IsOptionKeyDown();
bool IsControlKeyDown();
bool IsCommandKeyDown();
bool IsShiftKeyDown();
bool IsSpaceKeyDown();
// Reads the four modifier flags from the system at most about fifty times a second.
void ValidateModifierKeyStates();

// ---- Wrappers
// Bytes of the pixels: rows x (row bytes AND 0x3FFF), the two high bits being flags.
long GetSizeOfPixMap(PixMap** pixMap);
Ptr OstrelGetPixBaseAddr(PixMap** pixMap);
// The corners from the current port's local coordinates to global ones, in place.
void LocalToGlobalRect(QDRect& r);
void CV_ZeroMemory(void* bytes, unsigned long count);
