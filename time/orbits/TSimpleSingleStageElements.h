#pragma once
// The element set of asteroids, comets, Earth satellites and bodies added by the user:
// fixed elements at an epoch, a mean motion with a decay, and a node that may turn. A set
// whose mean motion and distance put it around the Earth with a decay is moved as an
// Earth satellite, with the node regression and perigee advance of the Earth's
// flattening.
//
// The distance is the semi-major axis a below e = 0.99999 and the perihelion distance q
// from it on (the parabolic branch).

#include "time/orbits/TKeplerianElements.h"

class TSimpleSingleStageElements : public TKeplerianElements {
 public:
  // Epoch 0, distance 1 AU, mean motion 1 rad per century, everything else 0.
  TSimpleSingleStageElements();
  // e, q (AU), argument of perihelion, node and inclination (degrees), the Julian date of
  // perihelion, and the central mass (solar masses).
  TSimpleSingleStageElements(double e, double q, double argumentOfPerihelion, double node,
                             double inclination, double perihelionDate, double mass);
  explicit TSimpleSingleStageElements(LStream* stream);

  OSType GetClassID() const override;  // 'KSSS'
  ~TSimpleSingleStageElements() override;
  TKeplerianElements* Clone() const override;
  void WriteSelf(LStream* stream) const override;
  void ReadNASATwoLines(const LStr255& line1, const LStr255& line2, double qmin, double qmax,
                        double mass) override;
  void SetInclination(double i) override;
  void SetMeanAnomaly(double m) override;
  void SetEpochDate(double jd) override;
  void SetEccentricity(double e, double qmin) override;
  void SetAscendingNode(double node) override;
  void SetArgumentOfPerihelion(double omega) override;
  void SetMeanMotionNASA(double n, double mass, double qmin, double qmax) override;
  void SetMeanDistanceMoon(double a, double mass, double date, double qmin,
                           double qmax) override;
  void SetMeanDistance(double a, double mass, double qmin, double qmax) override;
  void SetArgumentOfPerihelionMoon(double omega) override;
  void SetAscendingNodeMoon(double node) override;
  void SetMeanLongitudeMoon(double L, double date) override;
  void SetPerihelionDistanceComet(double q, double mass, double date) override;
  void SetEccentricityComet(double e, double mass, double date) override;
  void SetMeanLongitudeComet(double L, double date) override;
  void SetPerihelionTimeComet(double jd) override;
  void SetArgumentOfPerihelionComet(double omega) override;
  void SetDecayRate(double decay) override;
  void SetCatalogNumber(long n) override;
  void SetEpochRevolutionNumber(long n) override;
  void SetElementSet(long n) override;
  void SetLaunchYear(long year) override;
  long GetLaunchYear() const override;
  void SetCalculatedLaunchDate(double jd) override;
  double GetCalculatedLaunchDate() const override;
  double GetMeanAnomaly(double date) override;
  double GetPerihelionTime(double date) override;
  double GetInclination(double date) override;
  double GetAscendingNode(double date) override;
  double GetArgumentOfPerihelion(double date) override;
  double GetPerihelionDistance(double date) override;
  double GetEccentricity(double date) override;
  double GetMeanMotion(double date) override;
  double GetDecayRate() const override;
  long GetElementSet() const override;
  long GetEpochRevolutionNumber() const override;
  long GetCatalogNumber() const override;
  double GetMeanAnomaly(const OrbitalElements& elements, double date) override;
  void GetMeanElements(OrbitalElements& out, double date) override;
  double GetMeanLongitude(double date) override;
  double GetMaxAngularVelocity() override;
  double GetFurthestDistance() override;
  double GetMeanDistance() override;
  virtual void ConvertToRadians();

  // Whether the set moves as an Earth satellite (filled on demand).
  bool IsEarthSatellite();

 private:
  void Invalidate() { fCacheValid = false; }
  void FillSatelliteCache();
  double EpochOrZero() const;
  bool IsParabolic() const;

  double fDistance = 1.0;       // a below e = 0.99999, q from it on (AU)
  double fEccentricity = 0.0;
  double fMeanLongitude = 0.0;  // at the epoch
  double fMeanMotion = 1.0;     // at the epoch, radians per century
  double fDecay = 0.0;          // half the rate of change of the mean motion, rad/cy^2
  double fInclination = 0.0;
  double fNode = 0.0;
  double fNodeRate = 0.0;       // per century
  double fPerihelion = 0.0;     // longitude of perihelion
  SInt32 fCatalogNumber = 0;
  SInt32 fRevolutionNumber = 0;
  SInt16 fElementSet = 0;
  SInt32 fLaunchYear = -1;
  double fLaunchDate = -1.0;

  bool fCacheValid = false;
  bool fEarthSatellite = false;
  double fNodeRegression = 0.0;  // radians per century
  double fPerigeeAdvance = 0.0;  // radians per century
};
