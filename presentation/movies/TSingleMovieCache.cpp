#include "presentation/movies/TSingleMovieCache.h"

#include <algorithm>

#include "document/UOptions.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "internet/UNetscape.h"
#include "internet/UWebAddresses.h"
#include "platform/MoviePlayer.h"
#include "platform/TextUtils.h"
#include "presentation/movies/TMoviesHost.h"
#include "presentation/movies/TSceneMedia.h"
#include "render/TOpenGLColour.h"
#include "scene/TScene.h"
#include "scene/TSceneDomeServices.h"
#include "time/UTimeFormatting.h"

namespace {

// Keys of slide commands (string list 10214) and of the document's command lists (10193).
constexpr SInt16 kSlideKeys = 10214;
constexpr SInt16 kSlideName = 1;
constexpr SInt16 kDrawStateKey = 2;
constexpr SInt16 kTransitionKey = 3;
constexpr SInt16 kAltitudeKey = 4;
constexpr SInt16 kAzimuthKey = 5;
constexpr SInt16 kRotationKey = 6;
constexpr SInt16 kSizeKey = 7;
constexpr SInt16 kColourKey = 8;
constexpr SInt16 kKillKey = 9;
constexpr SInt16 kPlayKey = 10;
constexpr SInt16 kPauseKey = 11;
constexpr SInt16 kStopKey = 12;
constexpr SInt16 kPlacementKey = 13;
constexpr SInt16 kVolumeKey = 26;
constexpr SInt16 kOnTheSkyText = 27;
constexpr SInt16 kCentredText = 28;
constexpr SInt16 kFullViewFlatText = 29;
constexpr SInt16 kCommandKeys = 10193;
constexpr SInt16 kMoviePreferencesKey = 8;
constexpr SInt16 kSlideCommandKey = 13;
constexpr SInt16 kSceneInfoTexts = 10194;
constexpr SInt16 kMoviePreferencesText = 1;
constexpr SInt16 kDurationTexts = 10211;
constexpr SInt16 kTooShortText = 4;
constexpr const char* kKillAllOtherSlidesString = "KillAllButThis";

std::string EntryPathOf(const LFile& file) {
  std::string path;
  file.GetFileSystemPath(path);
  return path;
}

// Opens the medium with the application the desktop gives it. A file that opening would run
// (a program, a launcher, a bundle) is not handed on: the user asked for a medium.
bool OpenWithItsApplication(const LFile& file) {
  if (gInternetConnection == nullptr) return false;
  const std::string path = EntryPathOf(file);
  if (path.empty() || UWebAddresses::Decide(UNetscape::FileURL(path)) == UWebAddresses::Decision::kRefuse) return false;
  return gInternetConnection->OpenFile(path);
}

TValueList* NewCommand() {
  auto* list = new TValueList(1, 2);
  list->SetBoolean(kCommandKeys, kSlideCommandKey, true, 1);
  return list;
}

void SetDouble(TValueList* list, SInt16 item, double value) { list->SetDouble(kSlideKeys, item, value, 1, 18, 1); }

}  // namespace

TSingleMovieCache::TSingleMovieCache(const LFile& file, unsigned char readNow) {
  if (!file.RepresentsFolder()) fFile = file;
  const TProduct* product = TProduct::GetProduct(true);
  if (product != nullptr && !product->HasSphericalScreen()) fProjectionMode = kCentred;
  if (readNow) ReadMovieData();
}

TSingleMovieCache::~TSingleMovieCache() {
  // Its slide leaves the sky (and, when live, the render machines) with it.
  if (TMoviesHost::Get().ApplicationExists() && TScene::GetActiveScene() != nullptr)
    KillMovie(TScene::GetActiveScene(), 1);
  fMovie.reset();
  fPoster.reset();
}

bool TSingleMovieCache::ReadMovieData() {
  if (fMovieDataRead) return fMovie != nullptr;
  if (fFile.IsPathEmpty() || !fFile.FileOrFolderExists()) return false;
  fMovieDataRead = true;
  auto movie = std::make_unique<MoviePlayer>();
  if (movie->Open(EntryPathOf(fFile)) != 0) return false;
  const MoviePlayer::Probe probe = movie->GetProbe();
  const bool picture = probe.isPictureFile;
  const bool opensAsMovie = probe.opensAsMovie;
  if (!picture && !opensAsMovie) return false;
  fDuration = movie->GetDuration();
  fTimeScale = movie->GetTimeScale();
  fHasSound = probe.hasSound;
  const bool visual = probe.hasVisual;
  if (picture && !fHasSound)
    fIsStill = true;
  else if (opensAsMovie && visual)
    fIsMovie = true;
  else if (fHasSound && opensAsMovie && !visual && !picture)
    fIsSoundOnly = true;
  else
    fIsMovie = true;
  fMovie = std::move(movie);
  std::string title;
  if (GetMovieAnnotation(kFullNameAnnotation, title)) {
    fName = title;
  } else {
    LStr255 pretty;
    fFile.GetPrettyFileName(pretty);
    fName.assign(reinterpret_cast<const char*>(pretty.ConstTextPtr()), pretty.Length());
  }
  return true;
}

MoviePlayer* TSingleMovieCache::GetMovie() {
  ReadMovieData();
  return fMovie.get();
}

bool TSingleMovieCache::IsMoviePlaying() const { return fMovie != nullptr && fMovie->GetRate() != 0; }

bool TSingleMovieCache::IsPlayingNow() const { return IsMoviePlaying(); }

const TMoviePoster* TSingleMovieCache::GetPoster() {
  if (fPoster != nullptr || fPosterTried) return fPoster.get();
  fPosterTried = true;
  if (!ReadMovieData()) return nullptr;
  std::vector<std::uint8_t> rgba;
  int width = 0, height = 0;
  if (!fMovie->GetPoster(rgba, width, height) || width <= 0 || height <= 0) return nullptr;
  auto poster = std::make_unique<TMoviePoster>();
  poster->width = width;
  poster->height = height;
  if (width > kPosterWidth) {
    poster->width = kPosterWidth;
    poster->height = int(std::int64_t(height) * kPosterWidth / width);
  }
  if (poster->height < 1) return nullptr;
  // Box-free sampling: each poster pixel takes the picture's pixel under its centre.
  poster->rgba.resize(std::size_t(poster->width) * poster->height * 4);
  for (int y = 0; y < poster->height; ++y) {
    const int sy = std::min(height - 1, int((y + 0.5) * height / poster->height));
    for (int x = 0; x < poster->width; ++x) {
      const int sx = std::min(width - 1, int((x + 0.5) * width / poster->width));
      std::copy_n(&rgba[(std::size_t(sy) * width + sx) * 4], 4, &poster->rgba[(std::size_t(y) * poster->width + x) * 4]);
    }
  }
  fPoster = std::move(poster);
  return fPoster.get();
}

bool TSingleMovieCache::GetMovieAnnotation(UInt32 type, std::string& text) {
  if (!ReadMovieData()) return false;
  std::string value;
  if (type == kFullNameAnnotation)
    value = fMovie->GetTitle();
  else if (type == kDescriptionAnnotation)
    value = fMovie->GetDescription();
  else
    return false;
  if (!value.empty()) text = UTF8ToMacRoman(value);
  return !text.empty();
}

bool TSingleMovieCache::GetMovieDurationStringFromFile(LStr255& text) const {
  text = LStr255(kDurationTexts, kTooShortText);
  if (fDuration < 1 || fTimeScale < 1) return true;
  const SInt32 seconds = fDuration / fTimeScale;
  if (seconds < 2) return false;
  UTimeFormatting::SecondsToStandardTimeString(static_cast<unsigned long>(seconds), text);
  return true;
}

bool TSingleMovieCache::GetIsCompatibleAudioType(const std::string& fileName) {
  return fileName.find(".mp3") != std::string::npos;
}

void TSingleMovieCache::GetFileNameWithRelativePath(LStr255& name) const {
  LFile dataFolder;
  UOptions::GetDataFolder(dataFolder);
  std::string folder = EntryPathOf(dataFolder);
  LFile::AddFolderSeparator(folder);
  const std::string path = EntryPathOf(fFile);
  // A medium among the user's favourites, which are kept with the preferences, is named from
  // the preferences folder: the slide player looks for a name there too.
  if (path.compare(0, folder.size(), folder) != 0) {
    LFile preferences;
    UOptions::GetOstrelPrefFolder(preferences);
    std::string userFolder = EntryPathOf(preferences);
    LFile::AddFolderSeparator(userFolder);
    if (userFolder.size() > 1 && path.compare(0, userFolder.size(), userFolder) == 0) folder = userFolder;
  }
  std::string relative = path.substr(std::min(folder.size(), path.size()));
  relative = UTF8ToMacRoman(relative);
  if (relative.size() > 255) relative.resize(255);
  name = LStr255(relative.data(), UInt8(relative.size()));
}

// ---------------------------------------------------------------- placement

void TSingleMovieCache::SetAzimuth(double degrees) {
  fAzimuth = std::clamp(degrees, 0.0, 360.0);
  SendPlacementChange();
}

void TSingleMovieCache::SetAltitude(double degrees) {
  fAltitude = std::clamp(degrees, 0.0, 90.0);
  SendPlacementChange();
}

void TSingleMovieCache::SetWidth(double degrees) {
  fWidth = std::clamp(degrees, 0.0, 90.0);
  SendPlacementChange();
}

void TSingleMovieCache::SetOpacity(double opacity) {
  fOpacity = opacity;
  SendPlacementChange();
}

void TSingleMovieCache::SetProjectionMode(ProjectionMode mode) {
  fProjectionMode = mode;
  SendPlacementChange();
}

void TSingleMovieCache::SendPlacementChange() {
  // A playing movie pauses and takes its new place here and, when live, on the render
  // machines; a paused one changes here only; a still picture changes on both.
  const bool playing = IsPlayingNow();
  ReadMovieData();
  SendMoviePrefsViaTCP(TScene::GetActiveScene(), (playing || fIsStill) ? 1 : 0, 1);
}

void TSingleMovieCache::SetVolume(double volume) {
  fVolume = std::clamp(volume, 0.0, 1.0);
  const bool playing = IsPlayingNow();
  SendMoviePrefsViaTCP(TScene::GetActiveScene(), playing ? 1 : 0, 0);
}

void TSingleMovieCache::WriteToValueList(TValueList* list) {
  if (list == nullptr) return;
  list->SetBoolean(kCommandKeys, kSlideCommandKey, true, 1);
  LStr255 name;
  GetFileNameWithRelativePath(name);
  list->Set(kSlideKeys, kSlideName, name, 1);
  SetDouble(list, kAltitudeKey, fAltitude);
  SetDouble(list, kAzimuthKey, fAzimuth);
  SetDouble(list, kRotationKey, fRotation);
  SetDouble(list, kTransitionKey, fTransitionTime);
  SetDouble(list, kSizeKey, fWidth);
  SetDouble(list, kVolumeKey, fVolume);
  TOpenGLColour colour(1.0f, 1.0f, 1.0f, float(fOpacity));
  colour.MultByFactor(float(fBrightness));
  colour.WriteToValueList(list, kSlideKeys, kColourKey);
  fDrawState = fOpacity == 1.0 ? 5 : 4;
  list->Set(kSlideKeys, kDrawStateKey, LStr255(long(fDrawState)), 1);
  const SInt16 placement = fProjectionMode == kCentred       ? kCentredText
                           : fProjectionMode == kFullViewFlat ? kFullViewFlatText
                                                              : kOnTheSkyText;
  list->Set(kSlideKeys, kPlacementKey, LStr255(kSlideKeys, placement), 1);
}

bool TSingleMovieCache::SendValueListViaTCP(TScene* scene, TValueList* list, unsigned char sendToNetwork) {
  if (scene == nullptr || list == nullptr) return false;
  bool handed = false;
  const TProduct* product = TProduct::GetProduct(true);
  if (product != nullptr && product->GetIsADomeProduct() && scene->AppearsToHaveConnectedToServer() &&
      sendToNetwork && product->TransmitLiveExecute()) {
    TSceneDomeServices::Get().SendCommands(scene, list);
    handed = true;
  }
  if (scene->OpenGLAvailable()) {
    scene->HandleSlideCommand(list);
    return true;
  }
  return handed;
}

bool TSingleMovieCache::PlayMovie(TScene* scene, unsigned char sendToNetwork, unsigned char stopOthers) {
  const UInt8 playerType = TMoviesHost::Get().GetMoviePlayerType();
  if (playerType == 1) {
    std::unique_ptr<TValueList> list(NewCommand());
    WriteToValueList(list.get());
    if (stopOthers) list->Set(kSlideKeys, kKillKey, LStr255(kKillAllOtherSlidesString), 1);
    list->SetBoolean(kSlideKeys, kPlayKey, true, 1);
    if (SendValueListViaTCP(scene, list.get(), sendToNetwork)) return true;
    return OpenWithItsApplication(fFile);
  }
  if (playerType == 2) {
    TSceneMedia* media = TSceneMedia::ForScene(scene);
    LFile file(fFile);
    if (media == nullptr || !media->LoadMediaFromFile(file, TSceneMedia::kChooseByName)) return false;
    media->PlayMedia(false);
    return true;
  }
  return OpenWithItsApplication(fFile);
}

bool TSingleMovieCache::PauseMovie(TScene* scene, unsigned char sendToNetwork) {
  if (TMoviesHost::Get().GetMoviePlayerType() != 1) return false;
  std::unique_ptr<TValueList> list(NewCommand());
  LStr255 name;
  GetFileNameWithRelativePath(name);
  list->Set(kSlideKeys, kSlideName, name, 1);
  list->SetBoolean(kSlideKeys, kPauseKey, true, 1);
  return SendValueListViaTCP(scene, list.get(), sendToNetwork);
}

bool TSingleMovieCache::StopRewindMovie(TScene* scene, unsigned char sendToNetwork) {
  if (TMoviesHost::Get().GetMoviePlayerType() != 1) return false;
  std::unique_ptr<TValueList> list(NewCommand());
  LStr255 name;
  GetFileNameWithRelativePath(name);
  list->Set(kSlideKeys, kSlideName, name, 1);
  list->SetBoolean(kSlideKeys, kStopKey, true, 1);
  return SendValueListViaTCP(scene, list.get(), sendToNetwork);
}

bool TSingleMovieCache::KillMovie(TScene* scene, unsigned char sendToNetwork) {
  if (TMoviesHost::Get().GetMoviePlayerType() != 1) return false;
  std::unique_ptr<TValueList> list(NewCommand());
  LStr255 key(kSlideKeys, kKillKey);
  key.Append(LStr255("_1"));
  LStr255 name;
  GetFileNameWithRelativePath(name);
  list->Set(key, name, 1);
  return SendValueListViaTCP(scene, list.get(), sendToNetwork);
}

void TSingleMovieCache::SendMoviePrefsViaTCP(TScene* scene, unsigned char sendToNetwork, unsigned char pauseFirst) {
  if (!TMoviesHost::Get().HasMoviePreferenceList()) return;
  std::unique_ptr<TValueList> list(NewCommand());
  list->Set(kCommandKeys, kMoviePreferencesKey, LStr255(kSceneInfoTexts, kMoviePreferencesText), 1);
  WriteToValueList(list.get());
  if (pauseFirst) PauseMovie(scene, 1);
  SendValueListViaTCP(scene, list.get(), sendToNetwork);
}
