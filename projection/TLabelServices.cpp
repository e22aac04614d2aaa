/*
 * Supplies fallback answers for label placement and the access point through which a drawing layer
 * replaces them. Get returns the installed object, or the built-in default when none is set. Text
 * measurement depends on call order: UseFont stores a pixel size that GetFontInfo and
 * GetStringWidth then read, so it has to come first whenever the size changes. Preferences read as
 * false while there is no application object.
 */
#include "projection/TLabelServices.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/geometry/FRect.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"

TLabelColour TLabelColour::FromRGB(RGBColor const& colour) {
  TLabelColour c;
  c.red = float(colour.red / 65535.0);
  c.green = float(colour.green / 65535.0);
  c.blue = float(colour.blue / 65535.0);
  c.alpha = 1.0f;
  return c;
}

// Nothing is clamped, so a factor above 1 can push a component past 1.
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
bool TLabelServices::NeedNewNameLists(TScene*) { return false; }

// Solves for t on each edge line and keeps hits within that edge's span. For a segment from h =
// -10 to 10 at v = 5 and a rectangle from 0 to 100 both ways, the left edge gives t = 0.5 and the
// right edge 5.5, which is dropped: one point, h = 0, v = 5. Outputs beyond the returned count are
// left untouched, and a segment wholly inside returns 0.
long TLabelServices::FindViewportLineIntersections(TScene* scene, FPoint const& a, FPoint const& b, FPoint& first,
                                                   FPoint& second) {
  FRect r;
  GetFExtent(scene, r);
  // Parameters t in [0, 1] along a -> b where the segment meets an edge inside its span.
  double found[4];
  int count = 0;
  const double dh = double(b.h) - a.h, dv = double(b.v) - a.v;
  auto add = [&](double t) {
    // Written as a negation so that a NaN is rejected too.
    if (!(t >= 0.0 && t <= 1.0)) return;
    for (int i = 0; i < count; ++i)
      if (std::fabs(found[i] - t) < 1e-9) return;  // a corner met by two edges
    found[count++] = t;
  };
  // Slack for rounding, so a crossing right at a corner is not missed by both edges.
  const double eps = 1e-6;
  if (dh != 0.0) {
    for (float edge : {r.left, r.right}) {
      const double t = (edge - a.h) / dh;
      const double v = a.v + t * dv;
      if (v >= r.top - eps && v <= r.bottom + eps) add(t);
    }
  }
  if (dv != 0.0) {
    for (float edge : {r.top, r.bottom}) {
      const double t = (edge - a.v) / dv;
      const double h = a.h + t * dh;
      if (h >= r.left - eps && h <= r.right + eps) add(t);
    }
  }
  for (int i = 1; i < count; ++i)  // nearest to a first
    for (int j = i; j > 0 && found[j] < found[j - 1]; --j) std::swap(found[j], found[j - 1]);
  count = std::min(count, 2);
  FPoint* out[2] = {&first, &second};
  for (int i = 0; i < count; ++i)
    *out[i] = FPoint(float(a.v + found[i] * dv), float(a.h + found[i] * dh));
  return count;
}

bool TLabelServices::LabelPointersOn() { return gXApplication && gXApplication->fLabelArrows; }
bool TLabelServices::LabelsUnderObjectsOn() { return gXApplication && gXApplication->fDomeLabels; }
bool TLabelServices::LabelFadingOn() { return gXApplication && gXApplication->fLabelFading; }

bool TLabelServices::HasSphericalScreen() {
  const TProduct* product = TProduct::GetProduct(true);
  return product && product->HasSphericalScreen();
}

bool TLabelServices::AngledLineLabelsOn() { return gXApplication && gXApplication->fLabelsOnLines; }
bool TLabelServices::DomeAngledLabelsOn() { return gXApplication && gXApplication->fDomeLabels; }

void TLabelServices::UseFont(TLabelFont const&, long pixelSize) { fPixelSize = pixelSize; }

// Size 9 gives 6.75 and 2.25, rounded to 7 and 2.
void TLabelServices::GetFontInfo(float& ascent, float& descent) {
  // Typical proportions of a sans-serif face.
  ascent = std::round(0.75f * float(fPixelSize));
  descent = std::round(0.25f * float(fPixelSize));
}

// The first byte is the length: five characters at size 10 measure 0.6 * 10 * 5 = 30. Null text
// measures 0.
float TLabelServices::GetStringWidth(ConstStringPtr text) {
  return text ? 0.6f * float(fPixelSize) * float(text[0]) : 0.0f;
}

void TLabelServices::DrawLabel(FPoint const&, ConstStringPtr, short, TLabelFont const&, TLabelColour const&, double,
                               double, bool) {}

void TLabelServices::DrawStringOnAngle(TAngledStringDrawer*, LStr255 const&, FPoint&, double, long, FontInfo const&,
                                       TScene*, double) {}

// Each part is truncated separately. With a pointer, scale 1 gives 2 + 1 + 7 = 10 and scale 2
// gives 4 + 2 + 8 = 14.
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

// Only the pointer is stored, so the object has to outlive its use through Get, or be replaced
// first.
void TLabelServices::Set(TLabelServices* services) { gLabelServices = services; }
