#pragma once
// What the daylight sky paints over itself that belongs to later layers: the clouds of the
// horizon's cloud panoramas and the Sun's halo. The horizon's drawing installs the painter
// (it holds the panorama lists and reaches the planets layer); without one the sky is
// painted alone.
//
// Main thread only, inside the scene's frame with the OpenGL drawer current.

class TBackgroundLayer;
class TScene;

class TSkyOverlayPainter {
 public:
  virtual ~TSkyOverlayPainter();

  // The installed painter (null: none); not owned.
  static TSkyOverlayPainter* Get();
  static void Install(TSkyOverlayPainter* painter);

  // Whether the situation's horizon is shown (the horizon options' layer switch).
  virtual bool IsHorizonShown(TScene* scene) = 0;
  // The chosen cloud panorama over the sky rectangle, tinted by the layer's halo colour.
  virtual void DrawClouds(TScene* scene, TBackgroundLayer& layer) = 0;
  // The Sun's halo over the painted daylight sky.
  virtual void DrawSunHalo(TScene* scene) = 0;
};
