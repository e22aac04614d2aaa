#pragma once
// The media window of a scene's media player (class 'Movi', layout 4200): a picture in its
// picture view 'Pic1', or a movie in its movie view 'Mov1' with room below for the controller
// bar. A sound plays in a hidden one. The window owns the movie.

#include <memory>

#include "foundation/files/LFile.h"
#include "render/LWindow.h"
#include "render/TOpenGLView.h"

class MoviePlayer;
class TMovieFrameTexture;
class TSceneMedia;

// The movie view of the media window: the newest picture of its movie, drawn to fill it.
class TMediaMovieView : public TOpenGLView {
 public:
  static constexpr UInt32 class_ID = 'MovV';
  explicit TMediaMovieView(LStream* stream);
  ~TMediaMovieView() override;
  void SetMovie(MoviePlayer* movie) { fMovie = movie; }
  void DrawSelf() override;

 private:
  MoviePlayer* fMovie = nullptr;  // the window's
  std::unique_ptr<TMovieFrameTexture> fTexture;
};

class TMediaWindow : public LWindow {
 public:
  static constexpr UInt32 class_ID = 'Movi';
  static constexpr PaneIDT kPictureView = 'Pic1';
  static constexpr PaneIDT kMovieView = 'Mov1';
  static constexpr SInt16 kControllerHeight = 16;

  explicit TMediaWindow(LStream* stream);
  ~TMediaWindow() override;

  static void RegisterClasses();

  // Shows the medium: a picture file (kind 1), or the movie (kinds 2 and 3), which the window
  // takes over.
  void BindToMedia(TSceneMedia* player, UInt8 kind, std::unique_ptr<MoviePlayer> movie, const LFile& file);
  MoviePlayer* GetMovie() const { return fMovie.get(); }
  // Gives the movie its time and redraws the movie view when a new picture came.
  void TaskMovie();

 private:
  TSceneMedia* fSceneMedia = nullptr;  // not owned
  std::unique_ptr<MoviePlayer> fMovie;
  TMediaMovieView* fMovieView = nullptr;  // a pane of the window
};
