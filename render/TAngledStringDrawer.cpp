/*
 * Draws labels at an angle by one of three routes, chosen anew in each method: printing, OpenGL,
 * or an off-screen world that is blasted into the view. SetupForScene must come first, since the
 * other instance methods do little or nothing until fPrepared is set; SetFont follows, then
 * GetStringInfo, whose width and metrics the caller passes to DrawStringOnAngle. On the off-screen
 * route the port and device saved at setup are both what gets restored after drawing and where the
 * turned text lands. GetStringAngleForDome is independent of this state and only supplies an
 * angle.
 */
#include "render/TAngledStringDrawer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/geometry/FRect.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "platform/LException.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLLabelDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TSceneServices.h"
#include "render/UAffineBlast.h"

namespace {

constexpr double kOffscreenHeight = 64.0;  // pixels, times the scene's scale
constexpr double kOffscreenWidth = 300.0;
constexpr double kDomeCentreRadius = 5.0;  // pixels around the centre where labels stay level
constexpr double kGazeAltitudeRange = 50.0;  // degrees over which the dome's centre moves up

bool DrawsWithOpenGL() { return gGDI.GetOpenGLDrawer() != nullptr; }

}  // namespace

TAngledStringDrawer::TAngledStringDrawer() = default;

TAngledStringDrawer::~TAngledStringDrawer() { DisposeOffscreen(); }

void TAngledStringDrawer::DisposeOffscreen() {
  if (fOffscreen != nullptr) {
    // The drawing layer must let go of the port before it is disposed of, or it would keep a
    // pointer to a dead world.
    if (gGDI.GetCurrentPort() == fOffscreen) gGDI.ClearCurrentPort();
    DisposeGWorld(fOffscreen);
  }
  fOffscreen = nullptr;
}

void TAngledStringDrawer::SetupForScene(TScene* scene, unsigned char printing) {
  fPrepared = true;
  fPrinting = printing != 0;
  fScene = scene;
  fBackgroundScene = scene;
  fScale = TSceneServices::Get().GetScale(scene);
  fSavedPort = nullptr;
  // Printing and OpenGL need no off-screen world, and the null fSavedPort set above stays as it
  // is.
  if (fPrinting || DrawsWithOpenGL()) return;

  DisposeOffscreen();
  GetGWorld(&fSavedPort, &fSavedDevice);
  // The world grows with the scale: at a scale of 2 it is 128 pixels high and 600 wide.
  fOffscreenBounds = QDRect(0, 0, SInt16(kOffscreenHeight * fScale), SInt16(kOffscreenWidth * fScale));
  const Rect bounds = fOffscreenBounds.ToRect();
  // Of the saved port's pixel format; a port without pixels counts as 32 bits.
  OSType format = GetPixMapFormat(GetPortPixMap(fSavedPort));
  if (format != k32ARGBPixelFormat) format = k32ARGBPixelFormat;
  if (QTNewGWorld(&fOffscreen, format, &bounds, nullptr, nullptr, 0) != noErr || fOffscreen == nullptr) {
    fOffscreen = nullptr;
    Throw_(err_AssertFailed);
  }
}

// Records the font for every route, and also sets it in the off-screen port when there is one. A
// null colour keeps the previous one.
void TAngledStringDrawer::SetFont(LStr255& name, long size, RGBColor* colour, double factor, unsigned char style) {
  if (!fPrepared) return;
  fFont.SetFontName(name);
  fFont.SetFontSize(size);
  fFont.SetFontStyle(style);
  if (colour != nullptr) fColour = *colour;
  if (fPrinting || DrawsWithOpenGL() || fOffscreen == nullptr) return;
  CGrafPtr port = nullptr;
  GDHandle device = nullptr;
  GetGWorld(&port, &device);
  // Font, size, style and colour belong to the current port, so the off-screen world has to be
  // current while they are set.
  SetGWorld(fOffscreen, nullptr);
  SInt16 number = 0;
  GetFNum(static_cast<ConstStringPtr>(name), &number);
  TextFont(number);
  // The size is cut to whole pixels: 13 with a factor of 1.5 gives 19.
  TextSize(SInt16(std::trunc(double(size) * factor)));
  TextFace(Style(style));
  RGBForeColor(&fColour);
  SetGWorld(fSavedPort != nullptr ? fSavedPort : port, fSavedPort != nullptr ? fSavedDevice : device);
}

long TAngledStringDrawer::GetStringInfo(LStr255 const& text, FontInfo& info) {
  if (!fPrepared) return 0;
  if (!fPrinting && !DrawsWithOpenGL() && fOffscreen != nullptr) {
    CGrafPtr port = nullptr;
    GDHandle device = nullptr;
    GetGWorld(&port, &device);
    // Measured in the port that will draw the text, with the font SetFont left there, so that
    // width and metrics match the pixels drawn.
    SetGWorld(fOffscreen, nullptr);
    ::GetFontInfo(&info);
    const long width = ::StringWidth(static_cast<ConstStringPtr>(text));
    SetGWorld(port, device);
    return width;
  }
  // The shared drawing layer may hold another font, so this drawer's own is selected before
  // measuring.
  fFont.UseFont(fScale);
  gGDI.GetFontInfo(&info);
  return gGDI.StringWidth(static_cast<ConstStringPtr>(text));
}

void TAngledStringDrawer::DrawStringOnAngle(LStr255 const& text, FPoint& point, double angle, long width,
                                            FontInfo const& info, TScene* scene, double opacity) {
  // Without a setup the text is drawn level, in whatever font and colour are current.
  if (!fPrepared) {
    gGDI.MoveTo(point);
    gGDI.DrawString(static_cast<ConstStringPtr>(text));
    return;
  }
  if (DrawsWithOpenGL()) {
    TOpenGLColour colour(&fColour);
    // The colour is premultiplied: at an opacity of 0.5 each component is halved and alpha becomes
    // 0.5.
    colour.red *= float(opacity);
    colour.green *= float(opacity);
    colour.blue *= float(opacity);
    colour.alpha = float(opacity);
    LStr255 name;
    fFont.GetFontName(name);
    TOpenGLLabelDrawer::DrawOpenGLLabel(name, fFont.GetFontSize(), info.ascent, info.descent, fFont.GetFontStyle(),
                                        text, width, point, colour, angle);
    return;
  }
  TSceneServices& services = TSceneServices::Get();
  if (fPrinting) {
    fFont.UseFont(fScale);
    const FPoint pixel(std::trunc(point.v), std::trunc(point.h));
    const RGBColor sky = services.GetSkyColour(scene, pixel);
    // The background is set to the sky's colour at the label's own point before the text is drawn.
    gGDI.RGBBackColor(&sky);
    gGDI.RGBForeColor(&fColour);
    gGDI.MoveTo(point);
    gGDI.DrawString(static_cast<ConstStringPtr>(text));
    return;
  }
  if (fOffscreen == nullptr) return;

  // The text over the sky colour in the off-screen world ...
  const Rect source{0, 0, SInt16(info.ascent + info.descent + 2), SInt16(width + 1)};
  CGrafPtr port = nullptr;
  GDHandle device = nullptr;
  GetGWorld(&port, &device);
  SetGWorld(fOffscreen, nullptr);
  const RGBColor sky = services.GetSkyColour(scene, point);
  // The blast copies the whole box, not just the glyphs, so the box is filled with the sky's
  // colour to blend in with its surroundings.
  RGBBackColor(&sky);
  EraseRect(&source);
  RGBForeColor(&fColour);
  // One spare row is left above and below the text: an ascent of 10 and a descent of 3 make a box
  // 15 high with the baseline at 11.
  MoveTo(0, SInt16(info.ascent + 1));
  DrawString(static_cast<ConstStringPtr>(text));
  SetGWorld(fSavedPort != nullptr ? fSavedPort : port, fSavedPort != nullptr ? fSavedDevice : device);

  // ... then turned by whole degrees about the point into the view's pixels, the box's top
  // left corner ascent + 1 above the point: the affine blast in copy mode.
  const double radians = std::trunc(angle * 180.0 / std::numbers::pi) * std::numbers::pi / 180.0;
  // The angle was cut towards zero to whole degrees, so both 29.9 and 29.2 turn the text by 29.
  const double c = std::cos(radians), s = std::sin(radians);
  const double above = info.ascent + 1.0;
  // v grows downwards, so at 90 degrees (c = 0, s = 1) a step across becomes a step down the
  // screen and the text reads downwards.
  const double W = source.right, H = source.bottom;
  // A box offset (down, across) turned clockwise on screen by the angle, from the point.
  const auto at = [&](double down, double across) {
    return FPoint(float(point.v + across * s + down * c), float(point.h + across * c - down * s));
  };
  CGrafPtr target = fSavedPort != nullptr ? fSavedPort : port;
  PixMapHandle into = target != nullptr ? GetPortPixMap(target) : nullptr;
  // Three corners, top left, top right and bottom left, fix the turned box; the fourth follows
  // from them.
  AffineBlastFromRect(GetGWorldPixMap(fOffscreen), into, FPoint(0, 0), FPoint(0, float(W)), FPoint(float(H), 0),
                      at(-above, 0), at(-above, W), at(H - above, 0), 0, kBlastCopy, 0, 0, 0, false);
}

double TAngledStringDrawer::GetStringAngleForDome(TScene* scene, FPoint const& point) {
  TSceneServices& services = TSceneServices::Get();
  if (!services.OpenGLAvailable(scene) || !TProduct::GetProduct(1)->HasSphericalScreen()) return 0.0;
  FRect extent;
  services.GetFExtent(scene, extent);
  // The centred square of the extent.
  const float width = extent.right - extent.left, height = extent.bottom - extent.top;
  // An extent 1000 wide and 600 high loses 200 on the left and on the right.
  if (width > height) {
    const float d = (width - height) / 2.0f;
    extent.left += d;
    extent.right -= d;
  } else {
    const float d = (height - width) / 2.0f;
    extent.top += d;
    extent.bottom -= d;
  }
  FPoint centre = extent.GetCentrePoint();
  const double gazeAltitude = gXApplication != nullptr ? gXApplication->fGazeAltitude : 25.0;  // degrees
  // A gaze altitude of 90 gives 0, 65 gives 0.5, and 40 or less gives 1, which moves the centre up
  // by a full side of the square, beyond its top edge.
  const double f = std::clamp((90.0 - gazeAltitude) / kGazeAltitudeRange, 0.0, 1.0);
  centre.v -= float(f * (extent.bottom - extent.top));
  const double dv = double(point.v) - centre.v, dh = double(point.h) - centre.h;
  // So near the centre the direction swings wildly with small moves, and exactly on it there is
  // none.
  if (std::sqrt(dv * dv + dh * dh) <= kDomeCentreRadius) return 0.0;
  // The foot of the text points away from the centre: straight below it the angle is 0, and
  // straight to the right it is -90 degrees, reading upwards.
  return -std::atan2(dh, dv);
}
