#pragma once
// A looping sound player over SDL's audio subsystem: one WAV file, converted once to the
// output's format, played from its start and wrapped round at its end while looping. Each
// player opens an output of its own while a sound is loaded. Without an audio output a
// file still loads (it is decoded), but nothing is heard.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class AudioPlayer {
 public:
  AudioPlayer();
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // Decodes the file (RIFF WAVE) and opens an output for it, paused; the sound loaded before
  // is cleared first. False, and nothing loaded, when the file cannot be decoded.
  bool Load(const std::string& utf8Path);
  bool IsLoaded() const { return fLoaded; }
  // From where it stands; looping wraps round at the end, else it stops there.
  void Play(bool loop);
  void Pause();
  bool IsPlaying() const;
  // Back to the start (playing goes on from there).
  void Rewind();
  // Loudness from 0 (silent) to 1 (as decoded, the default); kept across loads.
  void SetVolume(float volume);
  float GetVolume() const { return fVolume; }
  // The sound's length in seconds; 0 without one.
  double GetDurationSeconds() const;
  // Closes the output and forgets the sound.
  void Clear();

  // Bytes of the converted sound, and bytes handed to the output so far (for tests: the
  // output's callback runs on SDL's audio thread, also with the dummy driver).
  std::size_t GetSoundBytes() const { return fSamples.size(); }
  std::uint64_t GetBytesPlayed() const;

  // Whether the file decodes as a sound, without opening an output.
  static bool CanDecode(const std::string& utf8Path);
  // The extensions (".wav", any case) the player decodes.
  static bool IsPlayableExtension(const std::string& extensionWithDot);

 private:
  static void Callback(void* user, std::uint8_t* stream, int length);
  void Fill(std::uint8_t* stream, int length);

  std::vector<std::uint8_t> fSamples;
  std::size_t fPosition = 0;
  std::uint64_t fPlayed = 0;
  std::uint32_t fDevice = 0;
  std::uint8_t fSilence = 0;
  std::uint16_t fFormat = 0;      // the output's SDL_AudioFormat
  std::uint32_t fBytesPerSecond = 0;
  std::vector<std::uint8_t> fMixBuffer;
  float fVolume = 1.0f;           // read on the audio thread under the device's lock
  bool fLoaded = false;
  bool fLoop = false;
  bool fPlaying = false;
  bool fSubsystemUp = false;
};

// A streamed sound output over SDL's audio subsystem: the caller decodes ahead and queues
// signed 16-bit interleaved samples at the output's rate and channel count; the output plays
// them in order. Loudness applies to what is queued from then on. Without an audio output
// (no device, or the subsystem refuses) Open fails and the caller plays on in silence.
class AudioStreamOutput {
 public:
  AudioStreamOutput() = default;
  ~AudioStreamOutput();
  AudioStreamOutput(const AudioStreamOutput&) = delete;
  AudioStreamOutput& operator=(const AudioStreamOutput&) = delete;

  // Opens an output, paused, asking for the rate and channels; what it gave is read back.
  bool Open(int sampleRate, int channels);
  bool IsOpen() const { return fDevice != 0; }
  int GetSampleRate() const { return fRate; }
  int GetChannels() const { return fChannels; }
  // Appends interleaved frames (count frames of GetChannels() samples each).
  void Queue(const std::int16_t* samples, std::size_t frames);
  // Seconds of sound queued and not yet played.
  double GetQueuedSeconds() const;
  void SetPaused(bool paused);
  // Drops what is queued (a stop or a jump).
  void Clear();
  void SetVolume(float volume) { fVolume = volume < 0 ? 0 : volume; }
  float GetVolume() const { return fVolume; }
  void Close();

 private:
  std::uint32_t fDevice = 0;
  int fRate = 0;
  int fChannels = 0;
  float fVolume = 1.0f;
  bool fSubsystemUp = false;
  std::vector<std::int16_t> fScaled;
};
