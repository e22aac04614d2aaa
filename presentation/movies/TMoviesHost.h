#pragma once
// What the movies ask of the application above them: the movie-player preference, the
// threaded-playback preference, whether the application object and its movie preference
// list exist. The application installs its host at start-up; until then the defaults answer
// for a program without one (the edition's movie-player type, playback on the main thread).

#include "platform/MacTypes.h"

class TMoviesHost {
 public:
  virtual ~TMoviesHost();
  static TMoviesHost& Get();
  static void Set(TMoviesHost* host);  // not owned; null restores the defaults

  // 1 slides in the sky, 2 the scene's media window, anything else the file's own application.
  virtual UInt8 GetMoviePlayerType();
  // Movie slides run their start, pause, stop, volume and task on one worker thread.
  virtual bool GetThreadedMoviePlayback() { return false; }
  // The application object exists (removing a cached entry then also removes its slide).
  virtual bool ApplicationExists() { return false; }
  // The application's movie preference list (its third preference list) was read.
  virtual bool HasMoviePreferenceList() { return false; }
};
