#pragma once
// A stand-in for the drawing layer and the scene of the label tests: fixed-pitch text
// (6 pixels a character at 9 points, ascent 9, descent 3 at 9 points), an 800 x 600 view,
// switchable preferences, its own registry, and a record of what was drawn.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/geometry/FRect.h"
#include "foundation/strings/LStringBytes.h"
#include "projection/TLabelServices.h"
#include "projection/TRealEstateRegistry.h"

namespace label_test {

struct DrawnLabel {
  FPoint point;
  std::string text;
  short arrowType;
  TLabelColour colour;
  double angle;
  bool symbol;
};

class FakeLabelServices : public TLabelServices {
 public:
  FakeLabelServices() : fRegistry(std::make_unique<TRealEstateRegistry>()) { TLabelServices::Set(this); }
  ~FakeLabelServices() override { TLabelServices::Set(nullptr); }

  double GetLabelScale(TScene*) override { return fScale; }
  void GetFExtent(TScene*, FRect& extent) override { extent = fExtent; }
  TRealEstateRegistry* GetRealEstateRegistry(TScene*) override { return fRegistry.get(); }
  bool IsDrawingOverWhiteSky(TScene*) override { return fWhiteSky; }
  double GetStringAngleForDome(TScene*, FPoint const& p) override {
    // Reads around the view's centre, as on a dome.
    return std::atan2(p.h - 400.0, p.v - 300.0);
  }
  bool LabelPointersOn() override { return fPointers; }
  bool LabelsUnderObjectsOn() override { return fUnderObjects; }
  bool LabelFadingOn() override { return fFading; }
  bool HasSphericalScreen() override { return fDome; }

  void UseFont(TLabelFont const&, long pixelSize) override { fSize = pixelSize; }
  void GetFontInfo(float& ascent, float& descent) override {
    ascent = float(fSize);
    descent = float(fSize) / 3.0f;
  }
  float GetStringWidth(ConstStringPtr text) override { return float(text[0]) * float(fSize) * 6.0f / 9.0f; }
  void DrawLabel(FPoint const& point, ConstStringPtr text, short arrowType, TLabelFont const&,
                 TLabelColour const& colour, double, double angle, bool symbol) override {
    fDrawn.push_back({point, std::string(reinterpret_cast<const char*>(text + 1), text[0]), arrowType, colour, angle,
                      symbol});
  }
  void DrawStringOnAngle(TAngledStringDrawer*, LStr255 const& text, FPoint&, double, long, FontInfo const&, TScene*,
                         double) override {
    fDrawn.push_back({FPoint(), ToStdString(text), 0,
                      TLabelColour(), 0.0, false});
  }

  double fScale = 1.0;
  FRect fExtent{0.0f, 0.0f, 600.0f, 800.0f};
  bool fWhiteSky = false;
  bool fPointers = false;
  bool fUnderObjects = false;
  bool fFading = false;
  bool fDome = false;
  long fSize = 9;
  std::unique_ptr<TRealEstateRegistry> fRegistry;
  std::vector<DrawnLabel> fDrawn;
};

// Pascal string from a C string, for the Add calls.
struct PString {
  explicit PString(std::string const& s) : bytes(s.size() + 1) {
    bytes[0] = static_cast<unsigned char>(s.size());
    for (size_t i = 0; i < s.size(); ++i) bytes[i + 1] = static_cast<unsigned char>(s[i]);
  }
  unsigned char const* get() const { return bytes.data(); }
  std::vector<unsigned char> bytes;
};

// The area shared by two convex quadrilaterals (corners in rectangle order: top-left,
// top-right, bottom-left, bottom-right), by Sutherland-Hodgman clipping; an independent
// check of the rectangle intersection test.
inline double SharedArea(FPoint const a[4], FPoint const b[4]) {
  struct P { double x, y; };
  auto ring = [](FPoint const c[4]) {
    return std::vector<P>{{c[0].h, c[0].v}, {c[1].h, c[1].v}, {c[3].h, c[3].v}, {c[2].h, c[2].v}};
  };
  std::vector<P> subject = ring(a);
  std::vector<P> clip = ring(b);
  // Orient the clip ring counter-clockwise in (x, y).
  double signedArea = 0;
  for (size_t i = 0; i < clip.size(); ++i) {
    const P& p = clip[i];
    const P& q = clip[(i + 1) % clip.size()];
    signedArea += p.x * q.y - q.x * p.y;
  }
  if (signedArea < 0) std::reverse(clip.begin(), clip.end());
  for (size_t i = 0; i < clip.size() && !subject.empty(); ++i) {
    const P e1 = clip[i], e2 = clip[(i + 1) % clip.size()];
    auto inside = [&](P const& p) { return (e2.x - e1.x) * (p.y - e1.y) - (e2.y - e1.y) * (p.x - e1.x) >= 0; };
    auto cut = [&](P const& p, P const& q) {
      const double a1 = (e2.x - e1.x) * (p.y - e1.y) - (e2.y - e1.y) * (p.x - e1.x);
      const double a2 = (e2.x - e1.x) * (q.y - e1.y) - (e2.y - e1.y) * (q.x - e1.x);
      const double t = a1 / (a1 - a2);
      return P{p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
    };
    std::vector<P> out;
    for (size_t j = 0; j < subject.size(); ++j) {
      const P cur = subject[j], prev = subject[(j + subject.size() - 1) % subject.size()];
      if (inside(cur)) {
        if (!inside(prev)) out.push_back(cut(prev, cur));
        out.push_back(cur);
      } else if (inside(prev)) {
        out.push_back(cut(prev, cur));
      }
    }
    subject = out;
  }
  double area = 0;
  for (size_t i = 0; i < subject.size(); ++i) {
    const P& p = subject[i];
    const P& q = subject[(i + 1) % subject.size()];
    area += p.x * q.y - q.x * p.y;
  }
  return std::fabs(area) / 2.0;
}

}  // namespace label_test
