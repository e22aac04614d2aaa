#include "projection/TLabelServices.h"

#include <algorithm>
#include <cmath>

#include "foundation/geometry/FRect.h"

TLabelColour TLabelColour::FromRGB(RGBColor const& colour) {
  TLabelColour c;
  c.red = float(colour.red / 65535.0);
  c.green = float(colour.green / 65535.0);
  c.blue = float(colour.blue / 65535.0);
  c.alpha = 1.0f;
  return c;
}

void TLabelColour::Multiply(double factor) {
  red = float(red * factor);
  green = float(green * factor);
  blue = float(blue * factor);
}

TLabelServices::~TLabelServices() = default;

double TLabelServices::GetLabelScale(TScene*) { return 1.0; }
void TLabelServices::GetFExtent(TScene*, FRect& extent) { extent = FRect(); }
TRealEstateRegistry* TLabelServices::GetRealEstateRegistry(TScene*) { return nullptr; }
bool TLabelServices::IsPrinting(TScene*) { return false; }
bool TLabelServices::IsPrintingWithoutColour(TScene*) { return false; }
bool TLabelServices::IsDrawingOverWhiteSky(TScene*) { return false; }
bool TLabelServices::UsesCubeFaceProjection(TScene*) { return false; }
double TLabelServices::GetStringAngleForDome(TScene*, FPoint const&) { return 0.0; }

bool TLabelServices::LabelPointersOn() { return false; }
bool TLabelServices::LabelsUnderObjectsOn() { return false; }
bool TLabelServices::LabelFadingOn() { return false; }
bool TLabelServices::HasSphericalScreen() { return false; }

void TLabelServices::UseFont(TLabelFont const&, long pixelSize) { fPixelSize = pixelSize; }

void TLabelServices::GetFontInfo(float& ascent, float& descent) {
  // Typical proportions of a sans-serif face.
  ascent = std::round(0.75f * float(fPixelSize));
  descent = std::round(0.25f * float(fPixelSize));
}

float TLabelServices::GetStringWidth(ConstStringPtr text) {
  return text ? 0.6f * float(fPixelSize) * float(text[0]) : 0.0f;
}

void TLabelServices::DrawLabel(FPoint const&, ConstStringPtr, short, TLabelFont const&, TLabelColour const&, double,
                               double, bool) {}

void TLabelServices::DrawStringOnAngle(TAngledStringDrawer*, LStr255 const&, FPoint&, double, long, FontInfo const&,
                                       TScene*, double) {}

long TLabelServices::GetExtraLabelWidth(bool pointer, double scale) {
  long w = long(2.0 * scale);
  if (pointer) {
    const double s = scale >= 1.0 ? std::max(1.0, 0.6 * scale) : scale;
    w = w + w / 2 + long(7.0 * s);
  }
  return w;
}

namespace {
TLabelServices gDefaultLabelServices;
TLabelServices* gLabelServices = nullptr;
}  // namespace

TLabelServices& TLabelServices::Get() { return gLabelServices ? *gLabelServices : gDefaultLabelServices; }

void TLabelServices::Set(TLabelServices* services) { gLabelServices = services; }
