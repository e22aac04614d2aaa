#pragma once
// TPolygon: a list of window points (vertical, horizontal pixels) with a fill colour,
// painted through the two-dimensional drawing layer. From construction until ClosePoly
// it is the layer's recording polygon, so that pen movements add points to it. Filled
// polygons are tessellated with GLU by the OpenGL drawer, through the nodes built here.

#include <vector>

#include "foundation/geometry/FPoint.h"
#include "platform/MacTypes.h"
#include "render/TOpenGLColour.h"

class TPolygon;

// A vertex handed to the GLU tessellator.
struct TTessNode {
  double x;           // horizontal, window pixels
  double y;           // vertical, window pixels
  double z;           // 0
  TPolygon* owner;    // whose colour the vertex takes; may be null
  SInt32 index;       // 1-based number of the point in its polygon; -1 for a vertex the tessellator made
};

class TPolygon {
 public:
  TPolygon();
  virtual ~TPolygon();

  TPolygon(const TPolygon&) = delete;
  TPolygon& operator=(const TPolygon&) = delete;

  // Appends the point unless it equals the last point added.
  void AddPointNormal(FPoint point);
  void AddPointNoRedundantCheck(FPoint point);
  void SetCenterPoint(FPoint centre);
  // Stops the recording (when this is the layer's recording polygon); the points stay.
  void ClosePoly();
  // Fills the polygon in the colour (nothing with fewer than 3 points): through the bound
  // OpenGL drawer's tessellator, else as a polygon of whole pixels in the current port.
  void PaintPoly(TOpenGLColour const& colour);
  // Outlines the polygon through the drawing layer, closing it from the first point to the
  // last (nothing with fewer than 2 points).
  void FramePoly(TOpenGLColour const& colour, float width);
  // Builds one node per point, in point order when forward is set, else in reverse.
  // False (no nodes) when the nodes cannot be allocated.
  bool ConstructTesselatorNodes(Boolean forward);

  long GetCount() const { return long(fPoints.size()); }
  // Point n, counted from 1.
  FPoint const& GetPoint(long n) const { return fPoints[std::size_t(n - 1)]; }
  std::vector<FPoint> const& GetPoints() const { return fPoints; }
  bool HasCenter() const { return fHasCenter != 0; }
  FPoint GetCenterPoint() const { return fCenter; }
  TOpenGLColour const& GetColour() const { return fColour; }
  void SetColour(TOpenGLColour const& colour) { fColour = colour; }
  TTessNode* GetTesselatorNodes() const { return fNodes; }
  long GetNodeCount() const { return fNodeCount; }

 private:
  void FreeNodes();

  std::vector<FPoint> fPoints;
  // A point no drawing produces, so that the first point is always added.
  FPoint fLastPoint{1.34245e34f, 1.2525e-15f};
  Boolean fHasCenter = false;
  FPoint fCenter;
  TOpenGLColour fColour = kColourOpenGL_White;
  TTessNode* fNodes = nullptr;
  long fNodeCount = 0;
};
