/*
 * Provides the base of the orbital element sets, the conversion from an orbit's plane to the
 * equator of date, and the factory that rebuilds sets from a stream. The getters here ask the
 * virtual GetMeanElements and GetMeanLongitude for values at a date and derive anomalies, angles
 * and distances from them, so a subclass that overrides those two gets the rest. The base itself
 * describes a motionless body 0.001 AU from its centre. Drawing an orbit takes two steps:
 * GetEarthReferenceFrameMatrix leads from the orbit's plane to the set's frame, and
 * GetOrbit2EquatorialMatrix goes on from there according to fReferenceFrame.
 */
#include "time/orbits/TKeplerianElements.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/files/LStream.h"
#include "foundation/files/UAskUser.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "time/TTime.h"
#include "time/orbits/TDoubleStageElements.h"
#include "time/orbits/TGalileanElements.h"
#include "time/orbits/TMajorPlanetElements.h"
#include "time/orbits/TSimpleSingleStageElements.h"
#include "time/orbits/TSingleStageElements.h"

const SInt32 TKeplerianElements::kNASALineLength = 69;

// A const at namespace scope would be local to this file; the extern declaration in the header is
// what lets the Galilean set link to it.
const TMatrix AstroBigI(-0.05417519451482919, TMatrix::kXAxis);

const TMatrix gJ1950EquatorialToJ2000EquatorialFloat(0.9999256782, -0.0111820611, -0.0048579477,
                                                     0.011182061, 0.9999374784, -2.71765e-05,
                                                     0.0048579479, -2.71474e-05, 0.9999881997);

namespace {
constexpr SInt16 kElementMessagesList = 10030;
constexpr SInt16 kBadReferenceFrameIndex = 14;
}  // namespace

TOrbitParent::~TOrbitParent() = default;

TKeplerianElements::TKeplerianElements() = default;

// Reads in the order of WriteSelf, epoch and then frame code. Subclass constructors continue from
// the position left here, so a change to this record shifts what follows in theirs.
TKeplerianElements::TKeplerianElements(LStream* stream) {
  fEpoch = stream->ReadDouble();
  fReferenceFrame = stream->ReadInt8();
}

OSType TKeplerianElements::GetClassID() const { return 'KEPL'; }

TKeplerianElements::~TKeplerianElements() = default;

// Each subclass needs its own Clone; one that inherited this would be copied as a bare
// TKeplerianElements and lose its own fields.
TKeplerianElements* TKeplerianElements::Clone() const { return new TKeplerianElements(*this); }

void TKeplerianElements::WriteSelf(LStream* stream) const {
  stream->WriteDouble(fEpoch);
  stream->WriteInt8(fReferenceFrame);
}

// The base set (the Sun's) takes no changes.
void TKeplerianElements::ReadNASATwoLines(const LStr255&, const LStr255&, double, double,
                                          double) {}
void TKeplerianElements::SetInclination(double) {}
void TKeplerianElements::SetMeanAnomaly(double) {}
void TKeplerianElements::SetEpochDate(double) {}
void TKeplerianElements::SetEccentricity(double, double) {}
void TKeplerianElements::SetAscendingNode(double) {}
void TKeplerianElements::SetArgumentOfPerihelion(double) {}
void TKeplerianElements::SetMeanMotionNASA(double, double, double, double) {}
void TKeplerianElements::SetMeanDistanceMoon(double, double, double, double, double) {}
void TKeplerianElements::SetMeanDistance(double, double, double, double) {}
void TKeplerianElements::SetArgumentOfPerihelionMoon(double) {}
void TKeplerianElements::SetAscendingNodeMoon(double) {}
void TKeplerianElements::SetMeanLongitudeMoon(double, double) {}
void TKeplerianElements::SetPerihelionDistanceComet(double, double, double) {}
void TKeplerianElements::SetEccentricityComet(double, double, double) {}
void TKeplerianElements::SetMeanLongitudeComet(double, double) {}
void TKeplerianElements::SetPerihelionTimeComet(double) {}
void TKeplerianElements::SetArgumentOfPerihelionComet(double) {}
void TKeplerianElements::SetDecayRate(double) {}
void TKeplerianElements::SetCatalogNumber(long) {}
void TKeplerianElements::SetEpochRevolutionNumber(long) {}
void TKeplerianElements::SetElementSet(long) {}
void TKeplerianElements::SetLaunchYear(long) {}
long TKeplerianElements::GetLaunchYear() const { return -1; }
void TKeplerianElements::SetCalculatedLaunchDate(double) {}
double TKeplerianElements::GetCalculatedLaunchDate() const { return -1.0; }
void TKeplerianElements::SetReentryDate(double) {}

// An epoch of 0.08 centuries is 2922 days after J2000.0, Julian date 2454467.0.
double TKeplerianElements::GetEpochDate() const { return fEpoch * kDaysPerCentury + kJ2000; }

double TKeplerianElements::GetMeanAnomaly(double date) {
  OrbitalElements e;
  GetMeanElements(e, date);
  // The mean longitude comes from its own method because GetMeanElements leaves e.fMeanLongitude
  // at 0.
  return modpi2(GetMeanLongitude(date) - e.fLongitudeOfPerihelion);
}

double TKeplerianElements::GetPerihelionTime(double date) {
  OrbitalElements e;
  GetMeanElements(e, date);
  // Divides the angle still to go from the epoch to perihelion by the mean motion, which must not
  // be 0. With 0.5 radians to go at 100 radians a century, perihelion falls 0.005 centuries, or
  // 182.625 days, after the epoch. The angle is not reduced to one turn, so the result can lie
  // several periods from the epoch, on either side.
  return kJ2000 + kDaysPerCentury * (fEpoch + (e.fLongitudeOfPerihelion -
                                               GetMeanLongitude(fEpoch)) / GetMeanMotion(date));
}

double TKeplerianElements::GetInclination(double date) {
  OrbitalElements e;
  GetMeanElements(e, date);
  return modpi2(e.fInclination);
}

double TKeplerianElements::GetAscendingNode(double date) {
  OrbitalElements e;
  GetMeanElements(e, date);
  return modpi2(e.fAscendingNode);
}

double TKeplerianElements::GetArgumentOfPerihelion(double date) {
  OrbitalElements e;
  GetMeanElements(e, date);
  return modpi2(e.fLongitudeOfPerihelion - e.fAscendingNode);
}

double TKeplerianElements::GetPerihelionDistance(double date) {
  OrbitalElements e;
  GetMeanElements(e, date);
  return (1.0 - e.fEccentricity) * e.fSemiMajorAxis;
}

double TKeplerianElements::GetEccentricity(double date) {
  OrbitalElements e;
  GetMeanElements(e, date);
  return e.fEccentricity;
}

double TKeplerianElements::GetMeanMotion(double) { return 0.0; }
double TKeplerianElements::GetDecayRate() const { return 0.0; }
long TKeplerianElements::GetElementSet() const { return 0; }
long TKeplerianElements::GetEpochRevolutionNumber() const { return 0; }
long TKeplerianElements::GetCatalogNumber() const { return 0; }

// Spares callers that already hold the elements a second evaluation; they must be the elements of
// the same date.
double TKeplerianElements::GetMeanAnomaly(const OrbitalElements& elements, double date) {
  return modpi2(GetMeanLongitude(date) - elements.fLongitudeOfPerihelion);
}

void TKeplerianElements::GetMeanElements(OrbitalElements& out, double) {
  out = OrbitalElements();
  out.fSemiMajorAxis = 0.001;  // the Sun's tiny default orbit
}

double TKeplerianElements::GetMeanLongitude(double) { return 0.0; }
double TKeplerianElements::GetMaxAngularVelocity() { return 0.0; }
double TKeplerianElements::GetFurthestDistance() { return 0.001; }
double TKeplerianElements::GetMeanDistance() { return 0.0; }

void TKeplerianElements::GetEarthReferenceFrameMatrix(TMatrix& out,
                                                      const OrbitalElements& elements, double) {
  // Reading from the right, the orbit is turned in its own plane by the argument of perihelion,
  // tilted by the inclination and then turned to its node. The angles are negative because the
  // matrix leads from the orbit back to the reference frame.
  const double omega = elements.fLongitudeOfPerihelion - elements.fAscendingNode;
  out = TMatrix(-elements.fAscendingNode, TMatrix::kZAxis) *
        TMatrix(-elements.fInclination, TMatrix::kXAxis) * TMatrix(-omega, TMatrix::kZAxis);
}

double TKeplerianElements::GetOrbitalPeriod(double date) {
  if (GetEccentricity(date) > 0.99999999) return -999.0;
  date = std::clamp(date, -47.16, 100.0);
  // Measures the motion as a difference across 0.01 centuries, about a year centred on the date.
  // This relies on GetMeanLongitude returning the running angle: a value reduced to one turn would
  // spoil the difference. The base set has a constant longitude, so n is 0 and the period 50000.
  const double n = (GetMeanLongitude(date + 0.005) - GetMeanLongitude(date - 0.005)) / 0.01;
  if (n <= 0.0) return 50000.0;
  // A motion of 62.83 radians a century is ten turns, which gives 10 years.
  return 628.3185307179587 / n;  // 200 pi / n: centuries per turn, in years
}

void TKeplerianElements::GetOrbit2EquatorialMatrix(TMatrix& out, TTime* time,
                                                   const OrbitalElements& elements,
                                                   double date, const TOrbitParent* parent) {
  // Keeps the subclass matrix and the parent's pole within 80 centuries of J2000.0. The elements
  // themselves were evaluated by the caller and are used as given.
  date = std::clamp(date, -80.0, 80.0);
  TMatrix e;
  GetEarthReferenceFrameMatrix(e, elements, date);

  if (fReferenceFrame < kEclipticJ2000 || fReferenceFrame > kParentEquator ||
      (fReferenceFrame == kParentEquator && parent == nullptr)) {
    // An unknown code is taken as the ecliptic of date from now on, and the user told.
    // (Elements on a parent's equator without a parent are kept as they are and drawn
    // on the ecliptic of date this time.)
    if (fReferenceFrame != kParentEquator) {
      // Storing the new code means the next call passes the range test, so the message comes up
      // once for a set and not at every drawing. WriteSelf and Clone carry the replaced code from
      // then on.
      fReferenceFrame = kEclipticOfDate;
      UAskUser::AskUser(1, 0, LStr255(kElementMessagesList, kBadReferenceFrameIndex), LStr255(),
                        UAskUser::kStandardButton, UAskUser::kNoButton, UAskUser::kNoButton,
                        nullptr);
    }
    TMatrix ecliptic;
    time->GetEclipticMatrixFloat(ecliptic);
    out = ecliptic * e;
    return;
  }

  TMatrix p;  // J2000.0 equator to the true equator of date
  // Each product reads from right to left: orbit to the set's frame, ecliptic to equator where the
  // frame is an ecliptic, B1950 to J2000.0 where needed, and last to the equator of date. Every
  // case but kEquatorOfDate uses time, so it must not be null for them.
  switch (fReferenceFrame) {
    case kEclipticJ2000:
      time->GetPrecessMatrixFloat(p, false);
      out = p * gEclipticToEquatorialJ2000Float * e;
      break;
    case kEclipticB1950:
      time->GetPrecessMatrixFloat(p, false);
      out = p * gJ1950EquatorialToJ2000EquatorialFloat * gEclipticToEquatorialJ1950Float * e;
      break;
    case kEquatorJ2000:
      time->GetPrecessMatrixFloat(p, false);
      out = p * e;
      break;
    case kEquatorB1950:
      time->GetPrecessMatrixFloat(p, false);
      out = p * gJ1950EquatorialToJ2000EquatorialFloat * e;
      break;
    case kEclipticOfDate: {
      TMatrix ecliptic;
      time->GetEclipticMatrixFloat(ecliptic);
      out = ecliptic * e;
      break;
    }
    case kEquatorOfDate:
      out = e;
      break;
    case kParentEquator: {
      TPolar pole;
      parent->GetPoleLocation(pole, date);
      TMatrix back;  // the true equator of date back to J2000.0
      time->GetPrecessMatrixFloat(back, true);
      // Goes from the equator of date to J2000.0, turns x to the node of the parent's equator, 90°
      // past the pole's right ascension, and tilts z onto the pole. A pole at declination 64.5°
      // needs a tilt of 25.5°.
      const TMatrix toParent = TMatrix(std::numbers::pi / 2.0 - pole.theta, TMatrix::kXAxis) *
                               TMatrix(pole.phi + std::numbers::pi / 2.0, TMatrix::kZAxis) *
                               back;
      TMatrix fromParent;
      // The product is a pure rotation, so its transpose is its inverse and leads from the
      // parent's equator to the equator of date.
      fromParent.AssignTranspose(toParent);
      out = fromParent * e;
      break;
    }
  }
}

// Each code has to equal what GetClassID of that class returns, and a new subclass needs a case
// here before its records can be read. The caller owns the object.
TKeplerianElements* TKeplerianElements::CreateFromStream(OSType classID, LStream* stream) {
  switch (classID) {
    case 'KEPL': return new TKeplerianElements(stream);
    case 'KEMP': return new TMajorPlanetElements(stream);
    case 'KESS': return new TSingleStageElements(stream);
    case 'KEDS': return new TDoubleStageElements(stream);
    case 'KEGM': return new TGalileanElements(stream);
    case 'KSSS': return new TSimpleSingleStageElements(stream);
    default: return nullptr;
  }
}
