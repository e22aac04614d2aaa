/*
 * Plays a cached movie or sound as a slide. MakeMovieSlide finds the cache entry and makes the
 * slide, LoadTextureObject prepares it once its data is there, and DrawSlide uploads new frames
 * and lets TSlide draw them. Play, pause, stop, volume and task calls go straight to the
 * MoviePlayer, or in thread mode are posted to one shared worker. Slide and worker use the same
 * MoviePlayer, reached through the cache entry, so the destructor waits for the worker before
 * touching it.
 */
#include "presentation/movies/TOpenGLMoviePlayer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/MoviePlayer.h"
#include "presentation/TGenericMessage.h"
#include "presentation/movies/TMovieFrameTexture.h"
#include "presentation/movies/TMoviesCache.h"
#include "presentation/movies/TMoviesHost.h"
#include "presentation/movies/TSingleMovieCache.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"

TThreadedQuicktimeHelper* TOpenGLMoviePlayer::sMoviePlayerThread = nullptr;

// ---------------------------------------------------------------- the worker

TThreadedQuicktimeHelper::TThreadedQuicktimeHelper() {
  fName = "TThreadedQuicktimeHelper";
  fSemaphore.Decrement();  // the first rendezvous waits
}

// The thread must end while this class is whole: HandleMessage uses fSemaphore and fUserCount,
// which are gone once destruction finishes.
TThreadedQuicktimeHelper::~TThreadedQuicktimeHelper() { StopThread(); }

void TThreadedQuicktimeHelper::Post(unsigned long code, MoviePlayer* movie, long value) {
  PostMessage(new TGenericMessage(code, value, movie));
}

// Relies on messages being handled in order: the worker raises the semaphore only on reaching the
// rendezvous. A call from the worker itself would wait for ever.
void TThreadedQuicktimeHelper::WaitUntilHandled() {
  Post(kRendezvous, nullptr);
  fSemaphore.Down();
}

long TThreadedQuicktimeHelper::HandleMessage(TThreadMessage* message) {
  long keepRunning = 1;
  if (HandleDefaultMessage(message, keepRunning)) return keepRunning;
  auto* generic = dynamic_cast<TGenericMessage*>(message);
  if (generic == nullptr) return 1;
  auto* movie = static_cast<MoviePlayer*>(generic->fData);
  // These codes work without a movie, so they come before the null test below. kStopAndEnd is the
  // one that returns 0, the value for not running on.
  switch (generic->fCode) {
    case kStopAndEnd:
      if (movie != nullptr) movie->Stop();
      return 0;
    case kUserLeaves: --fUserCount; return 1;
    case kUserCame: ++fUserCount; return 1;
    case kRendezvous: fSemaphore.Up(); return 1;
    default: break;
  }
  if (movie == nullptr) return 1;
  switch (generic->fCode) {
    case kStart: movie->Start(); break;
    case kPause: movie->Stop(); break;
    case kStopAndRewind:
      movie->Stop();
      movie->GoToBeginning();
      break;
    case kTask: movie->Task(); break;
    case kVolume: movie->SetVolume(SInt16(generic->fValue)); break;
    default: break;
  }
  return 1;
}

// ---------------------------------------------------------------- the movie slide

TOpenGLMoviePlayer::TOpenGLMoviePlayer(TSingleMovieCache* movie, TValueList* command, TScene* scene)
    : TSlide(nullptr, command, scene), fMovie(movie), fFrame(std::make_unique<TMovieFrameTexture>()) {}

TOpenGLMoviePlayer::~TOpenGLMoviePlayer() {
  // Once the rendezvous returns, commands posted earlier for this movie are done, so it can be
  // stopped here without the worker using it at the same time.
  if (sMoviePlayerThread != nullptr) {
    sMoviePlayerThread->Post(TThreadedQuicktimeHelper::kUserLeaves, nullptr);
    sMoviePlayerThread->WaitUntilHandled();
  }
  // The cache entry outlives the slide, so its movie is left stopped and rewound for the next use.
  if (MoviePlayer* movie = Movie()) {
    movie->Stop();
    movie->GoToBeginning();
  }
  // The frame's texture is the player's, not a slide texture of the shared record.
  SetSharedTextureName(0);
  fFrame.reset();
}

TSlide* TOpenGLMoviePlayer::MakeMovieSlide(LStr255 const& name) {
  TValueList command(1, 2);
  command.Set(slide_keys::kList, slide_keys::kName, name, 0);
  return MakeMovieSlide(name, &command, TScene::GetActiveScene());
}

TSlide* TOpenGLMoviePlayer::MakeMovieSlide(LStr255 const& name, TValueList* command, TScene* scene) {
  TMoviesCache* cache = TMoviesCache::GetMoviesCache();
  if (cache == nullptr) return nullptr;
  // The name's first comma-delimited field is the file.
  LStr255 file = name;
  // Find counts from 1 and gives 0 for none: in "a.mov,2" the comma is at 6, so the first 5
  // characters are kept.
  const UInt8 comma = UInt8(file.Find(LStr255(",")));
  if (comma > 0) file = LStr255(name.ConstTextPtr(), UInt8(comma - 1));
  TSingleMovieCache* entry = cache->FindMovieWithNameAndPath(file);
  if (entry == nullptr) return nullptr;
  entry->ReadMovieData();
  if (entry->IsStill()) return nullptr;
  return new TOpenGLMoviePlayer(entry, command, scene);
}

MoviePlayer* TOpenGLMoviePlayer::Movie() const { return fMovie != nullptr ? fMovie->GetMovie() : nullptr; }

// Needs a worker as well as the preference, so callers may use sMoviePlayerThread without a null
// test.
bool TOpenGLMoviePlayer::InThreadMode() const {
  return sMoviePlayerThread != nullptr && TMoviesHost::Get().GetThreadedMoviePlayback();
}

bool TOpenGLMoviePlayer::MutedForRenderMachines() const {
  const TProduct* product = TProduct::GetProduct(true);
  TScene* active = TScene::GetActiveScene();
  return product != nullptr && product->GetIsADriftletProduct() && active != nullptr &&
         active->AppearsToHaveConnectedToServer();
}

// Truncates rather than rounds: 0.3 gives 76.8 and so 76; 1.5 is clamped to 1.0 and gives 256.
SInt16 TOpenGLMoviePlayer::VolumeToFixed(double volume) {
  volume = std::clamp(volume, 0.0, 1.0);
  return SInt16(volume * 256.0);
}

void TOpenGLMoviePlayer::ReadFromValueList(TValueList* command, TScene* scene) {
  if (command == nullptr) return;
  TSlide::ReadFromValueList(command, scene);
  double volume = 1.0;
  // Volume goes first, so a command that also starts the movie starts it at that level. Of play,
  // stop and pause, only the first one present acts.
  if (command->GetDouble(slide_keys::kList, slide_keys::kVolume, volume)) SetVolume(volume);
  auto present = [command](SInt16 item) { return command->FindPair(LStr255(slide_keys::kList, item)) != nullptr; };
  if (present(slide_keys::kPlay))
    PlayMovie(scene);
  else if (present(slide_keys::kStop))
    StopMovie();
  else if (present(slide_keys::kPause))
    PauseMovie();
}

void TOpenGLMoviePlayer::SetVolume(double volume) {
  SInt16 fixed = VolumeToFixed(volume);
  if (MutedForRenderMachines()) fixed = 0;
  MoviePlayer* movie = Movie();
  if (InThreadMode())
    sMoviePlayerThread->Post(TThreadedQuicktimeHelper::kVolume, movie, fixed);
  else if (movie != nullptr)
    movie->SetVolume(fixed);
}

void TOpenGLMoviePlayer::PlayMovie(TScene* scene) {
  if (scene == nullptr) scene = TScene::GetActiveScene();
  if (MutedForRenderMachines()) SetVolume(0);
  // Texture set-up isn't done on this path; DrawSlide asks for it when the slide is drawn.
  if (InThreadMode()) {
    sMoviePlayerThread->Post(TThreadedQuicktimeHelper::kStart, Movie());
    return;
  }
  if (scene != nullptr) LoadTextureObject(scene);
  StartMovie();
}

void TOpenGLMoviePlayer::StartMovie() {
  if (MoviePlayer* movie = Movie()) movie->Start();
}

void TOpenGLMoviePlayer::PauseMovie() {
  MoviePlayer* movie = Movie();
  if (InThreadMode())
    sMoviePlayerThread->Post(TThreadedQuicktimeHelper::kPause, movie);
  else if (movie != nullptr)
    movie->Stop();
}

void TOpenGLMoviePlayer::StopMovie() {
  MoviePlayer* movie = Movie();
  if (InThreadMode()) {
    sMoviePlayerThread->Post(TThreadedQuicktimeHelper::kStopAndRewind, movie);
  } else if (movie != nullptr) {
    movie->Stop();
    movie->GoToBeginning();
  }
}

void TOpenGLMoviePlayer::CallMaintenanceTask() {
  MoviePlayer* movie = Movie();
  if (movie == nullptr) return;
  if (InThreadMode())
    sMoviePlayerThread->Post(TThreadedQuicktimeHelper::kTask, movie);
  else
    movie->Task();
}

bool TOpenGLMoviePlayer::IsSlideDone() {
  MoviePlayer* movie = Movie();
  // Without a movie the slide counts as done, so nothing waits for an end that can't come.
  return movie == nullptr || movie->IsDone();
}

TThreadedQuicktimeHelper* TOpenGLMoviePlayer::EnsureWorker() {
  if (sMoviePlayerThread == nullptr) {
    sMoviePlayerThread = new TThreadedQuicktimeHelper();
    sMoviePlayerThread->Run();
  }
  return sMoviePlayerThread;
}

void TOpenGLMoviePlayer::Announce() {
  if (!TMoviesHost::Get().GetThreadedMoviePlayback()) return;
  EnsureWorker()->Post(TThreadedQuicktimeHelper::kUserCame, nullptr);
}

void TOpenGLMoviePlayer::LoadTextureObject(TScene* scene) {
  if (fMovieSetUp || fMovie == nullptr) return;
  if (!fMovie->LoadedMediaToQuickTime()) {
    // Data still unread leaves fMovieSetUp false, so a later call tries again.
    if (fMovie->MovieDataRead()) {
      // A file that cannot be opened: said once, and the slide ends at once.
      fMovieSetUp = true;
      fTextureLoadAttempted = 1;
      fLoadStatus = -2048;
      ReportLoadFailure(GetFileName(), fLoadStatus);
    }
    return;
  }
  fFrame->Release();
  fContextMade = false;
  // The frames go into textures of the drawing context current now.
  if (gGDI.GetOpenGLDrawer() != nullptr) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    // GL refuses textures with a side above this limit, so the players are told it; 0 means the
    // query gave nothing.
    if (largest > 0) MoviePlayer::SetLargestFrameSide(largest);
    fContextMade = true;
  }
  if (sMoviePlayerThread != nullptr) {
    // After the rendezvous, GetCount includes the arrivals and departures posted earlier.
    sMoviePlayerThread->WaitUntilHandled();
    if (sMoviePlayerThread->GetCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // Set before PlayMovie below, which outside thread mode calls back into this method; the flag
  // ends that second call at once.
  fMovieSetUp = true;
  fTextureLoadAttempted = 1;
  if (scene == nullptr) return;
  MoviePlayer* movie = Movie();
  if (fContextMade && movie != nullptr) SetImageExtent(movie->GetWidth(), movie->GetHeight(), false);
  if (movie == nullptr || movie->GetWidth() == 0) {
    if (fMovie->IsSoundOnly()) {
      Announce();
      PlayMovie(nullptr);
    }
  } else {
    Announce();
  }
}

void TOpenGLMoviePlayer::DrawSlide(TScene* scene) {
  // Tried again on each draw while the movie's data is unread.
  if (!fContextMade) {
    LoadTextureObject(scene);
    if (fContextMade && Movie() != nullptr && !fMovie->IsMoviePlaying()) StartMovie();
  }
  std::lock_guard lock(fMutex);
  if (MoviePlayer* movie = Movie()) {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    // The tests run left to right: a frame is taken only with a context, and when there is no new
    // frame or Upload fails, the previous texture and extent stay and are drawn again.
    if (fContextMade && movie->TakeNewFrame(rgba, width, height) && fFrame->Upload(rgba, width, height)) {
      SetImageExtent(width, height, false);
      SetSharedTextureName(fFrame->GetName());
    }
  }
  // Before the first frame there is no texture, so nothing is drawn.
  if (GetSharedTextureName() != 0) TSlide::DrawSlide(scene);
}
