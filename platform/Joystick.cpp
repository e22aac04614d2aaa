#include "platform/Joystick.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#if defined(__linux__)
#include <fcntl.h>
#include <linux/input.h>
#include <linux/joystick.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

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

Joystick::AxisCodesReader Joystick::sReadAxisCodes = &Joystick::ReadInputAxisCodes;

std::vector<int> Joystick::ReadInputAxisCodes(_SDL_Joystick* device) {
  std::vector<int> codes;
#if defined(__linux__)
  const char* path = device != nullptr ? SDL_JoystickPath(device) : nullptr;
  if (path == nullptr) return codes;
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return codes;
  if (std::strncmp(path, "/dev/input/js", 13) == 0) {
    // The joystick interface lists its axes' codes in its own order, which SDL keeps.
    unsigned char count = 0;
    __u8 map[ABS_CNT] = {};
    if (ioctl(fd, JSIOCGAXES, &count) >= 0 && ioctl(fd, JSIOCGAXMAP, map) >= 0)
      for (unsigned i = 0; i < count && i < ABS_CNT; ++i) codes.push_back(map[i]);
  } else {
    // The event interface: SDL numbers the absolute axes in ascending code order and makes
    // the hat codes into hats.
    unsigned long bits[(ABS_CNT + 8 * sizeof(unsigned long) - 1) / (8 * sizeof(unsigned long))] = {};
    if (ioctl(fd, EVIOCGBIT(EV_ABS, sizeof bits), bits) >= 0) {
      for (int code = 0; code < ABS_MAX; ++code) {
        if (code >= ABS_HAT0X && code <= ABS_HAT3Y) continue;
        const unsigned long word = bits[code / (8 * sizeof(unsigned long))];
        if ((word >> (code % (8 * sizeof(unsigned long)))) & 1UL) codes.push_back(code);
      }
    }
  }
  close(fd);
#else
  (void)device;
#endif
  return codes;
}

Joystick::~Joystick() { Close(); }

void Joystick::Close() {
  if (fJoystick != nullptr) SDL_JoystickClose(fJoystick);
  fJoystick = nullptr;
  fAxes.clear();
  fDeviceAxis.clear();
}

bool Joystick::Init(double neutralFraction) {
  Close();
  fNeutral = neutralFraction;
  if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0 && SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return false;
  // Only the first device the system lists.
  if (SDL_NumJoysticks() < 1) return false;
  fJoystick = SDL_JoystickOpen(0);
  if (fJoystick == nullptr) return false;
  const int count = SDL_JoystickNumAxes(fJoystick);
  const std::vector<int> codes = sReadAxisCodes != nullptr ? sReadAxisCodes(fJoystick) : std::vector<int>{};
  for (int i = 0; i < count; ++i) {
    std::uint32_t number = 0;
    if (codes.size() == std::size_t(count)) {
      // Input codes 0 … 8 are the usages X … wheel in order; any other control is not read.
      if (codes[std::size_t(i)] >= 0 && codes[std::size_t(i)] < int(kMostAxes)) number = std::uint32_t(codes[std::size_t(i)] + 1);
    } else if (i < int(kMostAxes)) {
      // What each axis is cannot be read here (a device SDL drives itself): its place stands
      // for its kind.
      number = std::uint32_t(i + 1);
    }
    // The first axis of a kind wins.
    if (number == 0 || fAxes.count(number) != 0) continue;
    fAxes[number] = MakeAxisInfo(kRawMin, kRawMax, fNeutral);
    fDeviceAxis[number] = i;
  }
  if (fAxes.empty()) Close();
  return IsReady();
}

double Joystick::GetAxisPosition(std::uint32_t axis) const {
  const auto found = fAxes.find(axis);
  if (fJoystick == nullptr || found == fAxes.end()) return 0.0;
  SDL_JoystickUpdate();
  const Sint16 raw = SDL_JoystickGetAxis(fJoystick, fDeviceAxis.at(axis));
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
