/*
 * Plays sound through SDL in two ways. AudioPlayer keeps a whole converted sound in memory, and
 * SDL's audio thread pulls it through Callback into Fill; AudioStreamOutput has no callback and
 * pushes its caller's samples into SDL's queue. The player's position, loop, playing and volume
 * fields are shared with that thread, so they change under the device lock while a sound can be
 * playing. Load and Clear set them without it, because the device is then still paused or already
 * closed.
 */
#include "platform/AudioPlayer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstring>

AudioPlayer::AudioPlayer() = default;

AudioPlayer::~AudioPlayer() { Clear(); }

bool AudioPlayer::IsPlayableExtension(const std::string& extensionWithDot) {
  std::string lower = extensionWithDot;
  // The lambda takes unsigned char because std::tolower is undefined for the negative values a
  // plain char may hold.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == ".wav";
}

bool AudioPlayer::CanDecode(const std::string& utf8Path) {
  SDL_AudioSpec format{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(utf8Path.c_str(), &format, &buffer, &length) == nullptr) return false;
  SDL_FreeWAV(buffer);
  // A file that parses but has no sample data is refused, as Load refuses an empty sound.
  return length > 0;
}

bool AudioPlayer::Load(const std::string& utf8Path) {
  Clear();
  if (!fSubsystemUp) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    fSubsystemUp = true;
  }
  SDL_AudioSpec fileFormat{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(utf8Path.c_str(), &fileFormat, &buffer, &length) == nullptr) return false;

  SDL_AudioSpec want = fileFormat;
  want.samples = 1024;  // about 23 ms at 44.1 kHz: pausing and closing answer quickly
  want.callback = &AudioPlayer::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // The device may answer with another format, rate or channel count than the file's; have tells
  // what it chose, and the conversion below aims at that.
  fDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_ANY_CHANGE);
  if (fDevice == 0) {
    SDL_FreeWAV(buffer);
    return false;
  }
  // The sound in the output's own format, so that the callback only copies.
  SDL_AudioCVT cvt;
  const int built = SDL_BuildAudioCVT(&cvt, fileFormat.format, fileFormat.channels, fileFormat.freq, have.format,
                                      have.channels, have.freq);
  if (built < 0) {
    SDL_FreeWAV(buffer);
    SDL_CloseAudioDevice(fDevice);
    fDevice = 0;
    return false;
  }
  // SDL converts in place, so the buffer needs room for the largest intermediate size: 1000 bytes
  // with a len_mult of 4 take 4000. Afterwards len_cvt tells how many bytes are the result.
  std::vector<std::uint8_t> converted(static_cast<std::size_t>(length) * std::max(cvt.len_mult, 1));
  std::memcpy(converted.data(), buffer, length);
  SDL_FreeWAV(buffer);
  if (built > 0) {
    cvt.len = static_cast<int>(length);
    cvt.buf = converted.data();
    if (SDL_ConvertAudio(&cvt) != 0) {
      SDL_CloseAudioDevice(fDevice);
      fDevice = 0;
      return false;
    }
    converted.resize(static_cast<std::size_t>(cvt.len_cvt));
  } else {
    converted.resize(length);
  }
  // An empty sound must not load: with looping on, Fill would copy 0 bytes on each pass and never
  // leave its loop.
  if (converted.empty()) {
    SDL_CloseAudioDevice(fDevice);
    fDevice = 0;
    return false;
  }
  fSamples = std::move(converted);
  fSilence = have.silence;
  fFormat = have.format;
  // For example 44100 Hz, 2 channels and 16 bits give 44100 * 2 * 2 = 176400.
  fBytesPerSecond = std::uint32_t(have.freq) * have.channels * (SDL_AUDIO_BITSIZE(have.format) / 8);
  fMixBuffer.assign(static_cast<std::size_t>(have.size > 0 ? have.size : 4096), 0);
  fPosition = 0;
  fPlayed = 0;
  fLoaded = true;
  return true;
}

void AudioPlayer::Play(bool loop) {
  if (!fLoaded) return;
  SDL_LockAudioDevice(fDevice);
  fLoop = loop;
  // A sound that has run out starts again; a paused one goes on from where it stood.
  if (fPosition >= fSamples.size()) fPosition = 0;
  fPlaying = true;
  SDL_UnlockAudioDevice(fDevice);
  SDL_PauseAudioDevice(fDevice, 0);
}

void AudioPlayer::Pause() {
  if (!fLoaded) return;
  SDL_PauseAudioDevice(fDevice, 1);
  SDL_LockAudioDevice(fDevice);
  fPlaying = false;
  SDL_UnlockAudioDevice(fDevice);
}

bool AudioPlayer::IsPlaying() const {
  if (!fLoaded) return false;
  // Fill clears fPlaying itself when a sound that does not loop runs out, so this can turn false
  // without a call to Pause.
  SDL_LockAudioDevice(fDevice);
  const bool playing = fPlaying;
  SDL_UnlockAudioDevice(fDevice);
  return playing;
}

std::uint64_t AudioPlayer::GetBytesPlayed() const {
  if (!fLoaded) return fPlayed;
  SDL_LockAudioDevice(fDevice);
  const std::uint64_t played = fPlayed;
  SDL_UnlockAudioDevice(fDevice);
  return played;
}

void AudioPlayer::Clear() {
  // The device is closed first: once that returns the callback no longer runs, and the samples can
  // be dropped without a lock.
  if (fDevice != 0) SDL_CloseAudioDevice(fDevice);
  fDevice = 0;
  fSamples.clear();
  fPosition = 0;
  fPlayed = 0;
  fBytesPerSecond = 0;
  fLoaded = false;
  fPlaying = false;
  // SDL counts the subsystem's starts, so a player gives back just its own. The SDL_WasInit test
  // covers a program that shut SDL down before the player was destroyed.
  if (fSubsystemUp && SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  fSubsystemUp = false;
}

void AudioPlayer::Callback(void* user, std::uint8_t* stream, int length) {
  static_cast<AudioPlayer*>(user)->Fill(stream, length);
}

void AudioPlayer::Fill(std::uint8_t* stream, int length) {
  std::size_t wanted = static_cast<std::size_t>(length);
  while (wanted > 0 && fPlaying) {
    // The end is noticed only when more bytes are wanted, so a sound that ends exactly with a
    // buffer counts as playing until the next callback.
    if (fPosition >= fSamples.size()) {
      if (!fLoop) {
        fPlaying = false;
        break;
      }
      fPosition = 0;
    }
    // One callback can take several passes: with 1000 bytes wanted and 300 left, a looping sound
    // copies 300, wraps, and takes the other 700 from its start.
    std::size_t n = std::min(wanted, fSamples.size() - fPosition);
    if (fVolume >= 1.0f || fMixBuffer.empty()) {
      std::memcpy(stream, fSamples.data() + fPosition, n);
    } else {
      // Scaled by mixing into silence (SDL's mixer takes volumes of 0 to 128).
      n = std::min(n, fMixBuffer.size());
      // SDL_MixAudioFormat adds to what the stream holds, hence the silence first. A volume of 0.5
      // becomes 64 of 128.
      std::memset(stream, fSilence, n);
      SDL_MixAudioFormat(stream, fSamples.data() + fPosition, fFormat, Uint32(n),
                         int(std::lround(std::clamp(fVolume, 0.0f, 1.0f) * SDL_MIX_MAXVOLUME)));
    }
    stream += n;
    wanted -= n;
    fPosition += n;
    // Counts sound bytes only, not the silence below, and runs on across loops and Rewind.
    fPlayed += n;
  }
  // SDL expects the whole buffer to be written, so whatever the sound does not fill becomes
  // silence.
  if (wanted > 0) std::memset(stream, fSilence, wanted);
}

void AudioPlayer::SetVolume(float volume) {
  volume = std::clamp(volume, 0.0f, 1.0f);
  // The volume may be set before a sound is loaded, when there is no device to lock.
  if (fDevice != 0) SDL_LockAudioDevice(fDevice);
  fVolume = volume;
  if (fDevice != 0) SDL_UnlockAudioDevice(fDevice);
}

double AudioPlayer::GetDurationSeconds() const {
  return fBytesPerSecond > 0 ? double(fSamples.size()) / double(fBytesPerSecond) : 0.0;
}

void AudioPlayer::Rewind() {
  if (fDevice != 0) SDL_LockAudioDevice(fDevice);
  // fPlaying is left alone, so a stopped sound stays stopped until Play.
  fPosition = 0;
  if (fDevice != 0) SDL_UnlockAudioDevice(fDevice);
}

AudioStreamOutput::~AudioStreamOutput() { Close(); }

bool AudioStreamOutput::Open(int sampleRate, int channels) {
  Close();
  if (sampleRate <= 0 || channels <= 0) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // Noted at once, so that Close gives the subsystem back if opening the device fails.
  fSubsystemUp = true;
  SDL_AudioSpec want{};
  want.freq = sampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = static_cast<Uint8>(std::min(channels, 2));
  want.samples = 1024;
  want.callback = nullptr;  // queued
  SDL_AudioSpec have{};
  // Rate and channels may differ from the request, but not the sample format, since Queue hands
  // over 16-bit samples as they are.
  fDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (fDevice == 0 || have.format != AUDIO_S16SYS || have.channels < 1) {
    Close();
    return false;
  }
  fRate = have.freq;
  fChannels = have.channels;
  return true;
}

void AudioStreamOutput::Queue(const std::int16_t* samples, std::size_t frames) {
  if (fDevice == 0 || samples == nullptr || frames == 0) return;
  const std::size_t count = frames * static_cast<std::size_t>(fChannels);
  if (fVolume >= 0.999f && fVolume <= 1.001f) {
    SDL_QueueAudio(fDevice, samples, static_cast<Uint32>(count * sizeof(std::int16_t)));
    return;
  }
  fScaled.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const float v = static_cast<float>(samples[i]) * fVolume;
    // Volume has no upper limit here, so loud samples are held at the 16-bit range before the
    // cast: 30000 at 1.5 is 45000 and becomes 32767.
    fScaled[i] = static_cast<std::int16_t>(std::clamp(v, -32768.0f, 32767.0f));
  }
  SDL_QueueAudio(fDevice, fScaled.data(), static_cast<Uint32>(count * sizeof(std::int16_t)));
}

double AudioStreamOutput::GetQueuedSeconds() const {
  if (fDevice == 0 || fRate <= 0) return 0;
  const double bytes = SDL_GetQueuedAudioSize(fDevice);
  // At 44100 Hz stereo, 88200 queued bytes are 88200 / 176400 = 0.5 seconds.
  return bytes / (double(fRate) * fChannels * sizeof(std::int16_t));
}

void AudioStreamOutput::SetPaused(bool paused) {
  if (fDevice != 0) SDL_PauseAudioDevice(fDevice, paused ? 1 : 0);
}

void AudioStreamOutput::Clear() {
  if (fDevice != 0) SDL_ClearQueuedAudio(fDevice);
}

// Works on a half-opened or closed output too, which Open relies on; the volume is kept for the
// next Open.
void AudioStreamOutput::Close() {
  if (fDevice != 0) SDL_CloseAudioDevice(fDevice);
  fDevice = 0;
  fRate = 0;
  fChannels = 0;
  if (fSubsystemUp && SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  fSubsystemUp = false;
}
