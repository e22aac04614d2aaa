#pragma once
// The windows of a body's overlays as the body's commands open them: a new distance-spheres
// window (layout 938) or location-markers window (the edition's layout, with its markers
// and its surface-feature outlines) for the body in a sky window, titled with the body's
// name, its panels bound to the sky window's scene and body and following its situation.
// Installed at start (Install) behind the solar-system layer's TPlanetOverlayWindows.

#include "layers/solar_system/TPlanetOverlayWindows.h"

class TBodyOverlayWindows : public TPlanetOverlayWindows {
 public:
  static void Install();

  LWindow* OpenDistanceSpheresWindow(TScene* scene, TPlanetSelection& body) override;
  LWindow* OpenLocationMarkersWindow(TScene* scene, TPlanetSelection& body) override;
};
