/*
 * Supplies fallback behaviour for the drawing interfaces, so bodies can work before a drawing
 * layer is installed. Callers go through Get, which picks the installed services or a static
 * default whose factories return null, so each new trail or helper must be tested before use.
 */
#include "bodies/TPlanetDisplay.h"

#include <algorithm>

namespace {
TPlanetDrawingServices sDefaultServices;
TPlanetDrawingServices* sServices = nullptr;
}  // namespace

TPlanetTrail::~TPlanetTrail() = default;
TPlanetDelegate::~TPlanetDelegate() = default;
void TPlanetDelegate::RemoveCity(TCityItem*, bool) {}
TPlanetScene::~TPlanetScene() = default;

// Vertical comes first in the point: top 0, left 0, bottom 600, right 800 gives (300, 400).
FPoint TPlanetScene::GetGeometryCentre() {
  const QDRect r = GetViewRect();
  return FPoint(0.5f * float(r.top + r.bottom), 0.5f * float(r.left + r.right));
}
TPlanetDrawList::~TPlanetDrawList() = default;
TPlanetPickList::~TPlanetPickList() = default;
TPlanetDisplay::~TPlanetDisplay() = default;
TPlanetDrawingServices::~TPlanetDrawingServices() = default;

double TPlanetScene::AngleToPixelRadius(CoordinateSystemEnum, TCartesian const&, double angle) {
  return angle * GetPixelsPerRadian();
}

// With limit 6, magnitude 4.5 gives 2.5 pixels and 6.5 still gives 0.5; from 7 on the clamp
// prevents a negative diameter.
double TPlanetDisplay::Magnitude2PixelDiameter(TPlanetScene*, RGBColor const&, double magnitude,
                                               double limitingMagnitude) {
  // One pixel at the limit, one more for each magnitude brighter.
  return std::max(0.0, limitingMagnitude - magnitude + 1.0);
}

TPlanetDrawingServices& TPlanetDrawingServices::Get() { return sServices != nullptr ? *sServices : sDefaultServices; }
void TPlanetDrawingServices::Install(TPlanetDrawingServices* services) { sServices = services; }

TPlanetTrail* TPlanetDrawingServices::NewTrail(TSituation*, SInt32) { return nullptr; }
TPlanetDelegate* TPlanetDrawingServices::NewHelper(EHelper, TDynamicPlanet*) { return nullptr; }
