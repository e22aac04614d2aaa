#pragma once
// A movie slide: a movie of the movie cache shown as a slide, its newest decoded picture the
// slide's texture on every frame; placement, size, colour, transitions and drawing are those
// of a still slide. With the threaded-movie preference on, one worker shared by all movie
// slides (TThreadedQuicktimeHelper) owns start, pause, stop, volume and the decoding task,
// in the order they were asked for; otherwise they run on the main thread.
//
// A movie slide ends when its movie has played to its end (its lifetime does not end it).

#include <memory>
#include <mutex>

#include "presentation/TSemaphore.h"
#include "presentation/TThreadedMessageQueue.h"
#include "presentation/slides/TSlide.h"

class MoviePlayer;
class TMovieFrameTexture;
class TSingleMovieCache;

// The worker of the movie slides: a message queue with its own thread.
class TThreadedQuicktimeHelper : public TThreadedMessageQueue {
 public:
  enum Code : unsigned long {
    kStart = 65537,
    kPause = 65538,
    kStopAndRewind = 65539,
    kTask = 65540,
    kStopAndEnd = 65541,
    kUserLeaves = 65542,
    kUserCame = 65543,
    kRendezvous = 65544,
    kVolume = 65545,
  };

  TThreadedQuicktimeHelper();
  ~TThreadedQuicktimeHelper() override;
  const char* ClassName() const override { return "TThreadedQuicktimeHelper"; }

  void Post(unsigned long code, MoviePlayer* movie, long value = 0);
  // Posts a rendezvous and waits until the worker has handled every earlier message.
  void WaitUntilHandled();
  SInt32 GetUserCount() const { return fUserCount; }

 protected:
  long HandleMessage(TThreadMessage* message) override;

 private:
  TSemaphore fSemaphore;
  SInt32 fUserCount = 0;
};

class TOpenGLMoviePlayer : public TSlide {
 public:
  // The cache entry stays the cache's.
  TOpenGLMoviePlayer(TSingleMovieCache* movie, TValueList* command, TScene* scene);
  ~TOpenGLMoviePlayer() override;

  // A movie slide for a slide name whose file is a movie or sound of the movie cache; null
  // for any other name (the slide player then shows a still picture).
  static TSlide* MakeMovieSlide(LStr255 const& name, TValueList* command, TScene* scene);
  // The same for the slide player, which then reads its command into the slide.
  static TSlide* MakeMovieSlide(LStr255 const& name);

  void ReadFromValueList(TValueList* command, TScene* scene) override;
  void DrawSlide(TScene* scene) override;
  void CallMaintenanceTask() override;
  bool IsSlideDone() override;
  void LoadTextureObject(TScene* scene) override;

  // 0..1 (clamped), as 8.8 fixed point: 1.0 is 256. Silent on a Driftlet edition linked to
  // its render machines.
  void SetVolume(double volume);
  void PlayMovie(TScene* scene);
  void PauseMovie();
  void StopMovie();

  static SInt16 VolumeToFixed(double volume);
  // The worker, made and started by the first movie slide that needs it (never deleted).
  static TThreadedQuicktimeHelper* EnsureWorker();
  // The worker, once a movie slide has needed it.
  static TThreadedQuicktimeHelper* GetWorker() { return sMoviePlayerThread; }
  bool InThreadMode() const;
  bool IsSetUp() const { return fMovieSetUp; }
  TSingleMovieCache* GetCacheEntry() const { return fMovie; }

 private:
  MoviePlayer* Movie() const;
  void StartMovie();
  void Announce();
  bool MutedForRenderMachines() const;

  bool fMovieSetUp = false;
  bool fContextMade = false;
  TSingleMovieCache* fMovie;
  std::unique_ptr<TMovieFrameTexture> fFrame;
  std::mutex fMutex;

  static TThreadedQuicktimeHelper* sMoviePlayerThread;
};
