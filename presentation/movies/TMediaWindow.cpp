#include "presentation/movies/TMediaWindow.h"

#include <epoxy/gl.h>

#include <vector>

#include "framework/URegistrar.h"
#include "platform/MoviePlayer.h"
#include "presentation/movies/TMovieFrameTexture.h"
#include "presentation/movies/TSceneMedia.h"
#include "side_panels/TQTImageView.h"

// ---------------------------------------------------------------- the movie view

TMediaMovieView::TMediaMovieView(LStream* stream) : TOpenGLView(stream), fTexture(std::make_unique<TMovieFrameTexture>()) {}

TMediaMovieView::~TMediaMovieView() = default;

void TMediaMovieView::DrawSelf() {
  TOpenGLDrawer& drawer = GetDrawer();
  const bool own = !drawer.IsDrawing();
  if (own) {
    if (!drawer.OpenGLAvailable()) return;
    drawer.StartDrawing();
    if (!drawer.IsDrawing()) return;
  }
  FocusDraw();
  std::vector<std::uint8_t> rgba;
  int width = 0, height = 0;
  if (fMovie != nullptr && fMovie->TakeNewFrame(rgba, width, height)) fTexture->Upload(rgba, width, height);
  SDimension16 size;
  GetFrameSize(size);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  if (fTexture->GetName() != 0) {
    drawer.StateSet(TOpenGLDrawer::kDefault);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, 1, 1, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, fTexture->GetName());
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0, 0);
    glTexCoord2f(1, 0);
    glVertex2f(1, 0);
    glTexCoord2f(1, 1);
    glVertex2f(1, 1);
    glTexCoord2f(0, 1);
    glVertex2f(0, 1);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
  }
  if (own) {
    drawer.SwapBuffers();
    drawer.StopDrawing();
  }
}

// ---------------------------------------------------------------- the window

TMediaWindow::TMediaWindow(LStream* stream) : LWindow(stream) {}

TMediaWindow::~TMediaWindow() {
  if (fMovieView != nullptr) fMovieView->SetMovie(nullptr);
  fMovie.reset();
  if (fSceneMedia != nullptr) fSceneMedia->MediaWindowGoes(this);
}

void TMediaWindow::RegisterClasses() {
  URegistrar::RegisterClass<TMediaWindow>(TMediaWindow::class_ID);
  URegistrar::RegisterClass<TMediaMovieView>(TMediaMovieView::class_ID);
}

void TMediaWindow::BindToMedia(TSceneMedia* player, UInt8 kind, std::unique_ptr<MoviePlayer> movie,
                               const LFile& file) {
  fSceneMedia = player;
  fMovie = std::move(movie);
  auto* picture = dynamic_cast<TQTImageView*>(FindPaneByID(kPictureView));
  fMovieView = dynamic_cast<TMediaMovieView*>(FindPaneByID(kMovieView));
  if (kind == TSceneMedia::kPicture) {
    if (picture != nullptr) {
      picture->SetPictureFile(file, false);
      if (fMovieView != nullptr) fMovieView->Hide();
      picture->Show();
    }
    Show();
    return;
  }
  if (kind != TSceneMedia::kMovie && kind != TSceneMedia::kSound) return;
  if (picture != nullptr) picture->Hide();
  const int width = fMovie ? fMovie->GetWidth() : 0;
  const int height = fMovie ? fMovie->GetHeight() : 0;
  if (fMovieView != nullptr) fMovieView->SetMovie(fMovie.get());
  if (kind == TSceneMedia::kMovie && width > 0 && height > 0) {
    ResizeWindowTo(SInt16(std::min(width, 4096)), SInt16(std::min(height, 4096) + kControllerHeight));
    if (fMovieView != nullptr) fMovieView->Show();
    Show();
  } else {
    // A sound, or a movie with nothing to see, plays in a hidden window.
    if (fMovieView != nullptr) fMovieView->Hide();
    Hide();
  }
}

void TMediaWindow::TaskMovie() {
  if (!fMovie) return;
  fMovie->Task();
  if (fMovieView != nullptr && fMovie->GetRate() != 0 && fMovieView->IsVisible()) fMovieView->Refresh();
}
