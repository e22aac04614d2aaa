/*
 * Recognises a media file by its first bytes, loads the sound or picture in it, and plays the
 * sound or draws the picture in a scene's sky view. ReadMovieData has to succeed before PlayMovie
 * does anything; PlayMovie then notes the scene, and DrawPlayingPictures draws the records whose
 * scene matches. Records given to AddMovie stand in one list shared by all scenes, which holds
 * plain pointers and owns none of them. A picture therefore appears only if its record was both
 * added and played.
 */
#include "observing/favourites/TSingleMovieCacheStandIn.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/QDRect.h"
#include "platform/AudioPlayer.h"
#include "platform/GraphicsImporter.h"
#include "render/TUITexture.h"
#include "scene/TScene.h"

namespace {

// The list is built on the first call, so it exists whenever it is needed, whatever the order of
// static initialisation.
std::vector<TSingleMovieCacheStandIn*>& Movies() {
  static std::vector<TSingleMovieCacheStandIn*> movies;
  return movies;
}

std::string PathOf(const LFile& file) {
  const std::string* path = file.GetPathPtr();
  return path != nullptr ? *path : std::string();
}

// The length test comes first so that the comparison stays inside the 16 bytes read.
bool Starts(const std::array<unsigned char, 16>& head, std::size_t at, const char* text) {
  const std::size_t n = std::strlen(text);
  return at + n <= head.size() && std::memcmp(head.data() + at, text, n) == 0;
}

// The whole picture read at a small size: the importer decodes every byte of it, so a
// damaged picture fails here and never reaches the sky.
bool PictureReadsWhole(const std::string& path) {
  const std::string reference = NewDataReferenceForFile(path);
  if (reference.empty()) return false;
  ComponentInstance importer = nullptr;
  if (GetGraphicsImporterForDataRef(reference, &importer) != noErr || importer == nullptr) return false;
  SInt32 width = 0, height = 0;
  // The size is checked before any pixels are drawn; a picture with a side of 8193 is refused
  // here.
  bool whole = GraphicsImportGetNaturalBounds(importer, &width, &height) == noErr && width > 0 && height > 0 &&
               width <= TSingleMovieCacheStandIn::kLargestPictureSide &&
               height <= TSingleMovieCacheStandIn::kLargestPictureSide;
  if (whole) {
    // Only the result code matters, so the shape is ignored: a 4000 by 3000 picture is drawn into
    // 64 by 64, and the buffer never exceeds 16384 bytes.
    const SInt32 w = std::min<SInt32>(width, 64), h = std::min<SInt32>(height, 64);
    std::vector<UInt8> pixels(std::size_t(w) * std::size_t(h) * 4);
    whole = GraphicsImportDrawARGB(importer, pixels.data(), w, h, w * 4, pixels.size()) == noErr;
  }
  // Failures after the importer was opened also come through here, so it is closed on each of
  // those paths.
  CloseComponent(importer);
  return whole;
}

}  // namespace

TSingleMovieCacheStandIn::MediaKind TSingleMovieCacheStandIn::KindOfFile(const LFile& file) {
  if (file.RepresentsFolder()) return kNotMedia;
  std::ifstream in(PathOf(file), std::ios::binary);
  std::array<unsigned char, 16> head{};
  // A file shorter than 16 bytes fails this read and counts as no media.
  if (!in.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()))) return kNotMedia;
  if (head[0] == 0x89 && Starts(head, 1, "PNG")) return kStillImage;
  if (head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return kStillImage;
  // RIFF is a container shared by several formats; the four letters at offset 8 tell a sound from
  // a video.
  if (Starts(head, 0, "RIFF") && Starts(head, 8, "WAVE")) return kAudioOnly;
  if (Starts(head, 0, "RIFF") && Starts(head, 8, "AVI ")) return kVideo;
  // The first four bytes hold the box's size, so the tag starts at 4 and the brand at 8. Any brand
  // but "M4A " is taken as video.
  if (Starts(head, 4, "ftyp")) return Starts(head, 8, "M4A ") ? kAudioOnly : kVideo;
  if (Starts(head, 4, "moov") || Starts(head, 4, "mdat") || Starts(head, 4, "wide")) return kVideo;
  if (head[0] == 0x1A && head[1] == 0x45 && head[2] == 0xDF && head[3] == 0xA3) return kVideo;  // Matroska, WebM
  if (head[0] == 0 && head[1] == 0 && head[2] == 1 && (head[3] == 0xBA || head[3] == 0xB3)) return kVideo;  // MPEG
  return kNotMedia;
}

TSingleMovieCacheStandIn::TSingleMovieCacheStandIn(const LFile& file) : fFile(file) {}

// Playing stops first, then the record leaves the shared list, so that drawing cannot meet a
// pointer to a freed record.
TSingleMovieCacheStandIn::~TSingleMovieCacheStandIn() {
  KillMovie(fScene, true);
  RemoveMovie(this);
}

// fLoaded is cleared at the start and set only once the new sound or picture is in its member, so
// each early return leaves the record unloaded.
void TSingleMovieCacheStandIn::ReadMovieData() {
  fKind = KindOfFile(fFile);
  fLoaded = false;
  const std::string path = PathOf(fFile);
  switch (fKind) {
    case kStillImage: {
      if (!PictureReadsWhole(path)) return;
      auto picture = std::make_unique<TUITexture>();
      if (!picture->LoadFile(path)) return;
      fPicture = std::move(picture);
      fLoaded = true;
      return;
    }
    case kAudioOnly: {
      auto sound = std::make_unique<AudioPlayer>();
      if (!sound->Load(path)) return;
      // A volume set before loading was only kept in fVolume; the new player gets it here.
      sound->SetVolume(float(fVolume));
      fSound = std::move(sound);
      fLoaded = true;
      return;
    }
    default:
      return;  // videos wait for a decoder
  }
}

bool TSingleMovieCacheStandIn::GetMovieDescriptionFromFile(std::string& description) const {
  description.clear();
  return false;
}

void TSingleMovieCacheStandIn::GetMovieDurationStringFromFile(LStr255& text) const {
  text.Assign("");
  if (fSound == nullptr) return;
  // Rounding to whole seconds before splitting keeps the seconds below 60: 59.6 becomes 60 and
  // gives "1:00", and 125.4 gives "2:05".
  const long seconds = std::lround(fSound->GetDurationSeconds());
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%ld:%02ld", seconds / 60, seconds % 60);
  text.Assign(buffer);
}

void TSingleMovieCacheStandIn::SetVolume(double volume) {
  fVolume = volume;
  if (fSound != nullptr) fSound->SetVolume(float(volume));
}

void TSingleMovieCacheStandIn::SetOpacity(double opacity) {
  fOpacity = opacity;
  Redraw();
}

void TSingleMovieCacheStandIn::SetProjectionMode(SInt32 mode) {
  fProjectionMode = mode;
  Redraw();
}

// Does nothing for a record that is not loaded. The picture is marked as shown before Redraw,
// which refreshes only when that mark is set.
void TSingleMovieCacheStandIn::PlayMovie(TScene* scene, bool, bool) {
  if (!fLoaded) return;
  fScene = scene;
  if (fSound != nullptr) fSound->Play(false);
  if (fPicture != nullptr) fPictureShown = true;
  Redraw();
}

// Only sound can pause; a picture stays on view and still counts as playing.
void TSingleMovieCacheStandIn::PauseMovie(TScene*, bool) {
  if (fSound != nullptr) fSound->Pause();
}

void TSingleMovieCacheStandIn::KillMovie(TScene*, bool) {
  if (fSound != nullptr) {
    fSound->Pause();
    fSound->Rewind();
  }
  // The old state is kept because Redraw would do nothing once the mark is cleared, yet the scenes
  // must be drawn again to remove the picture.
  const bool wasShown = fPictureShown;
  fPictureShown = false;
  fScene = nullptr;
  if (wasShown) TScene::RefreshAllScenes(false);
}

// Unlike KillMovie, this keeps the scene, and a shown picture stays where it is.
void TSingleMovieCacheStandIn::StopRewindMovie(TScene*, bool) {
  if (fSound == nullptr) return;
  fSound->Pause();
  fSound->Rewind();
}

bool TSingleMovieCacheStandIn::IsMoviePlaying() const {
  if (fSound != nullptr) return fSound->IsPlaying();
  return fPictureShown;
}

void TSingleMovieCacheStandIn::Redraw() const {
  if (fPictureShown) TScene::RefreshAllScenes(false);
}

// Adding a record twice keeps one entry, so its picture is not drawn twice. The drawing hook is
// set here, so no picture is drawn through it before a first record is added.
void TSingleMovieCacheStandIn::AddMovie(TSingleMovieCacheStandIn* movie) {
  if (movie == nullptr) return;
  if (std::find(Movies().begin(), Movies().end(), movie) == Movies().end()) Movies().push_back(movie);
  TScene::sPlayingMediaDrawer = &DrawPlayingPictures;
}

// A record that is not in the list changes nothing, so the destructor can call this after an
// earlier removal.
void TSingleMovieCacheStandIn::RemoveMovie(TSingleMovieCacheStandIn* movie) {
  auto& movies = Movies();
  movies.erase(std::remove(movies.begin(), movies.end(), movie), movies.end());
}

const std::vector<TSingleMovieCacheStandIn*>& TSingleMovieCacheStandIn::GetMovies() { return Movies(); }

// KillMovie clears fScene, so no listed record keeps a pointer to the scene that goes.
void TSingleMovieCacheStandIn::ForgetScene(TScene* scene) {
  for (TSingleMovieCacheStandIn* movie : Movies())
    if (movie->fScene == scene) movie->KillMovie(scene, true);
}

// A side of zero or less gives an empty place and the whole picture as part, and avoids dividing
// by zero.
void TSingleMovieCacheStandIn::PlacePicture(SInt32 mode, double pictureWidth, double pictureHeight, double viewWidth,
                                            double viewHeight, double place[4], double part[4]) {
  part[0] = 0.0, part[1] = 0.0, part[2] = 1.0, part[3] = 1.0;
  place[0] = place[1] = place[2] = place[3] = 0.0;
  if (pictureWidth <= 0 || pictureHeight <= 0 || viewWidth <= 0 || viewHeight <= 0) return;
  const double pictureShape = pictureWidth / pictureHeight, viewShape = viewWidth / viewHeight;
  if (mode == kFillSky) {
    // The whole view, the picture's middle part that has the view's shape.
    place[2] = viewHeight, place[3] = viewWidth;
    // The wider picture loses its sides: 1600 by 800 in a square view has shapes 2 and 1, so shown
    // is 0.5 and the part runs from 0.25 to 0.75 across.
    if (pictureShape > viewShape) {
      const double shown = viewShape / pictureShape;
      part[1] = (1.0 - shown) / 2.0, part[3] = part[1] + shown;
    } else {
      const double shown = pictureShape / viewShape;
      part[0] = (1.0 - shown) / 2.0, part[2] = part[0] + shown;
    }
    return;
  }
  // Fitted whole in the middle (the dome's placement needs the dome's projection).
  double width = viewWidth, height = viewWidth / pictureShape;
  // A 400 by 300 picture in a 1000 by 600 view would be 750 high at full width, so it becomes 800
  // by 600 with 100 free on the left and right.
  if (height > viewHeight) height = viewHeight, width = viewHeight * pictureShape;
  place[0] = (viewHeight - height) / 2.0, place[1] = (viewWidth - width) / 2.0;
  place[2] = place[0] + height, place[3] = place[1] + width;
}

void TSingleMovieCacheStandIn::DrawPlayingPictures(TScene* scene) {
  if (scene == nullptr) return;
  for (TSingleMovieCacheStandIn* movie : Movies()) {
    if (movie->fScene != scene || !movie->fPictureShown || movie->fPicture == nullptr) continue;
    QDRect extent;
    scene->GetQDExtent(extent);
    const double viewWidth = extent.right - extent.left, viewHeight = extent.bottom - extent.top;
    const TUITexture& picture = *movie->fPicture;
    double place[4], part[4];
    PlacePicture(movie->fProjectionMode, picture.GetWidth(), picture.GetHeight(), viewWidth, viewHeight, place, part);
    // The place is relative to the view, so the extent's top and left are added to reach the
    // scene's pixels.
    const FRect destination(float(extent.top + place[0]), float(extent.left + place[1]), float(extent.top + place[2]),
                            float(extent.left + place[3]));
    // Fractions become picture pixels: 0.25 to 0.75 of a picture 1600 wide is columns 400 to 1200.
    const FRect source(float(part[0] * picture.GetHeight()), float(part[1] * picture.GetWidth()),
                       float(part[2] * picture.GetHeight()), float(part[3] * picture.GetWidth()));
    picture.DrawScaled(destination, source, movie->fOpacity);
  }
}
