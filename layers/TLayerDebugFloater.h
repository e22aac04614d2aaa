#pragma once
// The developer's debug floater as the layers write into it: a title line and label/value
// lines. The 3D universe's debug floater installs itself here while it is open; while none
// is installed the layers draw nothing into it.

#include "platform/MacTypes.h"

class LStr255;

class TLayerDebugFloater {
 public:
  virtual ~TLayerDebugFloater();

  virtual void DrawTitle(const LStr255& title) = 0;
  // One line: the label, its value, framed or not, in the colour.
  virtual void DrawSplitLine(const LStr255& label, const LStr255& value, bool framed, const RGBColor& colour) = 0;

  // The open floater, or null (not owned).
  static TLayerDebugFloater* sSingleInstance;
};
