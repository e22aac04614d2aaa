#pragma once
// The windows of a body's overlays, which lie above the sky view: the distance-spheres window
// and the location-markers window with its surface-feature outlines. The body's commands open
// them through the windows' library, which installs itself here at start; until it has, no
// window opens.

class LWindow;
class TPlanetSelection;
class TScene;

class TPlanetOverlayWindows {
 public:
  virtual ~TPlanetOverlayWindows();

  // The installed windows (never null: the default opens nothing).
  static TPlanetOverlayWindows& Get();
  // Installs the windows (not owned); null restores the default.
  static void Install(TPlanetOverlayWindows* windows);

  // Opens a new window on the body of the selection in the scene; the window, or null when
  // none could be made (no scene, no layout, an edition without the window).
  virtual LWindow* OpenDistanceSpheresWindow(TScene* scene, TPlanetSelection& body);
  virtual LWindow* OpenLocationMarkersWindow(TScene* scene, TPlanetSelection& body);
};
