#pragma once
// The text half of the label services, through the drawing layer: fonts are made current
// on gGDI, measured with its metrics, and labels drawn through the selection's label
// drawing and the angled-string drawers. The sky view's scene derives from it for the
// scene half; the program installs it at start.

#include "projection/TLabelServices.h"

class TDrawingLabelServices : public TLabelServices {
 public:
  void UseFont(TLabelFont const& font, long pixelSize) override;
  void GetFontInfo(float& ascent, float& descent) override;
  float GetStringWidth(ConstStringPtr text) override;
  void DrawLabel(FPoint const& point, ConstStringPtr text, short arrowType, TLabelFont const& font,
                 TLabelColour const& colour, double scale, double angle, bool symbolLabel) override;
  void DrawStringOnAngle(TAngledStringDrawer* drawer, LStr255 const& text, FPoint& point, double angle,
                         long justification, FontInfo const& info, TScene* scene, double scale) override;
};
