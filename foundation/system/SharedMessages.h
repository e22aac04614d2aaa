#pragma once
// Message numbers that a library hears from a library above it, declared here once so that
// sender and hearer share one name.

#include "platform/MacTypes.h"

// An observer location moved or turned in space (a TMessage from the location's own
// broadcaster, passed on by its situation); the frames of the view follow it.
constexpr SInt32 msg_LocationMoved = 9600;
