#pragma once
// Lines on the sphere of a chunker's coordinate system drawn as chains of short window
// segments: great-circle arcs and arcs of constant latitude are cut into a number of steps
// that grows with their angular length and the zoom (GetNumberOfStepsForLine), every step
// point is projected, and a segment is drawn when at least one of its ends projects. Only
// the chunks of the last selection are drawn over. Angles in radians; longitude phi and
// latitude theta as in TPolar. Main thread, inside a frame.

#include "render/TGridDrawer.h"

class TOpenGLColour;
class TPolar;

// The chunker and the zoom the lines are drawn for.
struct TGridLineContext {
  TGridChunks& chunks;
  double pixelsPerRadian;
  bool renderMachine;  // the render-machine edition allows finer arcs
};

// One window segment: through the OpenGL drawer bound to gGDI when there is one, else in
// the drawing layer's foreground colour.
void PlotLine(FPoint const& a, FPoint const& b, TOpenGLColour const& colour, float lineWidth);

// The shorter great-circle arc from the first point to the second.
void DrawGreatCircleLine(TGridLineContext const& context, TPolar const& first, TPolar const& second,
                         TOpenGLColour const& colour, float lineWidth);
// The arc of the first point's latitude, eastwards (increasing longitude) to the second
// point's longitude. Nothing at a pole.
void DrawLineAboutZAxis(TGridLineContext const& context, TPolar const& first, TPolar const& second,
                        TOpenGLColour const& colour, float lineWidth);

// The meridian at longitude (and, with alsoOpposite, the one half a turn away) over the
// selected chunks; the colour is dimmed by fade, which also becomes its alpha.
void DrawGreatCircleAtCelestialLongitude(TGridLineContext const& context, TOpenGLColour colour, double fade,
                                         double longitude, bool alsoOpposite, float lineWidth);
// The circle of constant latitude over the selected chunks.
void DrawGreatCircleAtCelestialLatitude(TGridLineContext const& context, TOpenGLColour colour, double fade,
                                        double latitude, float lineWidth);
// The great circle of longitudes 0 and pi; the circle of latitude 0.
void DrawMeridian3(TGridLineContext const& context, TOpenGLColour colour, double fade, float lineWidth);
void DrawEquator3(TGridLineContext const& context, TOpenGLColour colour, double fade, float lineWidth);

// The grid over the selected chunks: a meridian along every chunk column and a parallel
// along every chunk row, closing the circle around the south cap when it is selected.
// skipEquator and skipPrimeMeridian leave latitude 0 and longitude 0 to DrawEquator3 and
// DrawMeridian3. The colour is dimmed in place by fade, which also becomes its alpha.
void DrawGrid3(TGridLineContext const& context, bool skipEquator, bool skipPrimeMeridian, TOpenGLColour& colour,
               double fade, float lineWidth);
