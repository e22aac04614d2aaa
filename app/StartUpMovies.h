#pragma once
// The movies in the running program: the movie cache's answers from the application's
// preferences (the movie-player type, threaded playback), every scene's media player, the
// media window's classes, the slide player's movie slides and cache refresh, the sounds the
// selections' contextual menu plays, and the cache itself, from start-up to quit.

class LFile;
class TScene;

namespace startup_movies {

// Installs the hooks; the application's class registration calls it.
void Install();
// Scans the movies folders (the application's initialisation).
void FillMoviesCache();
// Deletes the cache (at quit, after the application object).
void DisposeMoviesCache();
// Plays the sound file in the scene's media player; false when it cannot be played.
bool PlaySound(TScene* scene, const LFile& file);

}  // namespace startup_movies
