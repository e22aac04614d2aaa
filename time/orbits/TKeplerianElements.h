#pragma once
// Orbital element sets: how one body of the solar system moves around its parent, as mean
// elements that are functions of the date.
//
// Dates are Julian centuries of 36525 days from J2000.0 (JD 2451545.0); angles radians
// (rates per century); distances astronomical units; central masses solar masses.

#include "platform/MacTypes.h"

class LStr255;
class LStream;
class TMatrix;
class TPolar;
class TTime;

// The mean elements at one date.
struct OrbitalElements {
  double fSemiMajorAxis = 1.0;          // AU
  double fEccentricity = 0.0;
  double fInclination = 0.0;
  double fMeanLongitude = 0.0;          // left 0 by GetMeanElements
  double fLongitudeOfPerihelion = 0.0;  // varpi = node + argument of perihelion
  double fAscendingNode = 0.0;
};

// What an element set needs of the body its orbit is referred to: the parent's pole, for
// elements on the parent's equator. The solar-system bodies implement it.
class TOrbitParent {
 public:
  virtual ~TOrbitParent();
  // The pole at a date (centuries from J2000.0): right ascension and declination on the
  // J2000.0 equator, radius 1.
  virtual void GetPoleLocation(TPolar& out, double T) const = 0;
};

class TKeplerianElements {
 public:
  // The length of each line of a two-line element set.
  static const SInt32 kNASALineLength;

  enum EReferenceFrame : SInt8 {
    kEclipticJ2000 = 0,
    kEclipticB1950 = 1,
    kEquatorJ2000 = 2,
    kEquatorB1950 = 3,
    kEclipticOfDate = 4,
    kEquatorOfDate = 5,
    kParentEquator = 6,
  };

  TKeplerianElements();
  // Reads the record of WriteSelf (the class identifier has been read by the caller).
  explicit TKeplerianElements(LStream* stream);

  virtual OSType GetClassID() const;  // 'KEPL'
  virtual ~TKeplerianElements();
  virtual TKeplerianElements* Clone() const;
  virtual void WriteSelf(LStream* stream) const;
  // Two-line elements (line 1, line 2, least and greatest perihelion distance in AU, the
  // central mass); only the simple set takes them.
  virtual void ReadNASATwoLines(const LStr255& line1, const LStr255& line2, double qmin,
                                double qmax, double mass);
  virtual void SetInclination(double i);
  virtual void SetMeanAnomaly(double m);
  virtual void SetEpochDate(double jd);
  virtual void SetEccentricity(double e, double qmin);
  virtual void SetAscendingNode(double node);
  virtual void SetArgumentOfPerihelion(double omega);
  virtual void SetMeanMotionNASA(double n, double mass, double qmin, double qmax);
  virtual void SetMeanDistanceMoon(double a, double mass, double date, double qmin,
                                   double qmax);
  virtual void SetMeanDistance(double a, double mass, double qmin, double qmax);
  virtual void SetArgumentOfPerihelionMoon(double omega);
  virtual void SetAscendingNodeMoon(double node);
  virtual void SetMeanLongitudeMoon(double L, double date);
  virtual void SetPerihelionDistanceComet(double q, double mass, double date);
  virtual void SetEccentricityComet(double e, double mass, double date);
  virtual void SetMeanLongitudeComet(double L, double date);
  virtual void SetPerihelionTimeComet(double jd);
  virtual void SetArgumentOfPerihelionComet(double omega);
  virtual void SetDecayRate(double decay);
  virtual void SetCatalogNumber(long n);
  virtual void SetEpochRevolutionNumber(long n);
  virtual void SetElementSet(long n);
  virtual void SetLaunchYear(long year);
  virtual long GetLaunchYear() const;
  virtual void SetCalculatedLaunchDate(double jd);
  virtual double GetCalculatedLaunchDate() const;
  virtual void SetReentryDate(double jd);
  virtual double GetEpochDate() const;  // Julian date
  virtual double GetMeanAnomaly(double date);
  virtual double GetPerihelionTime(double date);  // Julian date
  virtual double GetInclination(double date);
  virtual double GetAscendingNode(double date);
  virtual double GetArgumentOfPerihelion(double date);
  virtual double GetPerihelionDistance(double date);
  virtual double GetEccentricity(double date);
  virtual double GetMeanMotion(double date);  // radians per century
  virtual double GetDecayRate() const;
  virtual long GetElementSet() const;
  virtual long GetEpochRevolutionNumber() const;
  virtual long GetCatalogNumber() const;
  virtual double GetMeanAnomaly(const OrbitalElements& elements, double date);
  virtual void GetMeanElements(OrbitalElements& out, double date);
  virtual double GetMeanLongitude(double date);
  virtual double GetMaxAngularVelocity();  // radians per century, at perihelion
  virtual double GetFurthestDistance();    // AU
  virtual double GetMeanDistance();        // AU
  // From the orbit's plane (x toward perihelion, z along the orbit's pole) to the set's
  // reference frame.
  virtual void GetEarthReferenceFrameMatrix(TMatrix& out, const OrbitalElements& elements,
                                            double date);

  // The period in years; -999.0 for an orbit that is not closed, 50000.0 when the mean
  // longitude does not increase.
  double GetOrbitalPeriod(double date);
  // From the orbit's plane to the equator of date of the situation's time.
  void GetOrbit2EquatorialMatrix(TMatrix& out, TTime* time, const OrbitalElements& elements,
                                 double date, const TOrbitParent* parent);

  double GetEpoch() const { return fEpoch; }  // centuries from J2000.0
  // For sets filled in code: the epoch as it stands, no limits.
  void SetEpoch(double centuries) { fEpoch = centuries; }
  SInt8 GetReferenceFrame() const { return fReferenceFrame; }
  void SetReferenceFrame(SInt8 code) { fReferenceFrame = code; }

  // A set read from its stream record, made by its class identifier; null for an unknown
  // identifier (the record is then left unread).
  static TKeplerianElements* CreateFromStream(OSType classID, LStream* stream);

 protected:
  double fEpoch = 0.0;         // centuries from J2000.0
  SInt8 fReferenceFrame = 0;   // EReferenceFrame
};

// Rx(-3.10401 degrees): the Galilean moons' reference plane.
extern const TMatrix AstroBigI;
// B1950.0 to J2000.0 equatorial directions.
extern const TMatrix gJ1950EquatorialToJ2000EquatorialFloat;
