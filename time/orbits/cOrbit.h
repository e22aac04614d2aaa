#pragma once
// The orbit of an Earth satellite from its two-line element set, moved by SGP4 (periods
// below 225 minutes) or SDP4 (225 minutes and more) near the epoch of the set.

#include "time/orbits/cJulian.h"
#include "time/orbits/cTle.h"

class cEci;
class cNoradBase;

class cOrbit {
 public:
  explicit cOrbit(const cTle& tle);
  virtual ~cOrbit();
  cOrbit(const cOrbit&) = delete;
  cOrbit& operator=(const cOrbit&) = delete;

  // Takes a new set (its own copy) and rebuilds the epoch, the Brouwer elements and the
  // model.
  void SetData(const cTle& tle);

  // The position (km) and velocity (km/s), TEME, at minutes after the epoch: true when the
  // model gives a valid position. The eci is left as it was otherwise, except that an eci
  // in Earth radii is turned into kilometres.
  bool getPosition(double minutes, cEci* eci);

  // From the international designator: 0-56 are 2000-2056, 57-99 are 1957-1999; -1
  // when its first two characters are not a number.
  int LaunchYear() const;
  // Epoch less the revolutions since launch over the mean motion; -1.0 before JD 0 or
  // when the set gives no mean motion.
  double LaunchDate() const;

  const cJulian& Epoch() const { return m_jdEpoch; }

  // How far from its epoch a set still places its satellite. SGP4's error is about a
  // kilometre at the epoch and grows by one to three kilometres a day, faster in low orbits
  // where drag is modelled only roughly (Vallado, Crawford, Hujsak and Kelso, "Revisiting
  // Spacetrack Report #3", AIAA 2006-6753; Kelso, "Validation of SGP4 and IS-GPS-200D
  // against GPS precision ephemerides", AAS 07-127). After two weeks a low satellite may be
  // tens of kilometres along its track, degrees in the sky of an observer beneath it; a
  // deep-space (SDP4) orbit, far from the drag and the observer, gets a month.
  static constexpr double kTrustedDaysNearEarth = 14.0;
  static constexpr double kTrustedDaysDeepSpace = 30.0;
  // Whether the set places its satellite at the Julian date (UT): within the days above on
  // either side of its epoch. False for a date that is no number.
  bool IsTrustedAt(double julianDate) const;
  double TrustedDays() const;
  const cTle& Tle() const { return m_tle; }
  const cNoradBase* Model() const { return m_pNoradModel; }
  double Period() const { return m_secPeriod; }

  // Brouwer mean elements at the epoch.
  double SemiMajor() const { return m_aeAxisSemiMajorRec; }   // Earth radii
  double SemiMinor() const { return m_aeAxisSemiMinorRec; }   // Earth radii
  double MeanMotion() const { return m_rmMeanMotionRec; }     // radians per minute
  double Perigee() const { return m_kmPerigeeRec; }           // km above the Earth's radius
  double PeriodMinutes() const;                               // 2 pi / mean motion

  // The set's elements in the model's units (radians, radians per minute).
  double Eccentricity() const;
  double Inclination() const;
  double RAAN() const;
  double ArgPerigee() const;
  double MeanAnomaly() const;
  double MeanMotionTle() const;  // the set's (Kozai) mean motion
  double BStar() const;          // per Earth radius

 private:
  cTle m_tle;
  cJulian m_jdEpoch;
  cNoradBase* m_pNoradModel = nullptr;
  double m_secPeriod = -1.0;
  double m_aeAxisSemiMajorRec = 0.0;
  double m_aeAxisSemiMinorRec = 0.0;
  double m_rmMeanMotionRec = 0.0;
  double m_kmPerigeeRec = 0.0;
};
