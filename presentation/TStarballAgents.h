#pragma once
// The starball motions of the dome editions: the sky of a situation kept turning as the star
// ball of a projection planetarium is turned by its motors. Each motion is one agent of the
// situation; its rate counts in steps of the unit speed (10 degrees per second of the agents'
// clock per 1.0, the sign giving the direction) and each frame sets the place from where the
// motion started when the rate was last set and the seconds since.
//
// - Daily motion and precession turn the observer's longitude.
// - Latitude moves the observer's latitude and stops at the poles (the rate stays set).
// - Heading turns the view's gaze longitude at twice the unit speed, unlocking the view.
// - Annual motion moves the date by years per minute of the clock (the rate is the panel's
//   slider position, see GetAnnualSpeed) and turns the longitude back with it, holding the
//   stars (sidereal mode) or the Sun (solar mode) still. A zero rate while it runs does not
//   halt it: it runs on until the longitude comes back to where the motion started from rest,
//   and ends there with the date matching that longitude exactly.
//
// An observer not on a body stops every motion but the heading at its next step.

#include "document/TStarballAgent.h"

class TPlanetLocation;

// The daily rotation: the observer's longitude.
class TDailyMotionAgent : public TStarballAgent {
 public:
  TDailyMotionAgent(TSituation* situation, double rate);
  void SetRate(double rate) override;
  void PerformTask() override;

 protected:
  TDailyMotionAgent(TSituation* situation, double rate, SInt16 labelItem);
};

// A further longitude drive, the same motion under its own name and keys.
class TPrecessionAgent : public TDailyMotionAgent {
 public:
  TPrecessionAgent(TSituation* situation, double rate);
};

// A drift in latitude, held within the poles.
class TLatitudeAgent : public TStarballAgent {
 public:
  TLatitudeAgent(TSituation* situation, double rate);
  void SetRate(double rate) override;
  void PerformTask() override;
};

// A turning of the view's heading.
class THeadingAgent : public TStarballAgent {
 public:
  THeadingAgent(TSituation* situation, double rate);
  void SetRate(double rate) override;
  void PerformTask() override;
};

// The annual motion of the Sun against the stars.
class TAnnualMotionAgent : public TStarballAgent {
 public:
  TAnnualMotionAgent(TSituation* situation, double rate);
  void SetRate(double rate) override;
  void PerformTask() override;
  // Running, or running on to where it started.
  bool IsActive() const override;
  // Ends the motion where it is (the observer does not move) and lets the panels show it.
  void FinalizeTask() override;
  // The solar and sidereal keys (when present and true they switch the mode and apply the
  // rate again), then the rate key.
  void ReadFromValueList(TValueList* list) override;
  void WriteToValueList(TValueList* list) override;

  bool IsSidereal() const { return fSidereal; }
  // The mode at once, the motion going on from where it is.
  void SetSidereal(bool sidereal);
  bool IsStopping() const { return fStopping; }
  // Years per minute of the clock that the motion runs at.
  double GetAnnualSpeed() const { return fAnnualSpeed; }
  // Years per minute of a slider position r: 2 (0.7 r + 0.3)^3 (with -0.3 for r < 0), times
  // the orbital period in years of the body the observer stands on when it has an orbit;
  // 0 at rest.
  double GetAnnualSpeedOf(double position) const;
  // The text shown beside the annual slider: that speed with four places and " YPM".
  LStr255 GetDisplayableRate(double position) const;

 private:
  TPlanetLocation* Location() const;

  bool fSidereal = true;
  bool fStopping = false;
  double fStartJulianDate = 0.0;
  double fStopLongitude = 0.0;
  double fAnnualSpeed = 0.0;    // years per minute
  double fSiderealRatio = 1.0;  // k / (k - 1), k the body's rotations per orbit
  double fSolarRate = 1.0;      // (k - 1) / (P 365.25): solar days per day
  double fPreviousLongitude = 0.0;
};
