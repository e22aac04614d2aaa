// Drawing any label of the sky view: its text and the small triangular marker that points
// from the label towards its object. All sizes derive from the scale s (the scene's label
// scale: 1 on the screen, more when printing) through the marker unit t; in window pixels
// (FPoint: vertical down, horizontal right) the gap between anchor, marker and text is 2t,
// the triangle's base 5t and its length from base to tip 7t. Markers are always upright.

#include <algorithm>
#include <cmath>

#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "platform/QuickDraw.h"
#include "render/TFontFace.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLLabelDrawer.h"
#include "render/TOstrelGDI.h"
#include "selection/TSelection.h"

namespace {

struct MarkerMetrics {
  float g, a, h, b;
};

MarkerMetrics MetricsOf(double scale) {
  const double t = TSelection::GetMarkerUnit(scale);
  return {float(2.0 * t), float(5.0 * t), float(2.5 * t), float(7.0 * t)};
}

FPoint Add(FPoint p, float v, float h) { return FPoint(p.v + v, p.h + h); }

// With OpenGL the triangle's bounding rectangle first gets a destination alpha of zero, so
// that what is drawn behind it later does not show through; markers above scale 2 are
// drawn as closed outlines of width s/2, smaller ones filled.
void DrawMarkerTriangle(const FPoint corners[3], double scale, TOpenGLColour& colour) {
  if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer()) {
    FRect bounds(std::min({corners[0].v, corners[1].v, corners[2].v}),
                 std::min({corners[0].h, corners[1].h, corners[2].h}),
                 std::max({corners[0].v, corners[1].v, corners[2].v}),
                 std::max({corners[0].h, corners[1].h, corners[2].h}));
    drawer->SetRectAlphaToZero(bounds);
  }
  gGDI.DrawTriangle(corners[0], corners[1], corners[2], TOpenGLDrawer::kTransparentAdd, colour, scale > 2.0,
                    float(scale / 2.0));
}

}  // namespace

double TSelection::GetMarkerUnit(double scale) { return scale < 1.0 ? scale : std::max(1.0, 0.6 * scale); }

long TSelection::GetExtraLabelWidth(bool marker, double scale) {
  // The measured gap uses s where the drawn gap uses t: above scale 1 the measure leaves a
  // little more room than the drawing takes.
  const long w0 = long(2.0 * scale);
  if (!marker) return w0;
  return w0 + w0 / 2 + long(7.0 * GetMarkerUnit(scale));
}

bool TSelection::GetMarkerPreStringCorners(FPoint anchor, ArrowType type, double scale, FPoint corners[3],
                                           FPoint& textStart) {
  const MarkerMetrics m = MetricsOf(scale);
  const float v = anchor.v;
  const float H = anchor.h;
  switch (type) {
    case kArrowLeft:
      corners[0] = FPoint(v, H + m.g / 2.0f);
      corners[1] = Add(corners[0], -m.h, m.b);
      corners[2] = Add(corners[1], m.a, 0.0f);
      textStart = FPoint(v, H + 1.5f * m.g + m.b);
      return true;
    case kArrowUpLeft:
      corners[0] = FPoint(v - 0.25f * m.b, H + m.g / 2.0f);
      corners[1] = Add(corners[0], 0.5f * m.b - 0.866f * m.h, 0.866f * m.b + 0.5f * m.h);
      corners[2] = Add(corners[1], m.h, -1.732f * m.h);
      textStart = FPoint(v, H + m.b + m.g);
      return true;
    case kArrowUp:
      corners[0] = FPoint(v - 0.5f * m.b, H);
      corners[1] = Add(corners[0], 0.8f * m.b, m.h);
      corners[2] = Add(corners[1], 0.0f, -m.a);
      textStart = FPoint(v, H + m.a + m.g);
      return true;
    case kArrowDownLeft:
      corners[0] = FPoint(v + 0.25f * m.b, H + m.g / 2.0f);
      corners[1] = Add(corners[0], -0.5f * m.b + 0.866f * m.h, 0.866f * m.b + 0.5f * m.h);
      corners[2] = Add(corners[1], -m.h, -1.732f * m.h);
      textStart = FPoint(v, H + m.b + m.g);
      return true;
    case kArrowDown:
      corners[0] = FPoint(v + 0.5f * m.b, H);
      corners[1] = Add(corners[0], -0.8f * m.b, m.h);
      corners[2] = Add(corners[1], 0.0f, -m.a);
      textStart = FPoint(v, H + m.a + m.g);
      return true;
    case kArrowRight:
      textStart = anchor;
      return false;
    case kArrowNone:
    default:
      textStart = FPoint(v, H + m.g);
      return false;
  }
}

bool TSelection::GetMarkerPostStringCorners(FPoint textEnd, ArrowType type, double scale, FPoint corners[3],
                                            FPoint& next) {
  next = textEnd;
  if (type != kArrowRight) return false;
  const MarkerMetrics m = MetricsOf(scale);
  corners[0] = FPoint(textEnd.v + m.h, textEnd.h + m.g);
  corners[1] = Add(corners[0], -m.h, m.b);  // the tip, pointing right
  corners[2] = Add(corners[1], -m.h, -m.b);
  next = FPoint(textEnd.v, textEnd.h + m.g + m.b);
  return true;
}

void TSelection::DrawMarkerPreString(FPoint anchor, ArrowType type, double scale, TOpenGLColour& colour,
                                     FPoint& next, double) {
  FPoint corners[3];
  if (GetMarkerPreStringCorners(anchor, type, scale, corners, next)) DrawMarkerTriangle(corners, scale, colour);
}

void TSelection::DrawMarkerPostString(FPoint textEnd, ArrowType type, double scale, TOpenGLColour& colour,
                                      FPoint& next, double) {
  FPoint corners[3];
  if (GetMarkerPostStringCorners(textEnd, type, scale, corners, next)) DrawMarkerTriangle(corners, scale, colour);
}

void TSelection::DrawLabelAt(FPoint start, const unsigned char* text, TFontFace* font, double scale,
                             TOpenGLColour& colour, FPoint& end, unsigned char symbol, double angle) {
  end = start;
  if (text == nullptr || font == nullptr) return;
  if (symbol != 0)
    font->UseSymbolFont(scale);
  else
    font->UseFont(scale);
  FontInfo info{};
  gGDI.GetFontInfo(&info);
  const double width = gGDI.StringWidth(text);
  end = FPoint(float(start.v + width * std::sin(angle)), float(start.h + width * std::cos(angle)));
  if (gGDI.GetOpenGLDrawer() != nullptr) {
    LStr255 fontName;
    if (symbol != 0)
      fontName = TFontFace::sSymbolFontName;
    else
      font->GetFontName(fontName);
    const long size = long(std::trunc(double(font->GetFontSize()) * scale));
    TOpenGLLabelDrawer::DrawOpenGLLabel(fontName, size, info.ascent, info.descent, font->GetFontStyle(),
                                        LStr255(text), long(width), start, colour, angle);
    return;
  }
  // Without OpenGL the text is drawn upright, its baseline a third of the ascent below the
  // start point.
  colour.RGBForeColor();
  gGDI.MoveTo(long(start.h), long(start.v + float(info.ascent) / 3.0f));
  gGDI.DrawString(text);
}

void TSelection::DrawLabel(FPoint anchor, const unsigned char* text, ArrowType type, TFontFace* font,
                           TOpenGLColour& colour, double scale, double angle) {
  if (text == nullptr || text[0] == 0) return;
  FPoint position;
  DrawMarkerPreString(anchor, type, scale, colour, position, angle);
  FPoint end;
  DrawLabelAt(position, text, font, scale, colour, end, 0, angle);
  FPoint next;
  DrawMarkerPostString(end, type, scale, colour, next, angle);
}

void TSelection::DrawSymbolLabel(FPoint anchor, const unsigned char* text, ArrowType type, TFontFace* font,
                                 TOpenGLColour& colour, double scale, double angle) {
  if (text == nullptr || text[0] == 0) return;
  FPoint position;
  DrawMarkerPreString(anchor, type, scale, colour, position, angle);
  // The first character in the symbol font, the rest in the label's own.
  const unsigned char symbol[2] = {1, text[1]};
  FPoint end;
  DrawLabelAt(position, symbol, font, scale, colour, end, 1, angle);
  if (text[0] > 1) {
    unsigned char rest[256];
    rest[0] = static_cast<unsigned char>(text[0] - 1);
    std::copy(text + 2, text + 1 + text[0], rest + 1);
    FPoint restEnd;
    DrawLabelAt(end, rest, font, scale, colour, restEnd, 0, angle);
    end = restEnd;
  }
  FPoint next;
  DrawMarkerPostString(end, type, scale, colour, next, angle);
}
