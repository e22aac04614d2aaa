/*
 * Chooses which rotation the Moon follows and converts, reads and writes its series record.
 * Construction reads the shared record and then the four term counts, and writing keeps that
 * order. The pole and the rotation angle both ask HasBuiltInRotation, so they switch together
 * between the IAU model and the stored constants.
 */
#include "bodies/TStaticChaprontPlanet.h"

#include <algorithm>
#include <cmath>

#include "bodies/BodyOrientation.h"
#include "bodies/MoonOrientation.h"
#include "bodies/TDynamicChaprontPlanet.h"
#include "bodies/TDynamicPlanet.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"

namespace {

constexpr SInt32 kMoonTermCounts[4] = {10, 21, 35, 60};

// Equal within what a record's round trip or a conversion of units may change.
bool SameConstant(double stored, double builtIn) {
  // The margin is absolute for values below 1 and relative above: 1e-9 for 0.5, about 8.4e-6 for
  // the rate of 8399.7.
  return std::fabs(stored - builtIn) <= 1e-9 * std::max(1.0, std::fabs(builtIn));
}

}  // namespace

TStaticChaprontPlanet::TStaticChaprontPlanet(PlanetID planetID, PlanetID parentID)
    : TStaticDataPlanet(planetID, parentID) {}

TStaticChaprontPlanet::TStaticChaprontPlanet(LStream* stream, const LFile* dataFile)
    : TStaticDataPlanet(stream, dataFile) {
  ReadTermCounts(stream, fTermCounts, kRows);
}

TDynamicPlanet* TStaticChaprontPlanet::CreateDynamic(TSituation* situation) {
  return new TDynamicChaprontPlanet(this, fPlanetID, fParentID, situation);
}

void TStaticChaprontPlanet::DoEndianFlipping(Handle data) {
  // A longitude and distance row takes 4 * 2 + 2 * 8 = 24 bytes, so the latitude rows start at 60
  // * 24 = 1440.
  const long latitude = FlipRows(data, 0, kRows, 4, 2);
  FlipRows(data, latitude, kRows, 4, 1);
}

void TStaticChaprontPlanet::WritePlanet(LStream* stream, SInt32 first, SInt32 second) {
  TStaticDataPlanet::WritePlanet(stream, first, second);
  // The built-in counts replace those read from a record, in memory as well as in the stream.
  std::copy(std::begin(kMoonTermCounts), std::end(kMoonTermCounts), fTermCounts);
  for (SInt32 count : fTermCounts) stream->WriteInt32(count);
}

double TStaticChaprontPlanet::GetPrimeMerdianRateWithCorrection(double T) const {
  const double rate = fRotationRate;
  const double c = std::clamp(T, -80.0, 80.0);
  // The absolute value slows the rate on both sides of J2000: T = 10 and T = -10 both give -750
  // arcseconds a century.
  const double k = -75.0 * kArcsecond * std::fabs(c);
  if (std::fabs(T) < 80.0) return rate + k;
  // Beyond 80 centuries the correction grows only linearly, with a slow drift.
  const double s = T >= 0.0 ? -4.631405703092153e-05 : 4.631405703092153e-05;  // 9.55296"
  double e = (rate + s * T) * (T - c);
  if (T > 0.0) e += T < 650.0 ? (T - 110.0) / 540.0 : (T - 650.0) / -750.0;
  // The angle gathered within 80 centuries plus the excess beyond, divided by T to give a mean
  // rate since J2000; T is never zero here.
  return (c * (rate + k) + e) / T;
}

bool TStaticChaprontPlanet::HasBuiltInRotation() const {
  return fPoleRARate == 0.0 && fPoleDecRate == 0.0 &&
         SameConstant(fPoleRA, kBuiltInPoleRightAscension * kRadiansPerDegree) &&
         SameConstant(fPoleDec, kBuiltInPoleDeclination * kRadiansPerDegree) &&
         SameConstant(fPrimeMeridian, kBuiltInPrimeMeridian) && SameConstant(fRotationRate, kBuiltInRotationRate);
}

void TStaticChaprontPlanet::GetPoleLocation(TPolar& pole, double T) const {
  if (!HasBuiltInRotation()) {
    TStaticPlanet::GetPoleLocation(pole, T);
    return;
  }
  const MoonOrientation orientation = IAUMoonOrientation(T);
  pole.phi = orientation.poleRightAscension;
  pole.theta = orientation.poleDeclination;
  pole.radius = 1.0;
}

double TStaticChaprontPlanet::GetRotationAngle(double T, double longitude) const {
  if (!HasBuiltInRotation())
    return BodyRotationAngle(T, GetPrimeMerdianRateWithCorrection(T), fPrimeMeridian, longitude);
  return modpi2(IAUMoonOrientation(T).primeMeridian + longitude);
}
