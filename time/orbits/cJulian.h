#pragma once
// A Julian date (days, UT) with the Greenwich mean sidereal time of the satellite models.

class cJulian {
 public:
  cJulian() = default;
  explicit cJulian(double jd) : fDate(jd) {}
  // A year and a day of that year counted from 1.0 at 0 h on January 1.
  cJulian(int year, double day) { Initialize(year, day); }

  void Initialize(int year, double day);

  double Date() const { return fDate; }
  // Greenwich mean sidereal time, radians in [0, 2 pi) (IAU 1982 expression).
  double toGMST() const;

 private:
  double fDate = 0.0;
};
