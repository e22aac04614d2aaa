#include "foundation/system/TOstrelOS.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "platform/EventLoop.h"

constinit TMacOS gOS;

// ---------------------------------------------------------------------------------------
// Window-less answers, until the interface installs its own.

TOstrelOSHooks::~TOstrelOSHooks() = default;
void TOstrelOSHooks::GlobalToPortLocal(LPane*, Point&) {}
void* TOstrelOSHooks::NoteFocusView() { return nullptr; }
void TOstrelOSHooks::UpdateFocusView(void*) {}
void TOstrelOSHooks::ShowHelpTag(const LStr255&, const Rect&) {}
void TOstrelOSHooks::HideHelpTag() {}
SInt32 TOstrelOSHooks::GetPixRowBytes(PixMap**) { return 0; }

// ---------------------------------------------------------------------------------------

TOstrelOS::~TOstrelOS() = default;

bool TOstrelOS::SupportsAlphaUIDrawing() { return true; }

void* TOstrelOS::malloc(unsigned long size) { return std::malloc(size == 0 ? 1 : size); }

// ---------------------------------------------------------------------------------------

namespace {

// The alert sound's output; opened on the first beep and kept, 0 when there is none.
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
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(sBeepDevice, 0);
  return true;
}

}  // namespace

TMacOS::~TMacOS() {
  if (sBeepDevice != 0 && SDL_WasInit(SDL_INIT_AUDIO)) SDL_CloseAudioDevice(sBeepDevice);
  sBeepDevice = 0;
}

OSStatus TMacOS::TrackMouseLocation(LPane* pane, Point* where, unsigned short* result) {
  void* focus = fHooks != nullptr ? fHooks->NoteFocusView() : nullptr;

  Point global;
  UInt16 what = 0;
  fTracking = 1;
  const OSStatus status = ::TrackMouseLocation(&global, &what);
  fTracking = 0;

  // A release that happened while the program was busy ends the drag now.
  if (what == kMouseTrackingMouseDragged && !StillDown()) what = kMouseTrackingMouseUp;

  if (fHooks != nullptr) fHooks->GlobalToPortLocal(pane, global);
  if (where != nullptr) *where = global;
  if (result != nullptr) *result = what;
  if (fHooks != nullptr && focus != nullptr) fHooks->UpdateFocusView(focus);
  return status;
}

bool TMacOS::StillDown() { return MouseButtonStillDown(); }

SInt32 TMacOS::GetPixRowBytes(PixMap** pixMap) {
  return fHooks != nullptr ? fHooks->GetPixRowBytes(pixMap) : 0;
}

void TMacOS::QuitApplicationEventLoop() { ::QuitApplicationEventLoop(); }

void TMacOS::ShowTooltip(const LStr255& text, const Rect& area) {
  if (fHooks != nullptr) fHooks->ShowHelpTag(text, area);
}

void TMacOS::HideTooltip() {
  if (fHooks != nullptr) fHooks->HideHelpTag();
}

void TMacOS::SysBeep() {
  SDL_AudioSpec have{};
  if (!OpenBeepDevice(have)) return;
  if (have.format != AUDIO_S16SYS || have.channels < 1 || have.freq <= 0) return;

  // 0.15 s of 880 Hz, faded in and out over 10 ms so that it does not click.
  const int rate = have.freq;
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
