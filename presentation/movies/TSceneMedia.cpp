/*
 * Shows a picture, movie or sound for a scene in a media window, and can refresh it from a media
 * server. LoadMediaFromFile drops the old medium, settles the kind and binds a new window;
 * LoadMediaFromInternet reads a description, downloads the medium it names and ends in the same
 * method. SpendTime, run while idling, gives the movie time and starts a fetch when the interval
 * has passed. fStatus, fFile, fMediaType and fMediaWindow describe the current medium, and
 * DrawMediaOffscreen draws a picture itself when there is no window.
 */
#include "presentation/movies/TSceneMedia.h"

#include <algorithm>
#include <cctype>

#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LDataStream.h"
#include "foundation/geometry/FRect.h"
#include "foundation/valuelists/TValueList.h"
#include "foundation/valuelists/TValuePairComparator.h"
#include "internet/UNetscape.h"
#include "layers/background/TInfoLH.h"
#include "layers/background/TInfoLayer.h"
#include "layers/background/TInfoOptions.h"
#include "platform/MoviePlayer.h"
#include "presentation/movies/TMediaMovieController.h"
#include "presentation/movies/TMediaWindow.h"
#include "render/LCommander.h"
#include "render/TUITexture.h"
#include "scene/TScene.h"
#include "time/UTimeUtilities.h"

namespace {

// The media server's description: its address, its keys and the local file names
// (string list 10119); the folder that keeps the downloads (item 7 of list 5001).
constexpr SInt16 kServerStrings = 10119;
constexpr SInt16 kDescriptionAddress = 1;
constexpr SInt16 kIntervalKey = 2;
constexpr SInt16 kAddressKey = 3;
constexpr SInt16 kMovieFileName = 5;
constexpr SInt16 kPictureFileName = 6;
constexpr SInt16 kKindKey = 7;
constexpr SInt16 kMediaFolderStrings = 5001;
constexpr SInt16 kDownloadsFolderItem = 7;

std::string MediaPathOf(const LFile& file) {
  std::string path;
  file.GetFileSystemPath(path);
  return path;
}

std::string MediaText(const LStr255& text) { return std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length()); }

TSceneMediaPlayer* MakeSceneMedia(TScene* scene) { return new TSceneMedia(scene); }

}  // namespace

TSceneMedia::TSceneMedia(TScene* scene) : fScene(scene), fTexture(std::make_unique<TUITexture>()) {
  SetSuspendable(false);
  StartIdling();
}

TSceneMedia::~TSceneMedia() {
  // Idling stops first, so SpendTime can't run on a medium being taken down.
  StopIdling();
  DropMedium();
}

void TSceneMedia::Install() { TSceneMediaPlayer::SetMaker(&MakeSceneMedia); }

TSceneMedia* TSceneMedia::ForScene(TScene* scene) {
  return scene != nullptr ? dynamic_cast<TSceneMedia*>(scene->GetSceneMedia()) : nullptr;
}

MoviePlayer* TSceneMedia::GetMovie() const { return fMediaWindow != nullptr ? fMediaWindow->GetMovie() : nullptr; }

void TSceneMedia::DropMedium() {
  fStatus = kNoMedium;
  if (fTexture) fTexture->UnLoad();
  fFile.ClearPath();
  // The member is cleared before the delete, so a MediaWindowGoes call made while the window goes
  // down finds nothing to clear, and GetMovie can't reach the dying window.
  TMediaWindow* window = fMediaWindow;
  fMediaWindow = nullptr;
  delete window;
}

void TSceneMedia::ClearMedia() { DropMedium(); }

// A window that has already been replaced doesn't match, so its going leaves the current one
// alone.
void TSceneMedia::MediaWindowGoes(TMediaWindow* window) {
  if (fMediaWindow == window) fMediaWindow = nullptr;
}

TMediaWindow* TSceneMedia::MakeWindow() {
  LWindow* window = LWindow::CreateLWindow(kMediaWindowLayout, LCommander::sTopCommander);
  auto* media = dynamic_cast<TMediaWindow*>(window);
  // A layout that makes another window class is deleted here, so callers get either a media window
  // or null.
  if (media == nullptr) delete window;
  return media;
}

bool TSceneMedia::LoadMediaFromFile(const LFile& file, MediaType kind) {
  if (file.IsPathEmpty()) return false;
  // This clears fFile, so the argument must not refer to that member.
  DropMedium();
  fFile = file;
  fStatus = 0;
  if (kind == kChooseByName) {
    kind = kMovie;
    // Only the first 255 bytes count. "/media/sky.png" becomes "/MEDIA/SKY.PNG", holds ".PNG" and
    // is a picture; a path with none of the listed texts is taken for a movie.
    std::string path = MediaPathOf(fFile).substr(0, 255);
    std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    for (const char* picture : {".PCT", ".JPG", ".PICT", ".GIF", ".PNG", ".TIFF"})
      if (path.find(picture) != std::string::npos) kind = kPicture;
  }
  fMediaType = kind;
  if (kind == kPicture) {
    if (!fFile.FileOrFolderExists()) {
      fStatus = kNoMedium;
      return false;
    }
    TMediaWindow* window = MakeWindow();
    if (window == nullptr) {
      // Nothing can show it: a failure, not a success that shows nothing.
      fStatus = kNoWindow;
      return false;
    }
    fMediaWindow = window;
    window->BindToMedia(this, kPicture, nullptr, fFile);
    return true;
  }
  if (kind == kMovie || kind == kSound) {
    auto movie = std::make_unique<MoviePlayer>();
    // Opened before a window is made, so a file that fails leaves its error in fStatus and no
    // window behind. The unique_ptr frees the player on both early returns.
    fStatus = movie->Open(MediaPathOf(fFile));
    if (fStatus != 0) return false;
    TMediaWindow* window = MakeWindow();
    if (window == nullptr) {
      fStatus = kNoWindow;
      return false;
    }
    fMediaWindow = window;
    window->BindToMedia(this, kind, std::move(movie), fFile);
    return true;
  }
  return fStatus == 0;
}

TMediaMovieController* TSceneMedia::GetMovieController() const {
  return fMediaWindow != nullptr ? fMediaWindow->GetMovieController() : nullptr;
}

void TSceneMedia::PlayMedia(bool loop) {
  if (TMediaMovieController* controller = GetMovieController()) {
    if (loop) controller->SetLooping(true);
    controller->SetRate(1.0);
  }
  // Set even without a controller, since DrawMediaOffscreen needs it to draw a picture.
  fPlaying = true;
}

void TSceneMedia::PauseMedia() {
  if (TMediaMovieController* controller = GetMovieController()) controller->SetRate(0.0);
}

void TSceneMedia::SpendTime(const EventRecord&) {
  if (fMediaWindow != nullptr) fMediaWindow->TaskMovie();
  if (!fRefreshFromInternet || TScene::GetActiveScene() == nullptr) return;
  const double now = UTimeUtilities::GetMicroSecondsSinceStartup();
  // Microseconds to minutes: with an interval of 20, a gap of 1,200,000,000 gives exactly 20 and
  // still waits. fLastFetch 0 means no fetch yet, which skips the wait.
  if (fLastFetch != 0 && (now - fLastFetch) / 60000000.0 <= fRefreshInterval) return;
  LoadMediaFromInternet();
  if (TMediaMovieController* controller = GetMovieController()) controller->SetRate(1.0);
  fPlaying = true;
  // A clock reading of 0 would look like no fetch yet.
  if (fLastFetch == 0) fLastFetch = 1;
}

bool TSceneMedia::ReadMediaDescription(const std::string& bytes, TMediaDescription& out) {
  if (bytes.empty() || bytes.size() > kMostDescriptionBytes) return false;
  std::string copy = bytes;
  LDataStream stream(copy.data(), SInt32(copy.size()));
  try {
    TValueList list(&stream, 0, &TFastValuePairComparator::sValuePairComparator, 1);
    TMediaDescription description;
    double interval = 20.0;
    if (list.GetDouble(kServerStrings, kIntervalKey, interval)) description.refreshMinutes = interval;
    LStr255 address;
    if (list.Get(kServerStrings, kAddressKey, address)) description.address = MediaText(address);
    SInt32 kind = 0;
    list.GetInt32(kServerStrings, kKindKey, kind);
    // Only the low byte is kept, so 256 reads as 0, and a missing key leaves 0 as well. The
    // caller's description is written only after the range check, so a refused one leaves it
    // unchanged.
    description.kind = UInt8(kind & 0xFF);
    if (description.kind < kPicture || description.kind > kSound) return false;
    out = description;
    return true;
  } catch (...) {
    return false;
  }
}

bool TSceneMedia::LoadMediaFromInternet() {
  // Stamped before any work, so a failed try also waits out the interval.
  fLastFetch = UTimeUtilities::GetMicroSecondsSinceStartup();
  if (gInternetConnection == nullptr) return false;
  std::string bytes;
  if (!gInternetConnection->URLVerySimpleDownLoadNoUI(MediaText(LStr255(kServerStrings, kDescriptionAddress)), nullptr,
                                                      &bytes))
    return false;
  TMediaDescription description;
  if (!ReadMediaDescription(bytes, description)) return false;
  const LStr255 name(kServerStrings, description.kind == kPicture ? kPictureFileName : kMovieFileName);
  LFile local;
  UOptions::CreateLFile(TFolderModel::kDataLocation, LStr255(kMediaFolderStrings, kDownloadsFolderItem), name, local, 1);
  // The old medium goes before its file can be overwritten; a failed download therefore leaves no
  // medium and keeps the previous interval.
  DropMedium();
  const std::string path = MediaPathOf(local);
  if (path.empty() || !gInternetConnection->URLVerySimpleDownLoadNoUI(description.address, &path, nullptr)) return false;
  fRefreshInterval = description.refreshMinutes;
  fMediaType = MediaType(description.kind);
  return LoadMediaFromFile(local, fMediaType);
}

// Only the size of the incoming box is used. It is moved to the bottom of the scene, on the right
// when the info layer sits in a left corner and on the left otherwise. In an extent with right
// 1024 and bottom 768, a 320 by 240 box placed right gets left 704 and top 528.
void TSceneMedia::FindMediaScreeningBoxLocationOnScene(QDRect& box) const {
  const SInt16 height = SInt16(box.bottom - box.top);
  const SInt16 width = SInt16(box.right - box.left);
  SInt16 corner = -1;
  if (fScene != nullptr && fScene->GetSituation() != nullptr)
    if (auto* info = dynamic_cast<TInfoLayer*>(fScene->GetSituation()->FindLayer(kInfoLayerID)))
      if (TInfoOptions* options = info->GetInfoOptions()) corner = options->fCorner;
  QDRect extent;
  if (fScene != nullptr) fScene->GetQDExtent(extent);
  box.bottom = extent.bottom;
  box.top = SInt16(box.bottom - height);
  if (corner == kInfoTopLeft || corner == kInfoBottomLeft) {
    box.right = extent.right;
    box.left = SInt16(box.right - width);
  } else {
    box.left = extent.left;
    box.right = SInt16(box.left + width);
  }
}

void TSceneMedia::DrawMediaOffscreen() {
  if (fMediaWindow != nullptr || !fPlaying || fStatus != 0 || fMediaType != kPicture) return;
  // The picture is loaded for this one draw and unloaded after it, so it isn't held between draws.
  if (!fTexture->LoadFile(MediaPathOf(fFile))) return;
  QDRect box(0, 0, SInt16(fTexture->GetHeight()), SInt16(fTexture->GetWidth()));
  FindMediaScreeningBoxLocationOnScene(box);
  const FRect rect(box);
  fTexture->DrawScaled(rect, FRect(0, 0, float(fTexture->GetHeight()), float(fTexture->GetWidth())), 1.0);
  fTexture->UnLoad();
}
