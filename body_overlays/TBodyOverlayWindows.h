#pragma once
// What binds the windows of a body's overlays, as the body's commands open them, to their
// sky window and body: the distance-spheres window (layout 938) and the location-markers
// window (the edition's layout, with its places and its surface features). The panels are
// bound to the sky window's scene and the body and follow its situation. Installed at start
// (Install) as the selection's window binders.

class LWindow;
class TDynamicPlanet;
class TPlanetSelection;
class TScene;

class TBodyOverlayWindows {
 public:
  static void Install();

  static void BindDistanceSpheresWindow(LWindow* window, TScene* scene, TPlanetSelection* selection,
                                        TDynamicPlanet* body);
  static void BindLocationMarkersWindow(LWindow* window, TScene* scene, TPlanetSelection* selection,
                                        TDynamicPlanet* body);
};
