#pragma once
// Moons described by fixed Keplerian elements, as the solar-system description
// "ssystem_major.ini" of the stellarium-data package gives them: one "[section]" a body,
// "key=value" lines, "#" comments.
//
// A moon's elements (orbit_SemiMajorAxis km, orbit_Eccentricity, orbit_Inclination,
// orbit_AscendingNode, orbit_LongOfPericenter, orbit_MeanLongitude in degrees at
// orbit_Epoch, a Julian date (TT), and orbit_Period in days) are referred to its parent's
// equator, the x axis at the ascending node of that equator on the Earth's J2000.0 equator;
// the parent's pole is its rot_pole_ra, rot_pole_de (J2000.0 equatorial, degrees). A
// negative period means motion against the sense of that pole. Where the period's sign
// and the sense of the parent's rotation (rot_pole_w1) disagree, the elements are taken as
// referred to the opposite pole, so that a moon goes round with its planet's spin (the
// small moons of Pluto are given so).
//
// The moons are turned into element sets on the J2000.0 equator that are fixed in space,
// as their source means them.

#include <string>
#include <string_view>
#include <vector>

#include "bodies/PlanetTypes.h"

class TStaticPlanet;

struct TIniSection {
  std::string fName;  // between the brackets
  std::vector<std::pair<std::string, std::string>> fValues;

  // The value of the key (letter case ignored, as the file's own reader does), or null.
  const std::string* Find(std::string_view key) const;
  // The value as a number; false when missing or not a number.
  bool GetNumber(std::string_view key, double& value) const;
};

std::vector<TIniSection> ReadIniSections(std::string_view text);

struct TKeplerMoon {
  std::string fName;        // UTF-8
  std::string fParentName;  // UTF-8
  double fSemiMajorAxisKm = 0.0;
  double fEccentricity = 0.0;
  double fInclination = 0.0;  // degrees, all four on the parent's equator
  double fAscendingNode = 0.0;
  double fLongitudeOfPericentre = 0.0;
  double fMeanLongitude = 0.0;
  double fEpochJD = 2451545.0;
  double fPeriodDays = 0.0;  // negative: retrograde about the parent's pole
  double fRadiusKm = 0.0;
  bool fHasAbsoluteMagnitude = false;
  double fAbsoluteMagnitude = 0.0;
  double fAlbedo = 0.25;
  RGBColor fColour = {0xFFFF, 0xFFFF, 0xFFFF};
  // The moon's own rotation (degrees, degrees per century, degrees per day); when absent
  // it turns once an orbit about its parent's pole, or once in rot_periode hours.
  bool fHasRotation = false;
  double fPoleRA = 0.0, fPoleRARate = 0.0, fPoleDec = 0.0, fPoleDecRate = 0.0, fW0 = 0.0, fW1 = 0.0;
  double fRotationPeriodHours = 0.0;  // 0 when not given
  // The parent's pole and the sense of its rotation, from the parent's section.
  double fParentPoleRA = 0.0, fParentPoleDec = 90.0;
  double fParentRotationSign = 1.0;
};

// Every moon of the text with a complete set of elements, a positive radius and a parent
// section that gives the parent's pole; the moons that lack them are named in skipped (by
// their name, else their section's).
std::vector<TKeplerMoon> ReadKeplerMoons(std::string_view text, std::vector<std::string>* skipped);

// The moon's element set on the J2000.0 equator, in radians: what TSimpleSingleStageElements
// keeps. Exposed for tests.
struct TFixedElements {
  double fEpoch = 0.0;            // Julian centuries from J2000.0
  double fSemiMajorAxisAU = 0.0;
  double fEccentricity = 0.0;
  double fInclination = 0.0;
  double fAscendingNode = 0.0;
  double fLongitudeOfPericentre = 0.0;
  double fMeanLongitude = 0.0;    // at the epoch
  double fMeanMotion = 0.0;       // radians per Julian century, positive
};
TFixedElements ConvertToEquatorJ2000(const TKeplerMoon& moon);

// A description of the moon below the parent description (identifier planetID), filled
// for a user body's record: kind moon, names, colours, size, brightness, rotation and the
// element set (a TSimpleSingleStageElements on the J2000.0 equator). The caller owns it
// and links it.
TStaticPlanet* NewKeplerMoon(const TKeplerMoon& moon, PlanetID planetID, const TStaticPlanet& parent);
