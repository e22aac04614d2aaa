#pragma once
// TEllipseMaker: an ellipse given by the quadrilateral that circumscribes it, approximated
// by repeated corner cutting (each pass replaces every corner by two points at 1 - 1/sqrt(2)
// and 1/sqrt(2) along its edges, which keeps the edge midpoints on the curve), then filled
// or outlined. Custom sky objects and sky images drawn as ellipses use it. Window pixels.

#include "foundation/geometry/FRect.h"
#include "platform/MacTypes.h"

class CRGBColor;

// One node of a ring; the last points back to the first.
struct TShapePoint {
  FPoint point;
  TShapePoint* next = nullptr;
};

class TEllipseMaker {
 public:
  TEllipseMaker() = default;
  ~TEllipseMaker();
  TEllipseMaker(const TEllipseMaker&) = delete;
  TEllipseMaker& operator=(const TEllipseMaker&) = delete;

  // Builds the ring from the corners, in order around the quadrilateral, and subdivides it
  // as far as its size asks: 4, 8, ... 128 points.
  void SetUpPoints(FPoint p0, FPoint p1, FPoint p2, FPoint p3);
  // Inserts a node after the given one, between it and its next node, and returns the
  // position the given node moves to (the caller moves it).
  FPoint SubdivideLineSegment(TShapePoint* node);
  // Opacity 0..1.
  void FillEllipse(CRGBColor& colour, FPoint centre, double opacity);
  void DrawEllipseOutline(CRGBColor& colour, double opacity);
  // Sets up the ring, fills it (when fill is non-zero), outlines it (when outline is
  // non-zero), and frees the ring, also when an exception passes through.
  static void DrawAreaEllipse(unsigned char outline, CRGBColor& outlineColour, unsigned char fill,
                              CRGBColor& fillColour, FPoint const& p0, FPoint const& p1, FPoint const& p2,
                              FPoint const& p3, FPoint const& centre, double opacity);

  // Frees every node of the ring.
  void FreeRing();
  TShapePoint* GetFirstNode() const { return fFirstNode; }
  SInt32 GetPasses() const { return fPasses; }
  long GetPointCount() const { return fFirstNode != nullptr ? 4L << fPasses : 0; }

 private:
  TShapePoint* fFirstNode = nullptr;
  SInt32 fPasses = 0;
};
