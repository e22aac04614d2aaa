#pragma once
// The pixel dimmers of the software drawing paths (the affine blast, star plotting into
// pixel maps): one pixel dimmed in place by a 16.16 factor (65536 is 1.0).

#include "platform/MacTypes.h"

// The 16-bit pixel format of 5-6-5 pixels; any other format is taken as 1-5-5-5.
constexpr unsigned long kPixelFormat565 = 'L565';

// Each channel times factor, shifted right by 16; the top byte cleared. A factor above 65535
// leaves the pixel as it is.
void DimDown32(long factor, unsigned long& pixel);
// Likewise per 5-6-5 or 1-5-5-5 channel (the top bit of a 1-5-5-5 pixel cleared). At 1/32 or
// less (factor 2048 and below) a lit pixel becomes the dimmest grey rather than black.
void DimDown16(long factor, unsigned short& pixel, unsigned long format);
