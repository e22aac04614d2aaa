#include "bodies/drawing/TPlanetDrawer.h"

#include "render/TStarDrawer.h"

void TPlanetDrawer::BeginFrame(TPlanetDrawingContext& context) { context.fSunDisk = FRect(); }

void TPlanetDrawer::DrawPlanet(TDynamicPlanet&, TPlanetScene&, TPlanetDrawingContext&) {}

void TPlanetDrawer::DrawPath(TDynamicPlanet&, TPlanetScene&, TPlanetDrawingContext&) {}

void TPlanetDrawer::FlushDots() { TStarDrawer::DrawStars(); }
