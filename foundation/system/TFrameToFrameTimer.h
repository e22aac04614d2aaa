#pragma once
// The smoothed time between the frames the sky view draws. Movement, zoom and panning steps
// are scaled by it so that their speed does not depend on the frame rate. While the active
// sky view records a movie, the time is that of the movie's frame rate instead.

#include "foundation/system/TTimer.h"

class TFrameToFrameTimer : public TTimer {
 public:
  TFrameToFrameTimer();  // 0.1 s

  // Called once per frame by the sky view before it draws.
  void NewFrame();
  // The smoothed frame-to-frame time in seconds; 1/30 s while the active sky view records a movie.
  double GetFrameToFrameTime();
  static double GetMovieMakingFrameToFrameTime() { return 1.0 / 30.0; }

  // Answers whether the active sky view is recording a movie; installed by the sky view.
  // Without it nothing is being recorded.
  using MovieRecordingQuery = bool (*)();
  static void SetActiveSceneRecordingQuery(MovieRecordingQuery query) { sActiveSceneRecording = query; }

 protected:
  double fFrameToFrameTime = 0.1;  // seconds

 private:
  static inline MovieRecordingQuery sActiveSceneRecording = nullptr;
};
