#pragma once
// The date of a situation: one Julian date in Universal Time, the delta T that belongs to
// it, and the Earth's orientation for it (mean obliquity, nutation, and the nutation,
// ecliptic and precession matrices), computed on demand and kept while the date stays
// within 0.05 day, so that the bodies of one frame share one evaluation.
//
// Every setting of the date broadcasts message 9700 and then 9701.

#include "foundation/geometry/TMatrix.h"
#include "foundation/system/LBroadcaster.h"
#include "platform/MacTypes.h"

class LStream;
class TTimeInfoAtoms;
class TTimeInfoLayer;
class TValueList;

constexpr SInt32 msg_DateWillBeAnnounced = 9700;  // the date was set
constexpr SInt32 msg_DateWasSet = 9701;           // after every listener has had 9700

class TTime : public LBroadcaster {
 public:
  TTime();  // J2000.0, as set by SetJulianDirect
  // Reads one big-endian double, the Julian date.
  explicit TTime(LStream* stream);
  ~TTime() override;

  virtual OSType GetClassID() const;  // 'Time'
  virtual void ReadFromValueList(TValueList* list);
  virtual void WriteToValueList(TValueList* list);
  virtual void RefreshFromStream(LStream* stream, long version);
  virtual void WriteSelf(LStream* stream, long version);
  // The computer's clock, limited to the edition's range.
  virtual void SetToSystemTime(unsigned char);
  virtual void ComputerWhetherIsNow();
  // The date line and the Julian-date line of the info layer, or, with atoms, the rows
  // that the info panel shows for them.
  virtual void DisplayInfo(TTimeInfoLayer* layer, unsigned char julianLine,
                           unsigned char dateLine, TTimeInfoAtoms* atoms);

  double GetJulianDate() const { return fJulianDate; }  // UT
  double GetDeltaT() const { return fDeltaT; }          // days
  // Julian centuries of UT since J2000.0.
  double GetDecimalCenturies() const;
  // Julian centuries of dynamical time since J2000.0: what the ephemerides take.
  double GetDynamicDecimalCenturies() const;

  // Ecliptic of date to true equator of date.
  void GetEclipticMatrixFloat(TMatrix& out);
  // asStored false: J2000.0 mean equator to the true equator of date; true: back.
  void GetPrecessMatrixFloat(TMatrix& out, unsigned char asStored);
  // The quantities of the last evaluation (radians); brought up to date first.
  double GetMeanObliquity();
  double GetNutationInLongitude();
  double GetNutationInObliquity();

  // Stores the date without a limit; anchors the real-time flow when anchor is set.
  void SetJulianDirect(double date, unsigned char anchor);
  // out = date within the edition's range; true when it had to be limited.
  bool ConstrainJulianDate(double date, double& out) const;
  // Limits, then sets; true when the date was limited.
  bool SetJulianDate(double date);
  // Sets the date from dynamical centuries since J2000.0, with delta T taken at the
  // dynamical date in one pass; returns the universal date aimed at, before limiting.
  double SetDynamicCenturies(double centuries);
  void ResetAnchor();
  void CalculateDeltaT();

  // The cache of the Earth's orientation: obliquity, nutation and the nutation and
  // ecliptic matrices; then the precession matrix (after UpdateObliquity, same date).
  void UpdateObliquity();
  void CalculatePrecess();

 protected:
  double fAnchorDate = 2451545.0;    // Julian date (UT) of the last anchoring
  double fAnchorReading = 0.0;       // stopwatch, microseconds
  double fSetReading = 0.0;          // stopwatch, microseconds
  double fJulianDate = 2451545.0;    // UT
  double fDeltaT = 0.0;              // days
  double fMeanObliquity = 0.0;       // radians
  double fNutationInObliquity = 0.0; // radians
  double fNutationInLongitude = 0.0; // radians
  double fObliquityDate = 1e12;      // date of the obliquity, nutation, N and E
  double fPrecessionDate = 1e12;     // date of Q
  TMatrix fNutationMatrix;           // N: mean to true equator and equinox of date
  TMatrix fEclipticMatrix;           // E: ecliptic of date to true equator of date
  TMatrix fPrecessionMatrix;         // Q: true equator of date to J2000.0
};
