#pragma once
// A four-component vector of the satellite models: x, y, z and a magnitude w.

class cSGx4Vector {
 public:
  cSGx4Vector() = default;
  cSGx4Vector(double x, double y, double z, double w = 0.0) : m_x(x), m_y(y), m_z(z), m_w(w) {}
  virtual ~cSGx4Vector();

  // x, y and z times f; w times |f|.
  void Mul(double f);
  // The length of (x, y, z); w takes no part.
  double Magnitude() const;

  double m_x = 0.0;
  double m_y = 0.0;
  double m_z = 0.0;
  double m_w = 0.0;
};
