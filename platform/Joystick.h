#pragma once
// The first game controller as a joystick: its axes as positions from -1 to 1 with a dead
// zone around rest, over SDL's joystick subsystem (started on first use). A joystick that
// is not found answers 0 for every axis.

#include <string>

struct _SDL_Joystick;

class Joystick {
 public:
  Joystick() = default;
  ~Joystick();
  Joystick(const Joystick&) = delete;
  Joystick& operator=(const Joystick&) = delete;

  // Opens the first joystick; false when there is none. neutralPercent: the dead zone, in
  // percent of the axis's half range, within which an axis reads exactly 0.
  bool Open(double neutralPercent);
  bool IsOpen() const { return fJoystick != nullptr; }
  // Axis 1 is the first axis (horizontal), axis 2 the second (vertical, positive up); 0 for
  // an axis the joystick has not.
  double GetAxisPosition(int axis) const;
  int GetAxisCount() const;
  std::string GetName() const;

 private:
  _SDL_Joystick* fJoystick = nullptr;
  double fNeutral = 0.0;  // fraction of the half range
};
