#pragma once
// Turns the sky view toward where it should look this frame: the gaze-zoom goal's answer
// while the view is locked, the gaze kept above the horizon's limit, and locks dropped that
// the horizon would hide (a bare direction, a field to zoom to, the planet the observer
// stands on). Static operations only; called once per frame before the layers draw, and
// by the document after it has read a document.

class TScene;

class TSceneGazeDirectionController {
 public:
  TSceneGazeDirectionController() = delete;

  static void SetViewDirection(TScene* scene);
  // The lowest gaze altitude allowed, radians: −π/2 without a scene, for the cube-face
  // projection or when the view is not oriented to the local horizon; else the location's
  // horizon angle for the scene.
  static double GetConstrainedMinAltitude(TScene* scene);
};
