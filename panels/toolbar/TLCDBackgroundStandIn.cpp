#include "panels/toolbar/TLCDBackgroundStandIn.h"

#include <epoxy/gl.h>

#include "foundation/geometry/FRect.h"
#include "render/TOstrelGDI.h"

bool UTLCDBackground::sNightViewing = false;

namespace {

constexpr RGBColor kRim{0x3333, 0x3A3A, 0x4242};
constexpr RGBColor kPanel{0x1A1A, 0x2424, 0x1E1E};
constexpr RGBColor kPanelNight{0x2A2A, 0x0808, 0x0808};
constexpr RGBColor kText{0xB4B4, 0xE6E6, 0xB4B4};
constexpr RGBColor kTextNight{0xE6E6, 0x5050, 0x5050};

void Paint(const FRect& r, const RGBColor& colour) {
  gGDI.RGBForeColor(&colour);
  gGDI.PaintRect(r);
}

void Line(float h1, float v1, float h2, float v2) {
  gGDI.MoveTo(long(h1), long(v1));
  gGDI.LineTo(long(h2), long(v2));
}

}  // namespace

void UTLCDBackground::Draw3Pieces(const FRect& frame, bool withPopupArrow) {
  // The pieces are opaque whatever the blending the pane's drawer was left with; the text
  // drawn over them blends again.
  const bool blending = glIsEnabled(GL_BLEND) == GL_TRUE;
  glDisable(GL_BLEND);
  struct Restore {
    bool on;
    ~Restore() {
      if (on) glEnable(GL_BLEND);
    }
  } restore{blending};
  Paint(frame, kRim);
  FRect inner(frame.top + 1.0f, frame.left + 1.0f, frame.bottom - 1.0f, frame.right - 1.0f);
  if (inner.right <= inner.left || inner.bottom <= inner.top) return;
  Paint(inner, sNightViewing ? kPanelNight : kPanel);
  if (!withPopupArrow) return;
  // The arrow's piece: a separator and a triangle pointing down, centred in the end piece.
  const float left = frame.right - kPopupEndWidth;
  if (left <= frame.left) return;
  gGDI.RGBForeColor(&kRim);
  Line(left, inner.top, left, inner.bottom - 1.0f);
  const RGBColor& ink = sNightViewing ? kTextNight : kText;
  gGDI.RGBForeColor(&ink);
  const float midH = left + kPopupEndWidth / 2.0f, midV = (frame.top + frame.bottom) / 2.0f;
  for (int row = 0; row < 4; ++row)
    Line(midH - 3.0f + float(row), midV - 2.0f + float(row), midH + 3.0f - float(row), midV - 2.0f + float(row));
}

void UTLCDBackground::GetFontColour(RGBColor& out) { out = sNightViewing ? kTextNight : kText; }

void UTLCDBackground::DrawToolIcon(SInt32 index, float left, float top) {
  gGDI.RGBForeColor(sNightViewing ? &kTextNight : &kText);
  const float h = left + 9.0f, v = top + 9.0f;
  switch (index) {
    case 0:
    case 1:  // an open hand: palm and four fingers; the automatic tool's with an "A" dot
      gGDI.PaintRect(FRect(v - 1.0f, h - 4.0f, v + 5.0f, h + 4.0f));
      for (int f = 0; f < 4; ++f) Line(h - 4.0f + 2.5f * float(f), v - 6.0f, h - 4.0f + 2.5f * float(f), v);
      if (index == 0) gGDI.PaintRect(FRect(top, left, top + 3.0f, left + 3.0f));
      break;
    case 2:  // the arrow with three stars
      Line(h - 6.0f, v - 6.0f, h - 6.0f, v + 4.0f);
      Line(h - 6.0f, v - 6.0f, h + 1.0f, v + 1.0f);
      gGDI.PaintRect(FRect(v + 3.0f, h + 2.0f, v + 5.0f, h + 4.0f));
      gGDI.PaintRect(FRect(v - 2.0f, h + 5.0f, v, h + 7.0f));
      break;
    case 3:  // a globe
      Line(h - 6.0f, v, h + 6.0f, v);
      Line(h, v - 6.0f, h, v + 6.0f);
      Line(h - 4.0f, v - 4.0f, h + 4.0f, v - 4.0f);
      Line(h - 4.0f, v + 4.0f, h + 4.0f, v + 4.0f);
      break;
    case 4:  // the arrow
      Line(h - 5.0f, v - 7.0f, h - 5.0f, v + 5.0f);
      Line(h - 5.0f, v - 7.0f, h + 4.0f, v + 2.0f);
      Line(h - 5.0f, v + 5.0f, h - 1.0f, v + 2.0f);
      Line(h - 1.0f, v + 2.0f, h + 4.0f, v + 2.0f);
      break;
    case 5:  // two points and the arc between them
      gGDI.PaintRect(FRect(v + 3.0f, h - 7.0f, v + 6.0f, h - 4.0f));
      gGDI.PaintRect(FRect(v - 6.0f, h + 4.0f, v - 3.0f, h + 7.0f));
      Line(h - 5.0f, v + 4.0f, h + 5.0f, v - 4.0f);
      break;
    case 6:  // a magnifier
      Line(h - 5.0f, v - 6.0f, h + 1.0f, v - 6.0f);
      Line(h - 5.0f, v, h + 1.0f, v);
      Line(h - 6.0f, v - 5.0f, h - 6.0f, v - 1.0f);
      Line(h + 2.0f, v - 5.0f, h + 2.0f, v - 1.0f);
      Line(h + 1.0f, v, h + 6.0f, v + 6.0f);
      break;
    default:  // the panorama tracker: four arrows out of a centre
      Line(h - 6.0f, v, h + 6.0f, v);
      Line(h, v - 6.0f, h, v + 6.0f);
      break;
  }
}
