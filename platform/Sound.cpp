/*
 * Computes a short sine tone as 16-bit samples and queues it on an SDL audio device held in a
 * static. A second static remembers that opening was tried, so a failure is not repeated.
 */
#include "platform/Sound.h"

#include <SDL.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// The alert sound's output; opened on the first alert and kept, 0 when there is none.
SDL_AudioDeviceID sBeepDevice = 0;
bool sBeepTried = false;

bool OpenBeepDevice(SDL_AudioSpec& have) {
  if (sBeepTried) return sBeepDevice != 0;
  sBeepTried = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  sBeepDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (sBeepDevice == 0) {
    // Balances the SDL_InitSubSystem above, since SDL counts these calls.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // SDL opens a device paused; without this the queued tone would not sound.
  SDL_PauseAudioDevice(sBeepDevice, 0);
  return true;
}

}  // namespace

void PlayAlertSound() {
  SDL_AudioSpec have{};
  if (!OpenBeepDevice(have)) return;
  if (have.format != AUDIO_S16SYS || have.channels < 1 || have.freq <= 0) return;

  const int rate = have.freq;
  // At 44100 Hz this is 6615 frames, and each fade takes 441.
  const int count = rate * 15 / 100;
  const int fade = rate / 100;
  std::vector<Sint16> samples(static_cast<std::size_t>(count) * have.channels);
  for (int i = 0; i < count; ++i) {
    double gain = 0.3;
    if (i < fade) gain *= double(i) / fade;
    if (count - i < fade) gain *= double(count - i) / fade;
    const double s = gain * std::sin(2.0 * std::numbers::pi * 880.0 * i / rate);
    for (int c = 0; c < have.channels; ++c) {
      samples[static_cast<std::size_t>(i) * have.channels + c] = static_cast<Sint16>(s * 32767.0);
    }
  }
  SDL_QueueAudio(sBeepDevice, samples.data(), static_cast<Uint32>(samples.size() * sizeof(Sint16)));
}

void CloseAlertSound() {
  // Once SDL's audio is down the device is gone with it, so only the number is cleared.
  if (sBeepDevice != 0 && SDL_WasInit(SDL_INIT_AUDIO)) SDL_CloseAudioDevice(sBeepDevice);
  sBeepDevice = 0;
}
