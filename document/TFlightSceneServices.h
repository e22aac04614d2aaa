#pragma once
// What an animated change of place and the spaceship switch ask of the sky view that shows
// the situation, which is built above the document model: the frame time and projector as
// the locations see them, whether the view is still turning, a request for another frame,
// the cross-fade from the present picture, and the view's own reset. The sky view installs
// its own; the defaults stand for a program without scenes (nothing turns, no frames).

class TCartesian;
class TLocationScene;
class TMatrix;
class TScene;

class TFlightSceneServices {
 public:
  virtual ~TFlightSceneServices();

  // The scene as the locations see it (frame-to-frame time, projector). Default: none.
  virtual TLocationScene* GetLocationScene(TScene* scene);
  // The view-direction controller is still turning the view toward a new lock.
  virtual bool IsGazeTurning(TScene* scene);
  // The gaze-and-zoom goal has arrived (nothing locked counts as arrived).
  virtual bool IsGazeZoomGoalAttained(TScene* scene);
  // The scene draws another frame soon, so that the change goes on.
  virtual void RequestAnotherFrame(TScene* scene);
  // Captures the present picture and blends it out over the seconds.
  virtual void CrossFadeSetup(TScene* scene, double seconds);
  // The view's projector is centred on the observer (spaceship) or not.
  virtual void SetGeocentreMode(TScene* scene, bool on);
  // The gaze rotation (local horizon to gaze frame) before and after pointing the gaze
  // along the local direction. False without a projector (both then stay the identity).
  virtual bool PointGazeAlong(TScene* scene, const TCartesian& localDirection, TMatrix& before, TMatrix& after);
  // The scene's own total reset: lock, zoom goal, flip, field of view and gaze.
  virtual void ResetView(TScene* scene);

  static TFlightSceneServices& Get();
  static void Set(TFlightSceneServices* services);  // not owned; null restores the defaults
};
