/*
 * Turns the font and colour records of the label services into a TFontFace and a TOpenGLColour
 * built for one call, then hands them to gGDI, the selection labels or an angled-string drawer.
 * Nothing is kept here between calls, so measuring relies on gGDI: UseFont has to run before
 * GetFontInfo or GetStringWidth for the numbers to belong to that font. DrawLabel sets up its own
 * font instead.
 */
#include "render/TDrawingLabelServices.h"

#include "foundation/geometry/FPoint.h"
#include "platform/QuickDraw.h"
#include "render/TAngledStringDrawer.h"
#include "render/TFontFace.h"
#include "render/TOpenGLColour.h"
#include "render/TOstrelGDI.h"
#include "render/TSceneServices.h"

namespace {

// The number is set before the name because SetFontName replaces it with the number looked up for
// the name; with an empty name the given number stands.
void MakeFace(TLabelFont const& font, long pixelSize, TFontFace& face) {
  face.SetFontNumber(short(font.fFontNumber));
  if (font.fFontName.Length() > 0) face.SetFontName(font.fFontName);
  face.SetFontSize(pixelSize);
  face.SetFontStyle(font.fFontStyle);
}

}  // namespace

void TDrawingLabelServices::UseFont(TLabelFont const& font, long pixelSize) {
  TFontFace face;
  MakeFace(font, pixelSize, face);
  face.UseFont(1.0);
}

void TDrawingLabelServices::GetFontInfo(float& ascent, float& descent) {
  FontInfo info;
  gGDI.GetFontInfo(&info);
  ascent = info.ascent;
  descent = info.descent;
}

float TDrawingLabelServices::GetStringWidth(ConstStringPtr text) {
  return text != nullptr ? float(gGDI.StringWidth(text)) : 0.0f;
}

void TDrawingLabelServices::DrawLabel(FPoint const& point, ConstStringPtr text, short arrowType,
                                      TLabelFont const& font, TLabelColour const& colour, double scale, double angle,
                                      bool symbolLabel) {
  TFontFace face;
  MakeFace(font, font.fFontSize, face);
  TOpenGLColour glColour(colour.red, colour.green, colour.blue, colour.alpha);
  if (symbolLabel) {  // a symbol in the symbol font, without pointer or turn
    // UseSymbolFont keeps the current text style, so the style in font has no effect on this path.
    face.UseSymbolFont(scale);
    glColour.RGBForeColor();
    gGDI.MoveTo(point);
    gGDI.DrawString(text);
    return;
  }
  TSceneServices::Get().DrawSelectionLabel(point, text, arrowType, &face, glColour, scale, angle);
}

void TDrawingLabelServices::DrawStringOnAngle(TAngledStringDrawer* drawer, LStr255 const& text, FPoint& point,
                                              double angle, long justification, FontInfo const& info, TScene* scene,
                                              double scale) {
  if (drawer != nullptr) drawer->DrawStringOnAngle(text, point, angle, justification, info, scene, scale);
}
