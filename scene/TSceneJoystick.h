#pragma once
// The joystick the locations and the scene read: the first joystick the system lists, its
// axes 1 to 9 as shares of their travel (about -0.5 to 0.5) with a neutral zone.

#include <memory>

#include "location/TLocationServices.h"

class Joystick;

class TSceneJoystick : public TLocationJoystick {
 public:
  TSceneJoystick();
  ~TSceneJoystick() override;

  bool IsFound() const override;
  void Init(double neutralFraction) override;
  double GetAxisPosition(UInt16 axis) override;
  void GetDetectedAxes(LStr255& out) override;

 private:
  std::unique_ptr<Joystick> fJoystick;
};
