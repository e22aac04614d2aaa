#pragma once
// What the orbit editor allows a body while it is edited: the least and greatest periapsis
// distance its element pages hand to the element set, the radius it may have beside its
// parent, and the physical changes that keep the body consistent (a new size within those
// limits, a new rotation rate that keeps the face turned as it is at the moment shown).
//
// Units: AU for distances and radii, kilometres on the diameter slider, Julian centuries
// (dynamical, from J2000.0) for times, revolutions per day on the rotation slider.

#include <optional>

class TStaticPlanet;

class UOrbitEditorLimits {
 public:
  static constexpr double kLeastRadius = 8.021504548866948e-11;     // AU, 12 m
  static constexpr double kGreatestRadius = 6.68458712405579e-4;    // AU, 100,000 km
  static constexpr double kAUPerDiameterKilometre = 3.342293562027895e-9;  // half a km in AU

  struct PeriapsisLimits {
    double fMin = -1.0;  // AU
    double fMax = -1.0;
  };
  // Around a parent body: from the larger of 10 km and 1.01 parent radii to a million parent
  // radii; around nothing (the Sun itself): 1 to 20 AU.
  static PeriapsisLimits GetPeriapsisLimits(const TStaticPlanet& body);
  // The parent body's mass in solar masses; 1 without a parent body.
  static double GetParentMass(const TStaticPlanet& body);
  static TStaticPlanet* GetParentBody(const TStaticPlanet& body);

  // The diameter slider: its ends and its value, kilometres.
  struct DiameterRange {
    double fLowKm = 0.0;
    double fHighKm = 0.0;
    double fValueKm = 0.0;
  };
  // The greatest radius at time T: 100,000 km, or beside a parent 15 % of the way from the
  // parent's surface to the periapsis, never under 12 m.
  static double GetRadiusLimit(TStaticPlanet& body, double T);
  // Clamps the body's radius into [12 m, limit] (the Sun's never) and gives the slider's
  // range: a tenth to six times the radius, both within the limits. Nothing without an
  // element set.
  static std::optional<DiameterRange> ConstrainPlanetRadius(TStaticPlanet& body, double T);
  // A diameter from the slider: half of it, within 12 m and 100,000 km, becomes the radius.
  static void SetDiameter(TStaticPlanet& body, double kilometres);
  // A rotation rate from the slider (revolutions per day): the prime meridian moves so that
  // the body keeps the orientation it has at time T.
  static void SetRotationRateKeepingFace(TStaticPlanet& body, double revolutionsPerDay, double T);
};
