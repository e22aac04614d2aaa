#include "scene/TSceneJoystick.h"

#include <string>

#include "foundation/strings/LString.h"
#include "platform/Joystick.h"

TSceneJoystick::TSceneJoystick() : fJoystick(std::make_unique<Joystick>()) {}

TSceneJoystick::~TSceneJoystick() = default;

bool TSceneJoystick::IsFound() const { return fJoystick->IsOpen(); }

void TSceneJoystick::Init(double neutralPercent) { fJoystick->Open(neutralPercent); }

double TSceneJoystick::GetAxisPosition(UInt16 axis) { return fJoystick->GetAxisPosition(axis); }

void TSceneJoystick::GetDetectedAxes(LStr255& out) {
  const std::string text = std::to_string(fJoystick->GetAxisCount()) + " axes";
  out = LStr255(text.c_str());
}
