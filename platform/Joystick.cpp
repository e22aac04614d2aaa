#include "platform/Joystick.h"

#include <SDL.h>

#include <algorithm>

namespace {

// SDL's axes run from -32768 to 32767; shifted to an unsigned travel of 0 .. 65535.
constexpr std::uint32_t kRawMin = 0, kRawMax = 65535, kRawShift = 32768;

}  // namespace

Joystick::AxisInfo Joystick::MakeAxisInfo(std::uint32_t min, std::uint32_t max, double neutralFraction) {
  AxisInfo axis;
  axis.min = min;
  axis.max = max;
  axis.centre = (min + max) / 2;
  axis.range = max - min;
  const auto halfNeutral = std::uint32_t(neutralFraction * double(axis.range) * 0.5);
  axis.lowerNeutral = axis.centre - halfNeutral;
  axis.upperNeutral = axis.centre + halfNeutral;
  return axis;
}

double Joystick::Position(const AxisInfo& axis, std::uint32_t value) {
  if (axis.range == 0) return 0.0;
  if (value >= axis.lowerNeutral && value <= axis.upperNeutral) return 0.0;
  return (double(value) - double(axis.centre)) / double(axis.range);
}

Joystick::~Joystick() { Close(); }

void Joystick::Close() {
  if (fJoystick != nullptr) SDL_JoystickClose(fJoystick);
  fJoystick = nullptr;
  fAxes.clear();
}

bool Joystick::Init(double neutralFraction) {
  Close();
  fNeutral = neutralFraction;
  if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0 && SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return false;
  // Only the first device the system lists.
  if (SDL_NumJoysticks() < 1) return false;
  fJoystick = SDL_JoystickOpen(0);
  if (fJoystick == nullptr) return false;
  const int count = std::min<int>(SDL_JoystickNumAxes(fJoystick), int(kMostAxes));
  for (int i = 0; i < count; ++i) fAxes[std::uint32_t(i + 1)] = MakeAxisInfo(kRawMin, kRawMax, fNeutral);
  if (fAxes.empty()) Close();
  return IsReady();
}

double Joystick::GetAxisPosition(std::uint32_t axis) const {
  const auto found = fAxes.find(axis);
  if (fJoystick == nullptr || found == fAxes.end()) return 0.0;
  SDL_JoystickUpdate();
  const Sint16 raw = SDL_JoystickGetAxis(fJoystick, int(axis) - 1);
  return Position(found->second, std::uint32_t(std::int32_t(raw) + std::int32_t(kRawShift)));
}

std::string Joystick::GetDetectedAxes() const {
  std::string axes;
  for (const auto& [number, info] : fAxes) axes += char('0' + number);
  return axes;
}

std::string Joystick::GetName() const {
  const char* name = fJoystick != nullptr ? SDL_JoystickName(fJoystick) : nullptr;
  return name != nullptr ? name : "";
}
