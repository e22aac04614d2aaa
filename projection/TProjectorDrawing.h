#pragma once
// The few drawing services the projectors use: a ring painted around the sky circle and
// the developer floater's lines. The rendering subsystem installs an implementation once
// its two-dimensional drawing layer exists; while none is installed nothing is drawn.

#include "platform/MacTypes.h"

struct FPoint;
class TOpenGLColour;
class LStr255;

class TProjectorDrawing {
 public:
  virtual ~TProjectorDrawing();

  // Paints the ring around `centre` between the two radii (pixels) in the colour.
  virtual void DrawDonut(FPoint const& centre, double innerRadius, double outerRadius,
                         TOpenGLColour const& colour) = 0;

  // The developer floater; false when it is not open (nothing else is then called).
  virtual bool IsDebugFloaterOpen() = 0;
  virtual void DrawDebugTitle(LStr255 const& title) = 0;
  virtual void DrawDebugSplitLine(LStr255 const& label, LStr255 const& value, RGBColor const& colour) = 0;
  // A small cross with a label at a window point.
  virtual void DrawLabeledCross(FPoint const& where, RGBColor const& colour, LStr255 const& label) = 0;
};

extern TProjectorDrawing* gProjectorDrawing;  // not owned; null until installed
