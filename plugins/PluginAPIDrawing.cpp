// The drawing functions of the plug-in interface (CorvantisPlugin.h): lines and labels drawn
// with the program's own two-dimensional drawing into what is being drawn at the time: the
// sky view's frame while a plug-in's layer or draw-time function runs, or the plug-in's
// window while the plug-in draws it. Lines are clipped to that view by the global clipper.

#include <cstring>

#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "plugins/api/CorvantisPlugin.h"
#include "render/TClipper.h"
#include "render/TFontFace.h"
#include "render/TOpenGLColour.h"
#include "selection/TSelection.h"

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
  const std::size_t length = strnlen(text, 255);
  label[0] = static_cast<unsigned char>(length);
  std::memcpy(label + 1, text, length);
  TFontFace font;
  if (fontName == nullptr) font.SetToApplicationFont();
  else font.SetFontName(LStr255(fontName));
  font.SetFontSize(size);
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
