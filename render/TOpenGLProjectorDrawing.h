#pragma once
// The projectors' drawing services (projection/TProjectorDrawing.h) through the drawing
// layer's current OpenGL drawer: the ring painted around the sky circle, opaque, as a
// triangle strip. The developer floater is not open here. The application installs it.

#include "projection/TProjectorDrawing.h"

class TOpenGLProjectorDrawing : public TProjectorDrawing {
 public:
  // Nothing without a current drawer that is drawing.
  void DrawDonut(FPoint const& centre, double innerRadius, double outerRadius, TOpenGLColour const& colour) override;

  bool IsDebugFloaterOpen() override { return false; }
  void DrawDebugTitle(LStr255 const&) override {}
  void DrawDebugSplitLine(LStr255 const&, LStr255 const&, RGBColor const&) override {}
  void DrawLabeledCross(FPoint const&, RGBColor const&, LStr255 const&) override {}

  // The program's one instance, installed as gProjectorDrawing.
  static void Install();
};
