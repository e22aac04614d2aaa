#include "layers/solar_system/TPlanetPath.h"

#include <algorithm>

#include "bodies/drawing/TPlanetDrawer.h"
#include "layers/solar_system/TOrbitView.h"
#include "layers/solar_system/TPlanetOptions.h"
#include "render/TOpenGLColour.h"
#include "render/TOstrelGDI.h"

TPlanetPath::TPlanetPath(SInt32 capacity) : fCapacity(std::max<SInt32>(capacity, 1)) {}

void TPlanetPath::AddPosition(TCartesian const& direction, double julianDate) {
  if (fPoints.size() > 1) {
    const std::size_t newest = (fPoints.size() - 1 + fCursor) % fPoints.size();
    if (fPoints[newest].fTime == julianDate) return;
  }
  if (static_cast<SInt32>(fPoints.size()) < fCapacity) {
    fPoints.push_back(Point{direction, julianDate});
    return;
  }
  fPoints[fCursor] = Point{direction, julianDate};
  fCursor = (fCursor + 1) % fPoints.size();
}

void TPlanetPath::ClearAll() {
  fPoints.clear();
  fCursor = 0;
}

TPlanetPath::Point const& TPlanetPath::GetPoint(SInt32 k) const {
  return fPoints[(static_cast<std::size_t>(k) + fCursor) % fPoints.size()];
}

void TPlanetPath::DrawPath(TOrbitView& view, TPlanetOptions const& options, double fade, bool local) const {
  if (fPoints.size() < 2) return;
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer == nullptr) return;
  TOpenGLColour colour(local ? &options.fLocalPathColour : &options.fCelestialPathColour);
  colour.MultByFactor(static_cast<float>(fade));
  colour.alpha = static_cast<float>(fade);
  const bool markers = options.fPathPoints || !options.fPathLine;
  const SInt32 interval = std::max<SInt32>(options.fPathMarkInterval, 1);
  const float half = static_cast<float>(options.fPathPointSize / 2.0);
  FPoint previous;
  bool previousProjects = false;
  for (SInt32 k = 0; k < GetCount(); ++k) {
    FPoint w;
    const bool projects = view.CoordSphere2Window(GetPoint(k).fPosition, w);
    if (projects && previousProjects && options.fPathLine)
      drawer->LineTo(previous, w, colour, options.fPathLineWidth, 0);
    if (projects && markers && k % interval == 0)
      drawer->PaintRect(FRect(w.v - half, w.h - half, w.v + half, w.h + half), colour);
    previous = w;
    previousProjects = projects;
  }
}

TPlanetTrail* TPlanetPathServices::NewTrail(TSituation*, SInt32 length) { return new TPlanetPath(length); }

bool TPlanetPathServices::Window2Surface(TDynamicPlanet* body, TPlanetScene* scene, FPoint point) {
  if (body == nullptr || scene == nullptr) return false;
  TCartesian surface;
  return TPlanetDrawer::Window2Surface(*body, *scene, point, surface);
}
