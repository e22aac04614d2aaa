/*
 * Decides whether a file can play and passes loading and playback to one AudioPlayer. Testing and
 * loading share PlayablePath, so both accept the same files before the decoder has its say.
 */
#include "layers/background/TAmbientSoundMedia.h"

#include "platform/AudioPlayer.h"

TAmbientSoundMedia::TAmbientSoundMedia(TScene* scene) : fScene(scene), fPlayer(std::make_unique<AudioPlayer>()) {}

TAmbientSoundMedia::~TAmbientSoundMedia() = default;

namespace {

// The file's path when the type is one that plays here.
const std::string* PlayablePath(LFile& file, TAmbientSoundMedia::MediaType type) {
  const std::string* path = file.GetPathPtr();
  if (path == nullptr || path->empty()) return nullptr;
  if (type == TAmbientSoundMedia::kMovie) return nullptr;  // no movie playback here
  // Just this type looks at the extension; kAudio leaves the decision to the decoder.
  if (type == TAmbientSoundMedia::kByExtension) {
    std::string extension;
    if (!file.GetFileExtension(extension) || !TAmbientSoundTypes::GetIsCompatibleAudioType(extension)) return nullptr;
  }
  return path;
}

}  // namespace

bool TAmbientSoundMedia::CanLoadMediaFromFile(LFile& file, MediaType type) {
  const std::string* path = PlayablePath(file, type);
  return path != nullptr && AudioPlayer::CanDecode(*path);
}

bool TAmbientSoundMedia::LoadMediaFromFile(LFile& file, MediaType type) {
  // The old sound goes first, so after a failed load nothing is loaded and fPath is empty.
  ClearMedia();
  const std::string* path = PlayablePath(file, type);
  if (path == nullptr || !fPlayer->Load(*path)) return false;
  // Recorded just after a successful load, so it names what the player holds.
  fPath = *path;
  return true;
}

bool TAmbientSoundMedia::IsMediaLoaded() const { return fPlayer->IsLoaded(); }

void TAmbientSoundMedia::PlayMedia(unsigned char loop) { fPlayer->Play(loop != 0); }

void TAmbientSoundMedia::PauseMedia() { fPlayer->Pause(); }

bool TAmbientSoundMedia::IsMediaPlaying() const { return fPlayer->IsPlaying(); }

void TAmbientSoundMedia::ClearMedia() {
  fPlayer->Clear();
  fPath.clear();
}

bool TAmbientSoundTypes::GetIsCompatibleAudioType(const std::string& extension) {
  if (extension.empty()) return false;
  // Accepts both spellings: "wav" is passed on as ".wav", and ".wav" unchanged.
  return AudioPlayer::IsPlayableExtension(extension[0] == '.' ? extension : "." + extension);
}
