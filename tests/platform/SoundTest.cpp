#include "platform/Sound.h"

#include <SDL.h>

#include <gtest/gtest.h>

namespace {

// SDL's dummy audio driver accepts the output and consumes what is queued, so the tone is
// made and queued as on a machine with sound; nothing may fail, before or after the close.
TEST(AlertSound, PlaysOnAnOutputAndIsSilentOnceClosed) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  EXPECT_NO_THROW(PlayAlertSound());
  EXPECT_NO_THROW(PlayAlertSound());
  EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  CloseAlertSound();
  EXPECT_NO_THROW(PlayAlertSound());
  CloseAlertSound();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
