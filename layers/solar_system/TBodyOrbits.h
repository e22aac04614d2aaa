#pragma once
// The orbits of a body's children for one frame: which orbits are shown, a drawer for each
// one large enough and near enough to the view, their back halves drawn before the parent
// body and their front halves after it, and the drawers deleted again. The planets layer
// holds one for the frame it draws.

#include <memory>
#include <unordered_map>
#include <vector>

class TDynamicPlanet;
class TDynamicXYZPlanet;
class TOrbitDrawer;
class TOrbitView;
class TPlanetLayer;

class TBodyOrbits {
 public:
  static constexpr double kFewestPixels = 10.0;    // an orbit smaller on screen is not drawn
  static constexpr double kMarkerPixels = 180.0;   // markers from this size on screen
  static constexpr double kSymbolSize = 7.0;       // marker size, pixels at scale 1

  TBodyOrbits(TPlanetLayer& layer, TOrbitView& view, bool overWhiteSky, double pixelScale);
  ~TBodyOrbits();

  // The body's orbit is shown now: its kind's layer is drawn, and its orbit switch is on or
  // still fading out.
  static bool OrbitWillDraw(TPlanetLayer& layer, TDynamicPlanet& body);
  // Marks, by body index, every body of the family (this one included) around which a
  // shown orbit runs. Entries are only ever set.
  static void FillOrbitBitArray(TPlanetLayer& layer, TDynamicPlanet& body, std::vector<unsigned char>& array);

  void SetupChildrenOrbits(TDynamicPlanet& body);
  // Half 1: the back halves; 2: the front halves.
  void DrawChildrenOrbits(TDynamicPlanet& body, int half);
  void DisposeChildrenOrbits(TDynamicPlanet& body);
  // Makes the body's drawer when its orbit can be seen; null otherwise.
  TOrbitDrawer* BuildOrbit(TDynamicPlanet& body);
  TOrbitDrawer* GetDrawer(TDynamicPlanet& body) const;
  // A space mission's orbit: its polyline built from its samples and drawn as line strips,
  // once a frame of the scene.
  void DrawTrajectory(TDynamicXYZPlanet& mission);

 private:
  TPlanetLayer& fLayer;
  TOrbitView& fView;
  bool fOverWhiteSky;
  double fPixelScale;
  std::unordered_map<TDynamicPlanet*, std::unique_ptr<TOrbitDrawer>> fDrawers;
};
