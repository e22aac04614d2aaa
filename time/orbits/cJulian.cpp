#include "time/orbits/cJulian.h"

#include <cmath>
#include <numbers>

void cJulian::Initialize(int year, double day) {
  // The Julian date of 0 h on January 0 of the year, Gregorian calendar (Meeus, ch. 7).
  const int y = year - 1;
  const int a = y / 100;
  const int b = 2 - a + a / 4;
  fDate = std::floor(365.25 * y) + 428.0 + 1720994.5 + b + day;
}

double cJulian::toGMST() const {
  const double ut = std::fmod(fDate + 0.5, 1.0);
  const double t = (fDate - 2451545.0 - ut) / 36525.0;  // centuries to 0 h UT
  double gmst = 24110.54841 + t * (8640184.812866 + t * (0.093104 - t * 6.2e-06));
  gmst = std::fmod(gmst + 86636.555366976 * ut, 86400.0);  // 86400 * 1.00273790934 s/day
  if (gmst < 0.0) gmst += 86400.0;
  return gmst * 2.0 * std::numbers::pi / 86400.0;
}
