#pragma once
// The joystick the locations and the scene read: the platform's first game controller.

#include <memory>

#include "location/TLocationServices.h"

class Joystick;

class TSceneJoystick : public TLocationJoystick {
 public:
  TSceneJoystick();
  ~TSceneJoystick() override;

  bool IsFound() const override;
  void Init(double neutralPercent) override;
  double GetAxisPosition(UInt16 axis) override;
  void GetDetectedAxes(LStr255& out) override;

 private:
  std::unique_ptr<Joystick> fJoystick;
};
