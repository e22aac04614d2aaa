#include "scene/TSceneDashboardPainter.h"

#include "layers/solar_system/TPlanetSelection.h"
#include "bodies/PlanetTypes.h"
#include "bodies/TStaticPlanet.h"
#include "document/TSituation.h"
#include "location/TStationaryLocation.h"
#include "render/TOpenGLColour.h"
#include "render/TOstrelGDI.h"
#include "scene/TClosestSelection.h"
#include "scene/TScene.h"

namespace {

const RGBColor kGaugeColours[] = {
    {0x2000, 0x2000, 0x2800},  // the band
    {0x3F00, 0xA400, 0xFFFF},  // speed
    {0x0000, 0xC000, 0x4000},  // speeding up
    {0xFFFF, 0xA000, 0x0000},  // slowing down
};

}  // namespace

void TSceneDashboardPainter::UseFont(const TLocationFontFace& font) {
  gGDI.TextName(font.fName);
  gGDI.TextSize(font.fSize);
}

void TSceneDashboardPainter::Line(QDPoint from, QDPoint to, const RGBColor& colour) {
  const TOpenGLColour gl(&colour);
  // Through the middle of the pixels, as the pen fills the pixel right of and below its point.
  gGDI.LineTo(FPoint(float(from.v) + 0.5f, float(from.h) + 0.5f), FPoint(float(to.v) + 0.5f, float(to.h) + 0.5f), gl,
              1.0f, 0);
}

void TSceneDashboardPainter::Text(const LStr255& text, QDPoint at, const RGBColor& colour, bool rightAligned) {
  gGDI.RGBForeColor(&colour);
  gGDI.DrawJustifiedString(FPoint(float(at.v), float(at.h)), text, rightAligned ? Justification(1) : Justification(0));
}

bool TSceneDashboardPainter::Target(Search search, TDashboardTarget& out) {
  const TClosestSelection& found = fScene->GetClosestSelection(search == kNearestInFrame ? 0 : 1);
  if (found.fSelection == nullptr) return false;
  TSituation* situation = fScene->GetSituation();
  found.fSelection->GetName(out.fName, situation);
  double metres = found.fSelection->GetDistance(situation);
  // A body is measured to its surface.
  if (auto* body = dynamic_cast<const TPlanetSelection*>(found.fSelection)) {
    const TStaticPlanet* planet = body->GetStaticPlanet(situation);
    metres -= planet != nullptr ? planet->GetRealRadius() * kMetresPerAU : 0.0;
  }
  out.fMetres = metres;
  out.fPoint = found.fPoint;
  out.fSearchDistance = found.fDistance;
  return true;
}

void TSceneDashboardPainter::DrawGauge(Gauge gauge, const QDRect& where, const FRect&) {
  if (where.Empty()) return;
  gGDI.RGBForeColor(&kGaugeColours[gauge <= kSlowerFill ? gauge : kGaugeBackground]);
  gGDI.PaintRect(FRect(float(where.top), float(where.left), float(where.bottom), float(where.right)));
}
