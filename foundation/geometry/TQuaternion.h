#pragma once
// A quaternion (vector part first, scalar last), used to find the axis and angle of a
// rotation matrix.

class TMatrix;
class TCartesian;

class TQuaternion {
 public:
  constexpr TQuaternion() : x(0.0), y(0.0), z(0.0), w(1.0) {}
  constexpr TQuaternion(double inX, double inY, double inZ, double inW) : x(inX), y(inY), z(inZ), w(inW) {}
  // The rotation of m (Shoemake's trace method, with the largest diagonal element for
  // half turns).
  TQuaternion(TMatrix const& m);

  // axis = (x, y, z) normalised; returns the angle, radians, such that TMatrix(axis, angle)
  // rebuilds the matrix the quaternion was made from.
  double GetAxisAndAngle(TCartesian& axis) const;

  double x;
  double y;
  double z;
  double w;
};
