#pragma once
// The toolbar's panes of a sky view in one call: the tool pane and the location, gaze and
// field-of-view displays side by side in a strip, bound to the view. In a main toolbar
// (TCVToolbarView) they reload on the view's notices, which the toolbar relays to them once
// it is bound to the view; in any other strip they show the view as it was when added.

#include "platform/MacTypes.h"

class LView;
class TScene;
class TFOVDisplay;
class TGazeDirectionDisplay;
class TLocationDisplay;
class TToolPopup;

struct ToolbarDisplays {
  TToolPopup* tool = nullptr;
  TLocationDisplay* location = nullptr;
  TGazeDirectionDisplay* gaze = nullptr;
  TFOVDisplay* fieldOfView = nullptr;
};

// Pane heights and widths (pixels).
constexpr SInt16 kToolbarDisplayHeight = 32;
constexpr SInt16 kToolPaneWidth = 44;
constexpr SInt16 kLocationDisplayWidth = 200;
constexpr SInt16 kGazeDisplayWidth = 260;
constexpr SInt16 kFOVDisplayWidth = 150;

// Adds the panes to the strip (which owns them) from (left, top) rightwards, 6 pixels apart,
// and binds them to the scene (null: bound to none).
ToolbarDisplays AddToolbarDisplays(LView* strip, TScene* scene, SInt32 left = 6, SInt32 top = 0);
