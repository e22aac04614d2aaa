#pragma once
// The time step and the five time-flow buttons in a row, for a strip of panes over a sky
// window: one call puts them into the strip and binds them to the scene.

#include "platform/MacTypes.h"

class LView;
class TScene;
class TTimeStepControl;

// From left (pixels, in the strip's image) on, vertically centred in the strip. Returns the
// right edge of the last pane placed.
SInt32 AddTimeStepPanes(LView* strip, TScene* scene, SInt32 left = 0);
