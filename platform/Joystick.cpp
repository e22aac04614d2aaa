#include "platform/Joystick.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

Joystick::~Joystick() {
  if (fJoystick != nullptr) SDL_JoystickClose(fJoystick);
}

bool Joystick::Open(double neutralPercent) {
  fNeutral = std::clamp(neutralPercent, 0.0, 99.0) / 100.0;
  if (fJoystick != nullptr) return true;
  if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0 && SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return false;
  if (SDL_NumJoysticks() < 1) return false;
  fJoystick = SDL_JoystickOpen(0);
  return fJoystick != nullptr;
}

double Joystick::GetAxisPosition(int axis) const {
  if (fJoystick == nullptr || axis < 1 || axis > SDL_JoystickNumAxes(fJoystick)) return 0.0;
  SDL_JoystickUpdate();
  const Sint16 raw = SDL_JoystickGetAxis(fJoystick, axis - 1);
  double position = raw < 0 ? raw / 32768.0 : raw / 32767.0;
  // SDL's second axis grows downwards; ours grows up.
  if (axis == 2) position = -position;
  if (std::fabs(position) <= fNeutral) return 0.0;
  return position;
}

int Joystick::GetAxisCount() const { return fJoystick != nullptr ? SDL_JoystickNumAxes(fJoystick) : 0; }

std::string Joystick::GetName() const {
  const char* name = fJoystick != nullptr ? SDL_JoystickName(fJoystick) : nullptr;
  return name != nullptr ? name : "";
}
