#pragma once
// Lines on the sphere of a chunker's coordinate system drawn as chains of short window
// segments: the guides' coordinate grids, the prime meridian, the equator, hour-angle lines
// and other circles. Great-circle arcs and arcs of constant latitude are cut into a number
// of steps that grows with their angular length and the zoom, every step point is
// projected, and a segment is drawn when at least one of its ends projects. Each line gets
// at most one label, placed where it stops projecting or crosses the edge of the view and
// registered in the scene's label registry so that labels never overlap. Only the chunks
// of the last selection are drawn over.
//
// Angles in radians; longitude phi and latitude theta as in TPolar. Main thread, inside a
// frame, after the chunker was selected for the scene.

#include "foundation/geometry/FPoint.h"
#include "foundation/strings/UStrings.h"
#include "render/TGridDrawer.h"

class TAngledStringDrawer;
class TOpenGLColour;
class TPolar;
class TScene;

class TGridLines {
 public:
  // Hour-angle label types: labelled also where a segment neither leaves nor enters the
  // view, and arcs of constant latitude carry their longitude span.
  static constexpr AngleLabelType kHourAngleLabel = 22;
  static constexpr AngleLabelType kHourAngleLabel2 = 23;

  TGridLines(TGridChunks& chunks, TScene* scene);
  virtual ~TGridLines() = default;

  // The number of segments of an arc: one at least per 0.05 rad and per 20 pixels of arc,
  // kept within 3..60 (3..120 on the render-machine edition).
  virtual long GetNumberOfStepsForLine(double angle);

  // The grid over the selected chunks: a meridian along every chunk column and a parallel
  // along every chunk row, closing the circle around the south cap when it is selected.
  // skipEquator and skipPrimeMeridian leave latitude 0 and longitude 0 to DrawEquator3 and
  // DrawMeridian3. The colour is dimmed in place by fade, which also becomes its alpha.
  // drawer may be null: no labels.
  void DrawGrid3(TAngledStringDrawer* drawer, bool longitudeLabels, AngleLabelType meridianType,
                 AngleLabelType parallelType, AngleLabelType primeMeridianType, AngleLabelType equatorType,
                 bool skipEquator, bool skipPrimeMeridian, TOpenGLColour& colour, double fade, double lineWidth);
  // The great circle of longitudes 0 and pi; the circle of latitude 0.
  void DrawMeridian3(TAngledStringDrawer* drawer, AngleLabelType type, TOpenGLColour colour, double fade,
                     double lineWidth);
  void DrawEquator3(TAngledStringDrawer* drawer, AngleLabelType type, TOpenGLColour colour, double fade,
                    double lineWidth);
  // The meridian at a longitude (and, with alsoOpposite, the one half a turn away) over the
  // selected chunks; the colour is dimmed by fade, which also becomes its alpha and the
  // drawer's label fade.
  void DrawGreatCircleAtCelestialLongitude(TAngledStringDrawer* drawer, AngleLabelType type, TOpenGLColour colour,
                                           double fade, double longitude, bool alsoOpposite, double lineWidth);
  // The circle of constant latitude over the selected chunks; labelled at the end of its
  // last arc when no segment placed a label.
  void DrawGreatCircleAtCelestialLatitude(TAngledStringDrawer* drawer, AngleLabelType type, TOpenGLColour colour,
                                          double fade, double latitude, double lineWidth);

  // The shorter great-circle arc from the first point to the second, labelled with the
  // first point's longitude (longitudeLabels) or 2 pi less it.
  void DrawGreatCircleLine(TAngledStringDrawer* drawer, AngleLabelType type, bool longitudeLabels,
                           TPolar const& first, TPolar const& second, TOpenGLColour const& colour,
                           double lineWidth);
  // The arc of the first point's latitude, eastwards (increasing longitude) to the second
  // point's longitude. Nothing at a pole.
  void DrawLineAboutZAxis(TAngledStringDrawer* drawer, AngleLabelType type, TPolar const& first,
                          TPolar const& second, TOpenGLColour const& colour, double lineWidth);

  // One window segment, then its label when the line has none yet.
  void PlotLine(TAngledStringDrawer* drawer, FPoint const& a, bool aProjected, FPoint const& b, bool bProjected,
                double labelValue, AngleLabelType type, TOpenGLColour const& colour, double lineWidth);
  // Places the label of the segment a-b at p, beside the nearest edge of the view; only in
  // frames in which the scene collects names, and only where it meets no other label.
  void DrawLabelOnLine(TAngledStringDrawer* drawer, FPoint const& a, FPoint const& b, FPoint const& p,
                       double labelValue, AngleLabelType type);

  bool IsLabelPlaced() const { return fLabelPlaced; }

 private:
  bool Project(double x, double y, double z, FPoint& out);

  TGridChunks& fChunks;
  TScene* fScene;
  bool fLabelPlaced = false;  // the current line has its label
};

// The segment count rule on its own, for a zoom.
long GetNumberOfStepsForLine(double angle, double pixelsPerRadian, bool renderMachine);
