#pragma once
// The program's own cursors, named by their resource numbers (300 zoom in, 301 zoom out, 302
// selection, 307 no zoom, 310 location scroller, 311 constellation selector, 1146 panorama
// tracker). Each is a 16 x 16 picture of ours with its hot spot, made at twice the size on
// screens of two pixels a point.

#include "platform/MacTypes.h"

// Sets the cursor of that number; false (and the cursor unchanged) when there is no such
// cursor or it cannot be made.
bool SetResourceCursor(SInt16 id);
// Whether the program has a cursor of that number.
bool HasResourceCursor(SInt16 id);
// The number of the last cursor set here; 0 once a theme cursor took its place.
SInt16 GetResourceCursor();
// Pixel scale of the cursors made from now on (1 or 2).
void SetResourceCursorScale(int scale);
