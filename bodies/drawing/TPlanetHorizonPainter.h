#pragma once
// The observer's horizon on the body they stand on. The body drawing hands the home body
// to the installed painter when the observer is close enough to its surface (the ground,
// the panorama or the flat horizon belong to the horizon's own drawing, which installs
// one); without a painter nothing is drawn for that body.
//
// Main thread only, with the drawing layer's OpenGL drawer current.

class TDynamicPlanet;
class TPlanetScene;

class TPlanetHorizonPainter {
 public:
  virtual ~TPlanetHorizonPainter();

  // The installed painter (null: none); not owned.
  static TPlanetHorizonPainter* Get();
  static void Install(TPlanetHorizonPainter* painter);

  // Draws the observer's horizon on `home`, the body the observer stands on.
  virtual void DrawHorizon(TDynamicPlanet& home, TPlanetScene& scene) = 0;
};
