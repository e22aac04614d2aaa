#pragma once
// A four-cornered patch of the sphere of directions: the footprint of an image on the sky,
// a camera frame, a keystoned texture. Held as unit vectors, so it behaves the same across
// longitude 0 and near the poles. Points inside are interpolated along great circles.
//
// Corners 0 and 1 form the top edge, 2 and 3 the bottom edge; corner 0 lies above corner 2
// and corner 1 above corner 3. Built from sizes, corner 0 is the north-east corner,
// 1 north-west, 2 south-east and 3 south-west before the position-angle turn (east meaning
// toward increasing longitude).

#include "foundation/geometry/TCartesian.h"

class TSphereRect {
 public:
  // A degenerate rectangle: every corner and the centre at +x, no extent.
  TSphereRect();
  // width and height: angular sizes, radians, each limited to pi/2 keeping their ratio;
  // positionAngle: the direction of the top edge seen from the centre, north through east.
  TSphereRect(TCartesian const& centre, double width, double height, double positionAngle);
  // The centre and the four corners, stored unchanged.
  TSphereRect(TCartesian const& centre, TCartesian const& corner0, TCartesian corner1, TCartesian corner2,
              TCartesian corner3);

  void Assign(TCartesian const& centre, double width, double height, double positionAngle);
  // Width and height become the mean chord lengths of opposite edges; the position angle
  // that of the top edge's midpoint.
  void Assign(TCartesian const& centre, TCartesian const& corner0, TCartesian corner1, TCartesian corner2,
              TCartesian corner3);

  // The unit direction at fraction u along the top and bottom edges and fraction v from top
  // to bottom (each clamped to [0, 1]): (0, 0) is corner 0, (1, 1) corner 3.
  void GetInterpolatedPoint(double u, double v, TCartesian& out) const;

  // Exchanges corners 0 and 1 and corners 2 and 3 when the winding of (centre, corner 0,
  // corner 1) is not the one wanted; kNoWinding changes nothing.
  void SetWinding(TCartesian::Winding wanted);
  // The same, with the winding of (a, b, c) as the one wanted.
  void SetCorrectWinding(TCartesian const& a, TCartesian const& b, TCartesian c);

  // Two unit directions tangent to the sphere at centre: up toward positionAngle (north
  // through east), side 90 degrees from it toward the west side of the unturned rectangle.
  static void GetPositionAngleVector(TCartesian const& centre, double positionAngle, TCartesian& up,
                                     TCartesian& side);

  TCartesian const& GetCorner(int index) const { return fCorner[index]; }
  TCartesian const& GetCentre() const { return fCentre; }
  double GetWidth() const { return fWidth; }
  double GetHeight() const { return fHeight; }
  double GetPositionAngle() const { return fPositionAngle; }

  TCartesian fCorner[4];
  TCartesian fCentre;  // as passed in, not normalised
  double fWidth;
  double fHeight;
  double fPositionAngle;
};
