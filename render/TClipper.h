#pragma once
// TClipper: clips line segments to the view's rectangle before the drawing layer draws them
// (the Cohen-Sutherland method). Plain clipping draws only the visible part of a line, with
// clipped ends on whole pixels. Region clipping also lays the parts outside along the
// rectangle's border, so that an outline traced point by point stays a closed shape that
// can be filled.
//
// The one instance, gClipper, gets the view's rectangle from the scene before each frame
// and is shared by the sky's line drawers and the drawing layer's circles and arcs. Window
// pixels, FPoint (vertical, horizontal). Main thread only.

#include "foundation/geometry/FRect.h"
#include "platform/MacTypes.h"

class TOpenGLColour;
struct VRect;

class TClipper {
 public:
  // The bounds (inclusive on all four sides); the current point stays.
  void SetClipRect(VRect const& r);
  void MoveTo(FPoint const& p) { fCurrentPoint = p; }
  bool IsVisible(FPoint const& p) const { return RegionCode(p) == 0; }
  // Plain clipping of a to b, drawn with the colour, width and stipple; the current point
  // becomes b, also when nothing is drawn.
  void LineTo(FPoint const& a, FPoint const& b, TOpenGLColour const& colour, float width, unsigned short stipple);
  // From the current point, in the drawing layer's foreground colour and mean pen width.
  void LineTo(FPoint const& b);
  // Region clipping from the current point to b; the current point becomes b.
  void RegionLineTo(FPoint const& b);
  void RegionLineTo(long h, long v) { RegionLineTo(FPoint(float(v), float(h))); }
  // Both points clamped into the bounds (a NaN to the middle), drawn in the foreground
  // colour with the mean pen width. The current point stays.
  void DrawCollapsed(FPoint const& a, FPoint const& b);

  // 8 below the bottom, else 4 above the top; plus 2 right of the right, else 1 left of the
  // left; 0 inside (the border is inside).
  short RegionCode(FPoint const& p) const;
  FPoint GetCurrentPoint() const { return fCurrentPoint; }
  FRect GetClipRect() const { return FRect(fTop, fLeft, fBottom, fRight); }

 private:
  FPoint fCurrentPoint;
  float fBottom = 0.0f;
  float fTop = 0.0f;
  float fRight = 0.0f;
  float fLeft = 0.0f;
};

extern TClipper gClipper;
