#pragma once
// The first joystick the system lists, read axis by axis. Axes are numbered by what they are,
// not by their place on the device: 1 X, 2 Y, 3 Z, 4 Rx, 5 Ry, 6 Rz, 7 slider, 8 dial,
// 9 wheel, so a stick with X, Y and a throttle slider has axes 1, 2 and 7. Each is reported
// as a signed share of its travel, (value - centre) / range, about -0.5 to +0.5, and 0
// inside the neutral zone around the centre. Without a device every axis reads 0 and no axis
// is detected. SDL's joystick subsystem is started on first use.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct _SDL_Joystick;

class Joystick {
 public:
  static constexpr std::uint32_t kMostAxes = 9;

  // One recognised axis: its travel and neutral zone in the device's raw units.
  struct AxisInfo {
    std::uint32_t min = 0, lowerNeutral = 0, centre = 0, upperNeutral = 0, max = 0, range = 0;
  };
  // The record of an axis of the travel min .. max, with a neutral zone of the fraction of
  // its range around the centre.
  static AxisInfo MakeAxisInfo(std::uint32_t min, std::uint32_t max, double neutralFraction);
  // The position of a raw value: 0 inside the neutral zone.
  static double Position(const AxisInfo& axis, std::uint32_t value);

  // The kernel's input code of each of the device's axes (0 X … 5 Rz, 6 throttle or slider,
  // 7 rudder or dial, 8 wheel; higher codes name other controls), in SDL's axis order; empty
  // when they cannot be read (the axes then take numbers in SDL's order). Replaceable, so that
  // a device SDL makes up can stand for a real one.
  using AxisCodesReader = std::vector<int> (*)(_SDL_Joystick* device);
  static AxisCodesReader sReadAxisCodes;
  static std::vector<int> ReadInputAxisCodes(_SDL_Joystick* device);

  Joystick() = default;
  ~Joystick();
  Joystick(const Joystick&) = delete;
  Joystick& operator=(const Joystick&) = delete;

  // Finds and opens the first joystick, the neutral zone being the given fraction of each
  // axis's range (0.2: a fifth). True when a joystick with at least one axis was found.
  bool Init(double neutralFraction);
  bool IsReady() const { return !fAxes.empty(); }
  // Axis 1 to 9; 0 when not ready, for an axis not recognised, or inside the neutral zone.
  double GetAxisPosition(std::uint32_t axis) const;
  // One digit per recognised axis, ascending ("127": X, Y and the seventh); empty when not
  // ready.
  std::string GetDetectedAxes() const;
  std::string GetName() const;

 private:
  void Close();

  _SDL_Joystick* fJoystick = nullptr;
  double fNeutral = 0.0;
  std::map<std::uint32_t, AxisInfo> fAxes;
  std::map<std::uint32_t, int> fDeviceAxis;  // axis number -> SDL's axis index
};
