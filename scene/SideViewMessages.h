#pragma once
// The messages of the side view beside a sky window (the tab strip and its panels) that the
// scene hears while the strip resizes: the side panels, built above the scene, send them.

#include "platform/MacTypes.h"

constexpr SInt32 msg_SideViewAnimationEnded = 23240;
constexpr SInt32 msg_SideViewAnimationStep = 23242;
constexpr SInt32 msg_SideViewAnimationBegins = 23243;
