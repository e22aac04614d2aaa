#pragma once
// The player of a background layer's ambient sound: one sound file,
// loaded, played looping or once, paused and cleared. The sound plays on SDL's audio thread
// (AudioPlayer), so the player needs no time of the main loop.

#include <memory>
#include <string>

#include "foundation/files/LFile.h"

class AudioPlayer;
class TScene;

class TAmbientSoundMedia {
 public:
  // 0: by the file's extension; 2 and 3: opened as a movie or as a sound (the ambient sound
  // is loaded as 3). Only sounds play here.
  enum MediaType { kByExtension = 0, kMovie = 2, kAudio = 3 };

  explicit TAmbientSoundMedia(TScene* scene);
  ~TAmbientSoundMedia();

  // Clears what was loaded, then loads the file; false, with nothing loaded, when it is not a
  // sound the player decodes.
  bool LoadMediaFromFile(LFile& file, MediaType type);
  // Whether LoadMediaFromFile would load the file, without loading it.
  static bool CanLoadMediaFromFile(LFile& file, MediaType type);
  bool IsMediaLoaded() const;
  // True: loop.
  void PlayMedia(unsigned char loop);
  void PauseMedia();
  bool IsMediaPlaying() const;
  // Unloads the sound and forgets its path.
  void ClearMedia();
  const std::string& GetMediaPath() const { return fPath; }
  TScene* GetScene() const { return fScene; }
  AudioPlayer& GetPlayer() { return *fPlayer; }

 private:
  TScene* fScene;  // not owned
  std::unique_ptr<AudioPlayer> fPlayer;
  std::string fPath;
};

// The ambient sounds' rule for sound files.
class TAmbientSoundTypes {
 public:
  // The extension, with or without its dot, names a sound type the player accepts (".wav").
  static bool GetIsCompatibleAudioType(const std::string& extension);
};
