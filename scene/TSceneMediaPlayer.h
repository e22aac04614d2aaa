#pragma once
// The media player a scene owns (a picture, movie or sound shown outside the sky drawing,
// built above the sky view), and the movie cache's refresh, reached through hooks that the
// movies fill in at start-up. Until then a scene has no media player and a refresh does
// nothing.

class TScene;

class TSceneMediaPlayer {
 public:
  virtual ~TSceneMediaPlayer();

  // Draws a played picture into the scene's off-screen drawing when its window is closed.
  virtual void DrawMediaOffscreen() = 0;
  // Drops the medium.
  virtual void ClearMedia() = 0;

  // A new player for the scene (owned by it), or null without the movies.
  using Maker = TSceneMediaPlayer* (*)(TScene* scene);
  static void SetMaker(Maker maker);
  static TSceneMediaPlayer* Make(TScene* scene);

  // Scans the movies folders again (the scene's refresh command).
  using Refresher = void (*)();
  static void SetCacheRefresher(Refresher refresher);
  static void RefreshMoviesCache();
};
