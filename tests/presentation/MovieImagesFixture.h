#pragma once
// The pictures of the movie tests: off-screen worlds holding smooth generated pictures, each
// seed its own colours, gentle enough for JPEG to keep.

#include "platform/QuickDraw.h"

namespace movietest {

// A 32-bit world of the size holding the seed's picture; disposed by the caller.
GWorldPtr MakeTestImage(int width, int height, int seed);

}  // namespace movietest
