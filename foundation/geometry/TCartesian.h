#pragma once
// A three-dimensional vector of doubles: a position (in the unit of its caller, AU for
// positions in the solar system) or a direction. Frames are right-handed with z toward
// the frame's pole. A plain value: no virtual operations, no heap.

#include <cstdint>

#include "foundation/geometry/CoordinateSystemEnum.h"
#include "foundation/geometry/TPolar.h"

class TMatrix;
class TIntegerCartesian;
class TValueList;
class LStr255;
class TSphereWindowMapper;

// Which intersection of a ray with a sphere is wanted: kFarSide where the ray leaves the
// sphere; any other value the near one, where it enters.
enum PlanetSide : std::int32_t { kNearSide = 0, kFarSide = 1 };

class TCartesian {
 public:
  // The turning sense of three directions a, b, c: 1 when a . ((a - b) x (a - c)) > 0,
  // 2 otherwise; 0 asks for no particular winding.
  enum Winding : std::int32_t { kNoWinding = 0, kPositiveWinding = 1, kNegativeWinding = 2 };

  constexpr TCartesian() : x(0.0), y(0.0), z(0.0) {}
  constexpr TCartesian(double inX, double inY, double inZ) : x(inX), y(inY), z(inZ) {}
  // x = r cos(theta) cos(phi), y = r cos(theta) sin(phi), z = r sin(theta).
  TCartesian(TPolar const& p);

  // Each component = integer / 2147483647.
  void AssignCartesian(TIntegerCartesian const& v);
  // (x, y, z) becomes (x, z, -y): y up, as the graphics pipeline has it.
  void ConvertToOpenGL();

  double GetDotProduct(TCartesian const& other) const { return x * other.x + y * other.y + z * other.z; }
  // this = a x b; a or b may be this vector.
  void AssignCrossProduct(TCartesian const& a, TCartesian const& b);
  void MultByFactor(double f) {
    x *= f;
    y *= f;
    z *= f;
  }
  double GetLength() const;
  double GetLengthSquared() const { return x * x + y * y + z * z; }
  // Scales to length len; a zero vector becomes (0, 0, len).
  void SetLength(double len);
  // Scales to unit length; a zero vector becomes (0, 0, 1).
  void Normalize();
  // Relative comparison: the summed absolute differences against the summed absolute
  // components of both vectors, below 1e-14; two zero vectors are equal.
  bool IsEqualTo(TCartesian const& other) const;
  // 1 +x, 2 -x, 3 +y, 4 -y, 5 +z, 6 -z when exactly one component reaches tolerance; else 0.
  short GetVectorDirection(double tolerance) const;
  // A unit vector perpendicular to this one.
  void GetPerpendicularVector(TCartesian& out) const;

  // this = t a + (1 - t) b: t = 1 gives a.
  void AssignInterpolation(double t, TCartesian const& a, TCartesian const& b);
  // this = a + t (b - a): t = 0 gives a (the opposite sense to AssignInterpolation).
  void AssignLinearInterpolation(double t, TCartesian const& a, TCartesian const& b);
  // Along the great circle from a (t = 0) to b (t = 1), the long way round when asked;
  // t is clamped to [0, 1] and the result is a unit vector.
  void AssignAccurateInterpolation(double t, TCartesian const& a, TCartesian const& b, unsigned char longWay);
  // this = a + b, normalised (a zero sum gives (0, 0, 1)).
  void AssignMidPoint(TCartesian const& a, TCartesian const& b);

  // this = M v and this = M^T v (the inverse of a rotation); v may be this vector.
  void MatrixTimesVector(TMatrix const& m, TCartesian const& v);
  void InverseMatrixTimesVector(TMatrix const& m, TCartesian const& v);

  // The angle between two directions, radians: [0, pi] unsigned; with isSigned in
  // (-pi, pi], positive when b lies counter-clockwise from a seen from +z.
  static double AngleBetweenPoints(TCartesian const& a, TCartesian const& b, unsigned char isSigned);
  static double AngleBetweenPoints2(TCartesian const& a, TCartesian const& b);
  // The angle at a from the +z pole to b, counted toward increasing phi (north through
  // east in an equatorial frame), radians in [0, 2 pi].
  static double PositionAngle(TCartesian const& a, TCartesian const& b);
  static Winding GetWinding(TCartesian const& a, TCartesian const& b, TCartesian const& c);
  // Ray from origin along the unit vector direction against the sphere of radius about
  // centre. out: the intersection relative to the centre (for a miss, the point of closest
  // approach). True when the ray meets the sphere at or ahead of the origin.
  static bool RaySphereIntersection(TCartesian const& origin, TCartesian const& direction, double radius,
                                    TCartesian const& centre, TCartesian& out, PlanetSide side);
  // How far the projected great-circle arc a-b departs from a straight line: the window
  // distance (pixels) of the projected midpoint from the chord; adds the chord length to
  // `length`.
  static double EvaluateLinearity(TSphereWindowMapper* projector, CoordinateSystemEnum system,
                                  TCartesian const& a, TCartesian const& b, double& length);

  // Value lists (defined with them, in foundation/valuelists/TCartesianValueList.cpp).
  // The three numbers as text ("x, y, z", 15 digits) under key; the value list's result.
  bool WriteToValueList(TValueList* list, LStr255 const& key) const;
  bool WriteToValueList(TValueList* list, short listID, short index) const;
  // False when the entry is missing or has too few fields; the components read keep
  // their new values, the others are untouched.
  bool ReadFromValueList(TValueList* list, LStr255 const& key);
  bool ReadFromValueList(TValueList* list, short listID, short index);

  double x;
  double y;
  double z;
};

TCartesian operator+(TCartesian const& a, TCartesian const& b);
TCartesian operator-(TCartesian const& a, TCartesian const& b);
TCartesian operator-(TCartesian const& a);
// The dot product.
double operator*(TCartesian const& a, TCartesian const& b);
// M v.
TCartesian operator*(TMatrix const& m, TCartesian const& v);

inline constexpr TCartesian gZeroCartesian{0.0, 0.0, 0.0};
