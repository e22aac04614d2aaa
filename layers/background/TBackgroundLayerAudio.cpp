/*
 * Keeps the sound player in step with the sound switch and the front window; DrawLayer calls
 * CheckAmbientAudio each time it runs. fPlaying remembers the last request made to the player, so
 * play and pause are sent only on a change.
 */
#include "document/TOptionsList.h"
#include "layers/background/TAmbientAudioOptions.h"
#include "layers/background/TBackgroundLayer.h"
#include "layers/background/TBackgroundOptions.h"
#include "layers/background/TAmbientSoundMedia.h"
#include "location/TLocationServices.h"

namespace {

// Whether the front sky window shows this situation.
bool IsFrontSituation(TSituation* situation) {
  // With no active scene no situation is in front, so a playing sound is paused.
  TLocationScene* front = TLocationServices::Get().GetActiveScene();
  return situation != nullptr && front != nullptr && front->GetSituation() == situation;
}

bool HasPath(const LFile& file) { return file.GetPathPtr() != nullptr && !file.GetPathPtr()->empty(); }

}  // namespace

void TBackgroundLayer::AddOptionsToList(TOptionsList* list) {
  if (list == nullptr) return;
  TLayer::AddOptionsToList(list);
  fAmbientAudioOptions->AddToList(list);
}

// With nothing loaded and fPlaying false, the next CheckAmbientAudio loads whatever file is then
// chosen.
void TBackgroundLayer::ResetAmbientAudio() {
  fSceneMedia->ClearMedia();
  fPlaying = false;
}

void TBackgroundLayer::CheckAmbientAudio(TSituation* situation) {
  TAmbientAudioOptions* options = fAmbientAudioOptions.get();
  if (options == nullptr || !options->GetLayerOn()) {
    if (fSceneMedia->IsMediaLoaded()) fSceneMedia->ClearMedia();
    fPlaying = false;
    return;
  }
  if (!fSceneMedia->IsMediaLoaded()) {
    if (!HasPath(options->fSoundFile)) {
      // The list is fetched after the menu is built. If its first file does not exist, the path
      // stays empty and the load below decides.
      options->BuildAmbientAudioMenu();
      const std::vector<LFile>* list = options->GetSoundList();
      if (list != nullptr && !list->empty() && list->front().FileOrFolderExists()) options->fSoundFile = list->front();
    }
    LFile file(options->fSoundFile);
    if (!fSceneMedia->LoadMediaFromFile(file, TAmbientSoundMedia::kAudio)) {
      // A sound that cannot be played switches itself off rather than failing every frame.
      options->SetLayerOnImmediate(false);
      fPlaying = false;
      return;
    }
    // A freshly loaded sound is not playing yet; clearing the flag lets the test below start it in
    // this same call.
    fPlaying = false;
  }
  const bool front = IsFrontSituation(situation);
  if (!front && fPlaying) {
    fSceneMedia->PauseMedia();
    fPlaying = false;
  } else if (front && !fPlaying) {
    fSceneMedia->PlayMedia(true);
    fPlaying = true;
  }
}
