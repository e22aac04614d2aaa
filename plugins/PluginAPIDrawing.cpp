// The drawing functions of the plug-in interface (CorvantisPlugin.h): lines and labels drawn
// with the program's own two-dimensional drawing into what is being drawn at the time: the
// sky view's frame while a plug-in's layer or draw-time function runs, or the plug-in's
// window while the plug-in draws it. Lines are clipped to that view by the global clipper.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/geometry/VRect.h"
#include "layers/stars/TStarColours.h"
#include "layers/stars/TStarLayer.h"
#include "plugins/PluginAPIInternal.h"
#include "plugins/api/CorvantisPlugin.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "render/TClipper.h"
#include "render/TFontFace.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TSkyDrawingServices.h"
#include "render/TOpenGLColour.h"
#include "selection/TSelection.h"

// The plug-in gives horizontal before vertical, while FPoint takes vertical first. The swap recurs
// wherever this interface builds a point.
extern "C" std::int32_t cv_MoveTo(float horizontal, float vertical) {
  gClipper.MoveTo(FPoint(vertical, horizontal));
  return kCVNoErr;
}

extern "C" std::int32_t cv_LineTo(float x1, float y1, float x2, float y2, float red, float green, float blue,
                                  float width, std::uint16_t pattern) {
  gClipper.LineTo(FPoint(y1, x1), FPoint(y2, x2), TOpenGLColour(red, green, blue, 1.0f), width, pattern);
  return kCVNoErr;
}

extern "C" std::int32_t cv_DrawString(float horizontal, float vertical, const char* text, float red, float green,
                                      float blue, std::int32_t size, std::int32_t style, const char* fontName,
                                      float angle) {
  if (text == nullptr) return kCVNoErr;
  unsigned char label[256];
  // The label is a Pascal string, a length byte followed by the text, hence 256 bytes for at most
  // 255 characters. Longer text is cut, and strnlen reads no further than that: Mars is stored as
  // 4 and its four letters.
  const std::size_t length = strnlen(text, 255);
  label[0] = static_cast<unsigned char>(length);
  std::memcpy(label + 1, text, length);
  TFontFace font;
  if (fontName == nullptr) font.SetToApplicationFont();
  else font.SetFontName(LStr255(fontName));
  font.SetFontSize(size);
  // The numbers are QuickDraw's style bits for bold, italic and underline. One style is taken per
  // call, so a value that is none of the three constants, a sum of them included, may come out
  // plain.
  switch (style) {
    case kCVTextBold:
      font.SetFontStyle(1);
      break;
    case kCVTextItalic:
      font.SetFontStyle(2);
      break;
    case kCVTextUnderline:
      font.SetFontStyle(4);
      break;
    default:
      font.SetFontStyle(0);
      break;
  }
  TOpenGLColour colour(red, green, blue, 1.0f);
  TSelection::DrawLabel(FPoint(vertical, horizontal), label, TSelection::kArrowNone, &font, colour, 1.0, angle);
  return kCVNoErr;
}

namespace {

// Window coordinates a projected line may reach, in pixels either way.
constexpr double kFarthestWindowCoordinate = 32000.0;

// The window point (pixels) of a J2000 direction, when it projects onto the sky and lies
// within reach of the drawing.
bool WindowPointOf(TProjector* projector, const double* direction, FPoint& out) {
  VPoint point;
  if (!projector->CoordSphere2Window8PointFloat(kJ2000Coordinates, TCartesian(direction[0], direction[1], direction[2]),
                                                point))
    return false;
  // The projector answers in 256ths of a pixel: 25600 stands for pixel 100.
  const double h = point.h / 256.0;
  const double v = point.v / 256.0;
  // A point near the edge of what the projection can show may land extremely far out. It is
  // refused here, while still a double, and the caller's point is left as it was.
  if (std::fabs(h) > kFarthestWindowCoordinate || std::fabs(v) > kFarthestWindowCoordinate) return false;
  out = FPoint(static_cast<float>(v), static_cast<float>(h));
  return true;
}

}  // namespace

extern "C" std::int32_t cv_XYZLineTo(std::uint32_t reference, const double* from, const double* to, float red,
                                     float green, float blue, float width, std::uint16_t pattern) {
  if (from == nullptr || to == nullptr) return kCVErrNullArgument;
  TScene* scene = plugin_api::SceneOf(plugin_api::DocumentOf(reference));
  TProjector* projector = scene != nullptr ? scene->GetProjector() : nullptr;
  // A reference without a document, a scene or a projector gets the same answer as a point that
  // does not project, so the plug-in cannot tell these cases apart.
  if (projector == nullptr) return kCVErrOutOfRange;
  FPoint a, b;
  // Both ends must project, or nothing is drawn. They are joined by one straight line in the
  // window, so a long line does not follow the curve of the sky; a plug-in that wants the curve
  // sends short pieces.
  if (!WindowPointOf(projector, from, a) || !WindowPointOf(projector, to, b)) return kCVErrOutOfRange;
  gClipper.LineTo(a, b, TOpenGLColour(red, green, blue, 1.0f), width, pattern);
  return kCVNoErr;
}

extern "C" std::int32_t cv_RaDecLineTo(std::uint32_t reference, double rightAscension1, double declination1,
                                       double rightAscension2, double declination2, float red, float green,
                                       float blue, float width, std::uint16_t pattern) {
  // Right ascension comes in degrees like declination, not in hours: six hours is 90, or half of
  // pi in radians. The radius of 1 makes plain directions, which cv_XYZLineTo then projects.
  constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
  const TCartesian a(TPolar(rightAscension1 * kRadiansPerDegree, declination1 * kRadiansPerDegree, 1.0));
  const TCartesian b(TPolar(rightAscension2 * kRadiansPerDegree, declination2 * kRadiansPerDegree, 1.0));
  const double from[3] = {a.x, a.y, a.z};
  const double to[3] = {b.x, b.y, b.z};
  return cv_XYZLineTo(reference, from, to, red, green, blue, width, pattern);
}

// A colour index of 650000 reaches the colour table as 650, and one that is not finite counts as
// 0. The clamp keeps the value within what SInt32 can hold, since converting a larger double would
// be undefined.
extern "C" std::int32_t cv_PlotStar(std::uint32_t reference, double horizontal, double vertical, double magnitude,
                                    double colourIndex) {
  TScene* scene = plugin_api::SceneOf(plugin_api::DocumentOf(reference));
  if (scene == nullptr) return kCVErrNoDocument;
  if (!scene->IsDrawingInProgress()) return kCVErrNotDrawing;
  // This has to come before the range test: comparisons with a NaN are false, so it would pass as
  // a point inside the frame.
  if (!std::isfinite(horizontal) || !std::isfinite(vertical)) return kCVErrOutOfRange;
  SDimension16 size;
  scene->GetFrameSize(size);
  // The truncated values serve the range test alone; the star is drawn at the exact position. In a
  // frame 800 wide, 799.9 is accepted and 800 is not, while -0.4 truncates to zero and is
  // accepted.
  const double h = std::trunc(horizontal);
  const double v = std::trunc(vertical);
  if (h < 0.0 || v < 0.0 || h >= size.width || v >= size.height) return kCVErrOutOfRange;
  TSkyDrawingServices& services = TSkyDrawingServices::Get();
  TScreenEnvironment* environment = services.GetScreenEnvironment(scene);
  // The colour index comes in millionths of a magnitude; the table takes thousandths.
  const double thousandths = std::isfinite(colourIndex) ? std::clamp(colourIndex * 0.001, -1.0e9, 1.0e9) : 0.0;
  // Either a screen environment or the OpenGL drawer is enough to draw with; the call fails when
  // both are missing.
  if (gStarColours == nullptr || (environment == nullptr && gGDI.GetOpenGLDrawer() == nullptr))
    return kCVErrMissingPart;
  TStarColours& colours = *gStarColours;
  // None while the user has star colours off: the star is drawn white then.
  const TOpenGLColour* colour = colours.BV2Colour(static_cast<SInt32>(thousandths), false);
  // A magnitude that is not a finite number is taken as 99, far fainter than any visible star, so
  // the size calculation gets a usable number.
  const double diameter = colours.Magnitude2PixelDiameter(services.GetPrintInfo(scene), colour,
                                                          std::isfinite(magnitude) ? magnitude : 99.0,
                                                          TStarLayer::sDimmestReference * 0.01);
  TStarLayer::RawDrawStar(FPoint(static_cast<float>(vertical), static_cast<float>(horizontal)),
                          static_cast<float>(diameter), colour, environment, services.CurrentlyDrawingOverWhiteSky(scene),
                          false, 1.0, false, 0);
  return kCVNoErr;
}
