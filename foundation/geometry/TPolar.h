#pragma once
// Spherical coordinates: phi is the longitude (in the x-y plane from +x toward +y),
// theta the latitude (from the x-y plane toward +z), both radians; radius in the
// vector's own unit.

class TCartesian;

class TPolar {
 public:
  constexpr TPolar() : phi(0.0), theta(0.0), radius(1.0) {}
  constexpr TPolar(double inPhi, double inTheta, double inRadius) : phi(inPhi), theta(inTheta), radius(inRadius) {}
  // phi in [0, 2 pi); theta exactly 0 for a vector in the x-y plane or of length 0.
  TPolar(TCartesian const& v);

  // Radius 1; a theta, then a phi, that is not a number becomes 0.
  void Normalize();

  double phi;
  double theta;
  double radius;
};

// phi 0, theta 0, radius 0.
inline constexpr TPolar gZeroVector{0.0, 0.0, 0.0};
