/*
 * Plays one audio file for a scene through an AudioPlayer that it owns. PlayablePath filters by
 * media type for both the check and the load, then the player decides whether it can decode the
 * file.
 */
#include "layers/background/TSceneMedia.h"

#include "platform/AudioPlayer.h"

TSceneMedia::TSceneMedia(TScene* scene) : fScene(scene), fPlayer(std::make_unique<AudioPlayer>()) {}

TSceneMedia::~TSceneMedia() = default;

namespace {

// The file's path when the type is one that plays here.
const std::string* PlayablePath(LFile& file, TSceneMedia::MediaType type) {
  // This points at a string the LFile gives out, so LoadMediaFromFile keeps a copy in fPath.
  const std::string* path = file.GetPathPtr();
  if (path == nullptr || path->empty()) return nullptr;
  if (type == TSceneMedia::kMovie) return nullptr;  // no movie playback here
  if (type == TSceneMedia::kByExtension) {
    std::string extension;
    // Only kByExtension looks at the extension; a file of an explicit audio type goes straight to
    // the decoder.
    if (!file.GetFileExtension(extension) || !TSingleMovieCache::GetIsCompatibleAudioType(extension)) return nullptr;
  }
  return path;
}

}  // namespace

bool TSceneMedia::CanLoadMediaFromFile(LFile& file, MediaType type) {
  const std::string* path = PlayablePath(file, type);
  return path != nullptr && AudioPlayer::CanDecode(*path);
}

bool TSceneMedia::LoadMediaFromFile(LFile& file, MediaType type) {
  // Clearing first means a failed load leaves nothing loaded, not the previous sound.
  ClearMedia();
  const std::string* path = PlayablePath(file, type);
  if (path == nullptr || !fPlayer->Load(*path)) return false;
  fPath = *path;
  return true;
}

bool TSceneMedia::IsMediaLoaded() const { return fPlayer->IsLoaded(); }

void TSceneMedia::PlayMedia(unsigned char loop) { fPlayer->Play(loop != 0); }

void TSceneMedia::PauseMedia() { fPlayer->Pause(); }

bool TSceneMedia::IsMediaPlaying() const { return fPlayer->IsPlaying(); }

void TSceneMedia::ClearMedia() {
  fPlayer->Clear();
  fPath.clear();
}

bool TSingleMovieCache::GetIsCompatibleAudioType(const std::string& extension) {
  if (extension.empty()) return false;
  // The player is asked with a leading dot: "wav" becomes ".wav", while ".wav" passes unchanged.
  return AudioPlayer::IsPlayableExtension(extension[0] == '.' ? extension : "." + extension);
}
