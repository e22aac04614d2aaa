// A space mission's orbit drawn from its polyline: line strips, each point in its colour.

#include <epoxy/gl.h>

#include <algorithm>

#include "bodies/TDynamicXYZPlanet.h"
#include "layers/solar_system/TBodyOrbits.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "layers/solar_system/TPlanetOptions.h"
#include "layers/solar_system/TSpaceMissionOptions.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TSkyDrawingServices.h"
#include "bodies/TPlanetDisplay.h"

// Has the mission rebuild its points for this scene, then walks them once, opening and closing
// line strips by the flags on each point.
void TBodyOrbits::DrawTrajectory(TDynamicXYZPlanet& mission) {
  TPlanetScene* scene = TSkyDrawingServices::Get().GetPlanetScene(fLayer.GetScene());
  if (scene == nullptr) return;
  const SInt32 frame = scene->GetFrameStamp();
  if (mission.fOrbitDrawStamp == frame) return;
  // Set before the remaining checks, so a mission without a drawer or enough points is not tried
  // again in the same frame.
  mission.fOrbitDrawStamp = frame;
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer == nullptr) return;

  TTrajectoryOptions options;
  if (const TSpaceMissionOptions* missions = fLayer.GetSpaceMissionOptions()) {
    options.fWhole = missions->fShowWholeTrajectory;
    options.fDimAfterNow = missions->fMarkFutureTrajectory;
    options.fOpacity = std::clamp(missions->GetLayerOnFadeLevel(), 0.0, 1.0);
  }
  // The two fades multiply: a layer at 0.5 and an orbit at 0.5 give 0.25. Without mission options
  // the default opacity is the starting value.
  options.fOpacity *= std::clamp(mission.fOrbit.GetFadeLevel(), 0.0, 1.0);
  options.fOverWhiteSky = fOverWhiteSky;
  mission.BuildOrbitXYZ(*scene, options);
  const std::vector<TOrbitPointXYZ>& points = mission.fOrbitPoints;
  if (points.size() <= 1) return;

  drawer->StateSet(TOpenGLDrawer::kTransparentNoMultisample);
  TOpenGLDrawer::StateSetTexturingOff();
  const TPlanetOptions* planetOptions = fLayer.GetPlanetOptions();
  glLineWidth(planetOptions != nullptr ? planetOptions->fOrbitLineWidth : 1.5f);
  // Remembered for the end of the method. With lighting on, OpenGL would not take the plain vertex
  // colours set below.
  const GLboolean lighting = glIsEnabled(GL_LIGHTING);
  glDisable(GL_LIGHTING);
  // True between glBegin and glEnd. Points outside a strip are skipped: for start, plain, end,
  // plain, the first three make one strip and the last is dropped.
  bool open = false;
  auto colour = [](const TOrbitPointXYZ& p) { glColor4f(p.fColour[0], p.fColour[1], p.fColour[2], p.fColour[3]); };
  auto vertex = [](const TOrbitPointXYZ& p) { glVertex2f(p.fWindowPoint.h, p.fWindowPoint.v); };
  for (const TOrbitPointXYZ& p : points) {
    if (!p.fStartsStrip && !p.fEndsStrip) {
      if (!open) continue;
      colour(p);
      vertex(p);
    } else if (!p.fStartsStrip) {  // ends a strip
      if (!open) continue;
      colour(p);
      vertex(p);
      glEnd();
      open = false;
    } else if (!p.fEndsStrip) {  // starts a strip
      if (open) continue;
      glBegin(GL_LINE_STRIP);
      open = true;
      colour(p);
      vertex(p);
    } else if (!open) {  // starts and ends
      glBegin(GL_LINE_STRIP);
      open = true;
      colour(p);
      vertex(p);
    } else {
      // Ends the open strip here and starts the next at the same point, so the line has no gap.
      // The repeated vertex keeps the current colour.
      colour(p);
      vertex(p);
      glEnd();
      glBegin(GL_LINE_STRIP);
      vertex(p);
    }
  }
  // The points may run out inside a strip, and the state calls below are not allowed between
  // glBegin and glEnd.
  if (open) glEnd();
  if (lighting) glEnable(GL_LIGHTING);
  glLineWidth(1.0f);
}
