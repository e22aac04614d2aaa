#pragma once
// The keys of the sky view's entries in change lists and in the lists sent to the render
// machines: items of string list 10086. Angles are in degrees, durations in seconds; every double is written with format code 1 and 18 digits, so that a value read
// back is the value written.

#include "platform/MacTypes.h"

namespace scenekeys {

constexpr SInt16 kSceneKeys = 10086;
constexpr SInt16 kGazeAltitudeKey = 2;
constexpr SInt16 kGazeAzimuthKey = 3;
constexpr SInt16 kFieldWidthKey = 4;
constexpr SInt16 kCrossFadeKey = 10;
constexpr SInt16 kFieldHeightKey = 11;
constexpr SInt16 kFieldAnimateKey = 12;
constexpr SInt16 kGoalZoomKey = 14;
constexpr char kDoubleStyle = 1;
constexpr short kDoubleDigits = 18;

}  // namespace scenekeys
