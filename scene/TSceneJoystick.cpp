/*
 * Passes every call on to a platform Joystick, created with the object and owned by it; only the
 * axis list changes form, from a string to an LStr255.
 */
#include "scene/TSceneJoystick.h"

#include <string>

#include "foundation/strings/LString.h"
#include "platform/Joystick.h"

TSceneJoystick::TSceneJoystick() : fJoystick(std::make_unique<Joystick>()) {}

TSceneJoystick::~TSceneJoystick() = default;

bool TSceneJoystick::IsFound() const { return fJoystick->IsReady(); }

void TSceneJoystick::Init(double neutralFraction) { fJoystick->Init(neutralFraction); }

double TSceneJoystick::GetAxisPosition(UInt16 axis) { return fJoystick->GetAxisPosition(axis); }

void TSceneJoystick::GetDetectedAxes(LStr255& out) { out = LStr255(fJoystick->GetDetectedAxes().c_str()); }
