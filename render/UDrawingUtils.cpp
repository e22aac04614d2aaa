/*
 * Gives panes and layers their shared colour, drawing, keyboard and memory helpers. Colour changes
 * go to hue, saturation and lightness and back, and drawing goes through gGDI, whose pen and
 * foreground colour some helpers leave changed. The modifier key queries share static flags, which
 * ValidateModifierKeyStates refreshes at a limited rate, so that frequent queries do not each ask
 * the system. The space bar's flag is only read here.
 */
#include "render/UDrawingUtils.h"

#include <cmath>
#include <cstring>

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/QDRect.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TTimer.h"
#include "platform/EventLoop.h"
#include "platform/QuickDraw.h"
#include "render/TAngledStringDrawer.h"
#include "render/TFontFace.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TSceneServices.h"

Boolean TModiferKeys::sOptionKeyDown = false;
Boolean TModiferKeys::sControlKeyDown = false;
Boolean TModiferKeys::sCommandKeyDown = false;
Boolean TModiferKeys::sShiftKeyDown = false;
Boolean TModiferKeys::sSpaceKeyDown = false;
UInt16 (*TModiferKeys::sReadModifiers)() = &GetCurrentKeyModifiers;
TTimer* TModiferKeys::sStopwatch = nullptr;

namespace {

constexpr double kReadingInterval = 0.02;  // seconds
constexpr UInt16 kOptionBit = 0x0800;
constexpr UInt16 kControlBit = 0x1000;
constexpr UInt16 kCommandBit = 0x0100;
constexpr UInt16 kShiftBit = 0x0200;

constexpr float kCrossArm = 4.0f;  // pixels
constexpr long kCrossLabelSize = 18;

void ChangeLightness(RGBColor& colour, long delta, bool invert) {
  HSLColor hsl;
  RGB2HSL(&colour, &hsl);
  // Computed in a long so that the result can leave the range before it is clamped: 60000 + 10000
  // gives 70000 and then 65535, where 16 bits would wrap to 4464. When inverting, delta is
  // ignored.
  long lightness = invert ? 65535 - long(hsl.lightness) : long(hsl.lightness) + delta;
  if (lightness < 0) lightness = 0;
  if (lightness > 65535) lightness = 65535;
  hsl.lightness = UInt16(lightness);
  HSL2RGB(&hsl, &colour);
}

// Coordinates come vertical first, as in FPoint.
void Line(float v0, float h0, float v1, float h1, CRGBColor const& colour) {
  gGDI.LineTo(FPoint(v0, h0), FPoint(v1, h1), TOpenGLColour(colour), 1.0f, 0);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Colours

void InvertColourBrightness(RGBColor& colour) { ChangeLightness(colour, 0, true); }

void DarkenColour(RGBColor& colour, unsigned short amount) { ChangeLightness(colour, -long(amount), false); }

void BrightenColour(RGBColor& colour, unsigned short amount) { ChangeLightness(colour, long(amount), false); }

// ---------------------------------------------------------------------------------------
// Drawing

void DrawEtchedLine(short h, short v) {
  PenState pen;
  gGDI.GetPenState(&pen);
  // The start is kept because the first line moves the pen, and the second must begin under the
  // same point. From (10, 20) to (50, 20) the grey line lies at v 20 and the white one at v 21.
  // The foreground colour stays white afterwards.
  const Point start = pen.pnLoc;
  gGDI.RGBForeColor(gRGBGray);
  gGDI.LineTo(long(h), long(v));
  gGDI.RGBForeColor(gRGBWhite);
  gGDI.MoveTo(long(start.h), long(start.v) + 1);
  gGDI.LineTo(long(h), long(v) + 1);
}

void DrawDkGrayBevelledRect(QDRect const& r) {
  gGDI.PenNormal();
  gGDI.RGBForeColor(gRGBBackGray);
  gGDI.PaintRect(FRect(r));
  // The right and bottom edges lie just outside the rectangle, hence the - 1. For 0, 0 to bottom
  // 20, right 50, the dark edges lie in column 49 and row 19, and the light inner edges run along
  // column 1 from row 18 up to row 1, then along row 1 to column 48.
  const float top = r.top, left = r.left, bottom = r.bottom, right = r.right;
  Line(bottom, left, top, left, kRGBTopEdgeGray);
  Line(top, left, top, right - 1, kRGBTopEdgeGray);
  Line(top + 1, right - 1, bottom - 1, right - 1, kRGBDarkEdgeGray);
  Line(bottom - 1, right - 1, bottom - 1, left + 1, kRGBDarkEdgeGray);
  Line(bottom - 2, left + 1, top + 1, left + 1, kRGBLightHighlightGray);
  Line(top + 1, left + 1, top + 1, right - 2, kRGBLightHighlightGray);
}

void DrawLabeledCross(FPoint where, TOpenGLColour const& colour, LStr255 const& label) {
  // Texturing goes off so that the lines take their plain colour rather than that of a bound
  // texture.
  if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer(); drawer != nullptr) {
    drawer->StateSet(TOpenGLDrawer::kDefault);
    TOpenGLDrawer::StateSetTexturingOff();
  }
  gGDI.LineTo(FPoint(where.v, where.h - kCrossArm), FPoint(where.v, where.h + kCrossArm), colour, 2.0f, 0);
  gGDI.LineTo(FPoint(where.v - kCrossArm, where.h), FPoint(where.v + kCrossArm, where.h), colour, 2.0f, 0);
  colour.RGBForeColor();
  TFontFace font;
  font.SetFontSize(kCrossLabelSize);

  TSceneServices& services = TSceneServices::Get();
  TScene* scene = services.GetActiveScene();
  // Without an active scene the label is drawn unscaled and upright.
  double scale = 1.0, angle = 0.0;
  if (scene != nullptr) {
    scale = services.GetLabelScale(scene);
    if (TProduct::GetProduct(1)->HasSphericalScreen()) angle = TAngledStringDrawer::GetStringAngleForDome(scene, where);
  }
  TOpenGLColour labelColour = colour;
  // The label is anchored one arm's length from the centre, in the direction of the angle. Angle 0
  // puts it 4 pixels to the right; a quarter turn puts it 4 pixels below, since v grows downwards.
  services.DrawSelectionLabel(FPoint(float(where.v + kCrossArm * std::sin(angle)),
                                     float(where.h + kCrossArm * std::cos(angle))),
                              static_cast<ConstStringPtr>(label), 0, &font, labelColour, scale, angle);
  gGDI.PenSize(FPoint(1, 1));
}

// ---------------------------------------------------------------------------------------
// Keyboard

void ValidateModifierKeyStates() {
  static TTimer stopwatch;
  static TTimer* started = nullptr;  // the stopwatch started at the first reading
  // Remembering which stopwatch was started means that a replacement is reset at its first use
  // too. The call that starts one normally returns early. With calls at 0, 0.01 and 0.03 seconds,
  // only the third reads the keys, and the next reading comes after 0.05.
  TTimer* timer = TModiferKeys::sStopwatch != nullptr ? TModiferKeys::sStopwatch : &stopwatch;
  if (started != timer) {
    timer->Reset();
    started = timer;
  }
  // Before the first reading the flags stay false.
  if (timer->ElapsedSeconds() <= kReadingInterval) return;
  // With no reader set, all four flags are cleared. They come from one reading, so they describe
  // the same moment.
  const UInt16 modifiers = TModiferKeys::sReadModifiers != nullptr ? TModiferKeys::sReadModifiers() : 0;
  TModiferKeys::sOptionKeyDown = (modifiers & kOptionBit) != 0;
  TModiferKeys::sControlKeyDown = (modifiers & kControlBit) != 0;
  TModiferKeys::sCommandKeyDown = (modifiers & kCommandBit) != 0;
  TModiferKeys::sShiftKeyDown = (modifiers & kShiftBit) != 0;
  // The interval counts from this reading, not from the last query.
  timer->Reset();
}

bool IsOptionKeyDown() {
  // Refreshed before the answer; reading the static flag directly gives whatever the last reading
  // left there.
  ValidateModifierKeyStates();
  return TModiferKeys::sOptionKeyDown;
}

bool IsControlKeyDown() {
  ValidateModifierKeyStates();
  return TModiferKeys::sControlKeyDown;
}

bool IsCommandKeyDown() {
  ValidateModifierKeyStates();
  return TModiferKeys::sCommandKeyDown;
}

bool IsShiftKeyDown() {
  ValidateModifierKeyStates();
  return TModiferKeys::sShiftKeyDown;
}

// No refresh here: the modifier reading does not touch this flag.
bool IsSpaceKeyDown() { return TModiferKeys::sSpaceKeyDown; }

// ---------------------------------------------------------------------------------------
// Wrappers

long GetSizeOfPixMap(PixMap** pixMap) {
  // A handle is a pointer to a pointer, so both levels are checked before the pixel map is read.
  if (pixMap == nullptr || *pixMap == nullptr) return 0;
  const PixMap& m = **pixMap;
  // With 100 rows and rowBytes 0x8190, the mask leaves 0x190, or 400, and the size is 40000 bytes.
  // Padding at the end of the rows is included.
  return long(m.bounds.bottom - m.bounds.top) * long(m.rowBytes & 0x3FFF);
}

Ptr OstrelGetPixBaseAddr(PixMap** pixMap) { return GetPixBaseAddr(pixMap); }

void LocalToGlobalRect(QDRect& r) {
  Point topLeft{r.top, r.left}, bottomRight{r.bottom, r.right};
  LocalToGlobal(&topLeft);
  LocalToGlobal(&bottomRight);
  r = QDRect(topLeft.v, topLeft.h, bottomRight.v, bottomRight.h);
}

void CV_ZeroMemory(void* bytes, unsigned long count) {
  if (bytes != nullptr && count > 0) std::memset(bytes, 0, count);
}
