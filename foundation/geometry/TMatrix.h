#pragma once
// A 3x3 matrix of doubles in row order, acting on column vectors: v' = M v, with
// x' = m00 x + m01 y + m02 z. The transposed product undoes a rotation.

class TCartesian;
class TValueList;

class TMatrix {
 public:
  // The coordinate axis of a rotation.
  enum AxisEnum { kZAxis = 0, kYAxis = 1, kXAxis = 2 };

  // The identity.
  constexpr TMatrix() : m00(1), m01(0), m02(0), m10(0), m11(1), m12(0), m20(0), m21(0), m22(1) {}
  constexpr TMatrix(double a00, double a01, double a02, double a10, double a11, double a12, double a20,
                    double a21, double a22)
      : m00(a00), m01(a01), m02(a02), m10(a10), m11(a11), m12(a12), m20(a20), m21(a21), m22(a22) {}
  // a, b and c become the three columns.
  TMatrix(TCartesian const& a, TCartesian const& b, TCartesian const& c);
  // As SetAxisRotation(angle, axis).
  TMatrix(double angle, AxisEnum axis);
  // The frame turned by +angle (radians) about axis (the vector turns by -angle).
  TMatrix(TCartesian const& axis, double angle);
  // The rotation that turns `from` toward `to` by angle; the identity when the two are
  // (anti)parallel.
  TMatrix(TCartesian const& from, TCartesian const& to, double angle);

  // Rows for c = cos, s = sin: z (c, s, 0), (-s, c, 0), (0, 0, 1); y (c, 0, s), (0, 1, 0),
  // (-s, 0, c); x (1, 0, 0), (0, c, s), (0, -s, c). Another axis value changes nothing.
  void SetAxisRotation(double angle, AxisEnum axis);

  // The nine elements as floats, in row order.
  void GetFloatMatrix(float* out) const;

  // this = A B; A or B may be this matrix.
  void AssignProduct(TMatrix const& a, TMatrix const& b);
  // this = A^T; A may be this matrix.
  void AssignTranspose(TMatrix const& a);
  // Summed absolute element differences against the summed absolute elements of this
  // matrix, below 1e-9.
  bool IsTheSameOrAlmostTheSameMatrix(TMatrix const& other) const;

  // Turns A toward B by at most maxAngle (radians) into out; true when out has reached B.
  static bool LinearMatrixInterpolationAngle(TMatrix const& a, TMatrix const& b, double maxAngle, TMatrix& out);

  // Value lists (defined with them, in foundation/valuelists/TMatrixValueList.cpp): the nine
  // elements in row order, 12 digits each, separated by ", ".
  bool WriteToValueList(TValueList* list, short listID, short index) const;
  // Elements whose fields are missing keep their values.
  void ReadFromValueList(TValueList* list, short listID, short index);

  double m00, m01, m02;
  double m10, m11, m12;
  double m20, m21, m22;
};

TMatrix operator*(TMatrix const& a, TMatrix const& b);

inline constexpr TMatrix kIdentityMatrixFloat{1, 0, 0, 0, 1, 0, 0, 0, 1};

// A half turn about z.
inline constexpr TMatrix k180RotationMatrix{-1, 0, 0, 0, -1, 0, 0, 0, 1};

// Galactic to J2000 equatorial directions; the third column is the galactic north pole.
inline constexpr TMatrix kGalacticToJ2000EquatorialFloat{
    -0.0548755475575, 0.49411049741,   -0.867665538968,  //
    -0.873437132627,  -0.444829318414, -0.198076897393,  //
    -0.483834946288,  0.746981717994,  0.455984703943};

// Ecliptic to equatorial coordinates of B1950.0: TMatrix(-0.40920619405564823, kXAxis),
// the obliquity 23.44578787 degrees. Written out so that the matrix is ready before any
// start-up code runs; the cosine and sine are those of the C library.
inline constexpr TMatrix gEclipticToEquatorialJ1950Float{
    1, 0, 0,                                        //
    0, 0.9174369522857191, -0.3978811865126212,     //
    0, 0.3978811865126212, 0.9174369522857191};

// J2000 ecliptic to J2000 equatorial coordinates: TMatrix(-0.4090926292045318, kXAxis),
// the obliquity 23.43928108333 degrees.
inline constexpr TMatrix gEclipticToEquatorialJ2000Float{
    1, 0, 0,                                        //
    0, 0.9174821316872493, -0.3977769953562182,     //
    0, 0.3977769953562182, 0.9174821316872493};
