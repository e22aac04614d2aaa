/*
 * Keeps one Universal Time date and what follows from it: delta T, recomputed at each setting, and
 * the Earth's orientation, recomputed when a getter finds its copy too far from the date. Date
 * changes end in SetJulianDirect, which stores the date, renews delta T and then tells the
 * listeners. It applies no limit, so callers that need the product's range pass the date through
 * ConstrainJulianDate. A value list may give the date in several forms, applied in a fixed order
 * on top of one another.
 */
#include "time/TTime.h"

#include <cmath>

#include "foundation/files/LStream.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "time/DeltaT.h"
#include "time/OstrelDateTimeRec.h"
#include "time/PrecessionNutation.h"
#include "time/TFlowingTime.h"
#include "time/TTimeServices.h"
#include "time/TUnit.h"
#include "time/UTimeFormatting.h"

namespace {

// The cached orientation of the Earth serves dates within this many days of its own.
constexpr double kOrientationTolerance = 0.05;

constexpr double kCenturiesPerDay = 2.7378507871321012e-5;  // 1 / 36525

// Info rows and their titles (string list 10100).
constexpr UInt32 kDateAtomType = 6700;
constexpr UInt32 kJulianDateAtomType = 6760;
constexpr UInt32 kTimeAtomOrder = 8;
constexpr short kInfoRowTitles = 10100;
constexpr short kJulianDateTitle = 1;
constexpr short kDateTitle = 4;

LStr255 ValueName(short item) { return LStr255(kTimeValueListNames, item); }

}  // namespace

// The object is still a plain TTime while this runs, so SetJulianDirect reaches the empty
// ComputerWhetherIsNow even when a derived class is being built.
TTime::TTime() {
  // Every creator sets a date at once; J2000.0 here gives delta T and the anchor a value.
  SetJulianDirect(kJ2000, true);
}

// WriteSelf puts the class ID before the date, but only the double is read here, so the ID must
// already have been consumed. A null stream leaves J2000.0.
TTime::TTime(LStream* stream) : TTime() {
  if (stream != nullptr) SetJulianDirect(stream->ReadDouble(), true);
}

TTime::~TTime() = default;

OSType TTime::GetClassID() const { return 'Time'; }

// Date 2488070 is 36525 days after J2000.0 and gives 1.0.
double TTime::GetDecimalCenturies() const { return (fJulianDate - kJ2000) * kCenturiesPerDay; }

double TTime::GetDynamicDecimalCenturies() const {
  return (fJulianDate + fDeltaT - kJ2000) * kCenturiesPerDay;
}

// ---------------------------------------------------------------------------------------
// Earth orientation (the cache)

double TTime::GetMeanObliquity() {
  // The initial fObliquityDate of 1e12 is far from real dates, so the first request computes.
  // After that a move of up to 0.05 day (72 minutes), in either direction, reuses the stored
  // values.
  if (std::fabs(fObliquityDate - fJulianDate) > kOrientationTolerance) UpdateObliquity();
  return fMeanObliquity;
}

double TTime::GetNutationInLongitude() {
  if (std::fabs(fObliquityDate - fJulianDate) > kOrientationTolerance) UpdateObliquity();
  return fNutationInLongitude;
}

double TTime::GetNutationInObliquity() {
  if (std::fabs(fObliquityDate - fJulianDate) > kOrientationTolerance) UpdateObliquity();
  return fNutationInObliquity;
}

void TTime::UpdateObliquity() {
  const double T = GetDecimalCenturies();  // UT: delta T is not added here
  fObliquityDate = fJulianDate;
  // Clocks on one thread often ask for the same instant one after another (a search's
  // situations stepping together): the last instant's nutation on the thread serves them all.
  struct Kept {
    bool fValid = false;
    double fT = 0.0, fMeanObliquity = 0.0, fLongitude = 0.0, fObliquity = 0.0;
    TMatrix fNutation, fEcliptic;
  };
  thread_local Kept kept;
  // The comparison is exact, unlike the tolerance in the getters: another clock's values are taken
  // over only for the identical instant. Being thread_local, the kept set needs no lock.
  if (!kept.fValid || kept.fT != T) {
    kept.fValid = true;
    kept.fT = T;
    kept.fMeanObliquity = MeanObliquity(T);
    Nutation1980(T, kept.fLongitude, kept.fObliquity);
    NutationMatrices(kept.fMeanObliquity, kept.fLongitude, kept.fObliquity, kept.fNutation, kept.fEcliptic);
  }
  fMeanObliquity = kept.fMeanObliquity;
  fNutationInLongitude = kept.fLongitude;
  fNutationInObliquity = kept.fObliquity;
  fNutationMatrix = kept.fNutation;
  fEclipticMatrix = kept.fEcliptic;
}

// Uses fMeanObliquity and fNutationMatrix as they stand, so UpdateObliquity must have run for the
// same date first.
void TTime::CalculatePrecess() {
  TMatrix meanOfDateToJ2000;
  MeanOfDateToJ2000(GetDecimalCenturies(), fMeanObliquity, meanOfDateToJ2000);
  TMatrix trueToMean;
  // The transpose of a rotation is its inverse, which turns mean-to-true into true-to-mean. In the
  // product below the right-hand factor acts first: true to mean of date, then mean of date to
  // J2000.0.
  trueToMean.AssignTranspose(fNutationMatrix);
  fPrecessionMatrix = meanOfDateToJ2000 * trueToMean;
  fPrecessionDate = fJulianDate;
}

void TTime::GetEclipticMatrixFloat(TMatrix& out) {
  if (std::fabs(fObliquityDate - fJulianDate) > kOrientationTolerance) UpdateObliquity();
  out = fEclipticMatrix;
}

void TTime::GetPrecessMatrixFloat(TMatrix& out, unsigned char asStored) {
  if (std::fabs(fPrecessionDate - fJulianDate) > kOrientationTolerance) {
    // Renewed even if the obliquity is still within tolerance, so that both factors of the
    // precession matrix belong to one date. With obliquity from day 10.00, precession from 9.96
    // and the date at 10.03, only the precession is too old, yet both are recomputed.
    UpdateObliquity();
    CalculatePrecess();
  }
  if (asStored) {
    out = fPrecessionMatrix;
  } else {
    out.AssignTranspose(fPrecessionMatrix);
  }
}

// ---------------------------------------------------------------------------------------
// Setting the date

void TTime::SetJulianDirect(double date, unsigned char anchor) {
  TTimeServices& services = TTimeServices::Get();
  fSetReading = services.Microseconds();
  fJulianDate = date;
  // Anchor date and stopwatch reading change as a pair. Without anchor the old pair stays, and
  // elapsed time still counts from it.
  if (anchor) {
    fAnchorDate = date;
    fAnchorReading = services.Microseconds();
  }
  // The now state and delta T are settled before the messages go out, so listeners read values
  // that match the new date. Setting an equal date broadcasts as well.
  ComputerWhetherIsNow();
  CalculateDeltaT();
  BroadcastMessage(TMessage(msg_DateWillBeAnnounced, 0));
  BroadcastMessage(TMessage(msg_DateWasSet, 0));
}

// The date is passed by value, so callers may give the same variable for both arguments. Without a
// product, or for a NaN, the date comes back unchanged with false.
bool TTime::ConstrainJulianDate(double date, double& out) const {
  out = date;
  const TProduct* product = TProduct::GetProduct(true);
  if (product == nullptr) return false;
  const double lowest = product->GetMinJulianDate();
  const double highest = product->GetMaxJulianDate();
  if (date < lowest) {
    out = lowest;
    return true;
  }
  if (date > highest) {
    out = highest;
    return true;
  }
  return false;
}

bool TTime::SetJulianDate(double date) {
  double limited = date;
  const bool wasLimited = ConstrainJulianDate(date, limited);
  SetJulianDirect(limited, true);
  return wasLimited;
}

double TTime::SetDynamicCenturies(double centuries) {
  const double dynamical = centuries / kCenturiesPerDay + kJ2000;
  double limited = dynamical;
  ConstrainJulianDate(dynamical, limited);
  // This first setting is there to get fDeltaT for the dynamical date. Listeners therefore hear
  // two settings; with a delta T of 0.001 day, 2488070 is followed by 2488069.999.
  SetJulianDirect(limited, true);
  // One pass: delta T as computed at the dynamical date.
  const double universal = dynamical - fDeltaT;
  ConstrainJulianDate(universal, limited);
  SetJulianDirect(limited, true);
  return universal;
}

// Restarts the elapsed time from the present date without changing it, so no message is sent.
void TTime::ResetAnchor() {
  fAnchorDate = fJulianDate;
  fAnchorReading = TTimeServices::Get().Microseconds();
}

void TTime::CalculateDeltaT() {
  const TApplicationBase* application = gXApplication;
  const int mode = application ? application->fDeltaTMode : 0;
  const double user = application ? application->fUserDeltaT : 0.0;
  fDeltaT = DeltaTDaysForPreferences(fJulianDate, mode, user);
}

void TTime::SetToSystemTime(unsigned char) {
  double date = TTimeServices::Get().ComputerJulian();
  ConstrainJulianDate(date, date);
  SetJulianDirect(date, true);
}

// Called at every setting of the date; a derived class that tracks the present overrides it.
void TTime::ComputerWhetherIsNow() {}

// ---------------------------------------------------------------------------------------
// Persistence

void TTime::WriteSelf(LStream* stream, long) {
  if (stream == nullptr) return;
  stream->WriteInt32(SInt32(GetClassID()));
  stream->WriteDouble(fJulianDate);
}

void TTime::RefreshFromStream(LStream* stream, long) {
  if (stream == nullptr) return;
  SetJulianDirect(stream->ReadDouble(), true);
}

void TTime::WriteToValueList(TValueList* list) {
  if (list == nullptr) return;
  list->SetDouble(ValueName(kJulianDateName), fJulianDate, 1, 18, false);
}

void TTime::ReadFromValueList(TValueList* list) {
  if (list == nullptr) return;
  TTimeSituation* situation = TTimeServices::Get().GetSituationBeingRead();
  TFlowingTime* situationTime = situation ? situation->GetTime() : nullptr;
  TTimeLocation* location = situation ? situation->GetTimeLocation() : nullptr;

  // The date: a Julian date, or the keyword for now (with an offset in days) or for today.
  LStr255 text;
  // The three keys are read in this order, so a local Julian date replaces this one, and a time of
  // day then applies to the date reached by then.
  if (list->Get(ValueName(kJulianDateName), text)) {
    LStr255 first, second, third, fourth;
    UStrings::ParseStringForCommaSeparatedArgs(text, first, second, third, fourth);
    if (situationTime != nullptr && first == GetTimeListItem(kValueListKeywords, kNowKeyword)) {
      situationTime->SetToSystemTime(true);
      const double days = double(second);
      // The offset is added after the clock was read: 0.5 means twelve hours from now. The sum is
      // not limited here; the last block limits the situation's date.
      if (second.Length() > 0 && !std::isnan(days)) SetJulianDirect(fJulianDate + days, true);
    } else if (situationTime != nullptr &&
               first == GetTimeListItem(kValueListKeywords, kTodayKeyword)) {
      // Local noon of the present day.
      situationTime->SetToSystemTime(true);
      // The clock has to be set first, because GetCivilDate converts the situation's present date.
      // Without a location the date stays at the current instant instead of noon.
      if (location != nullptr) {
        OstrelDateTimeRec civil;
        location->GetCivilDate(civil);
        civil.hour = 12;
        civil.minute = 0;
        civil.second = 0;
        double date = location->Civil2Julian(civil);
        ConstrainJulianDate(date, date);
        situationTime->SetJulianDirect(date, true);
      }
    } else {
      // Kept within the edition's range, as every setting of the date is.
      const double date = double(text);
      if (!std::isnan(date)) SetJulianDate(date);
    }
  }

  // A date in the location's local time.
  if (list->Get(ValueName(kLocalJulianDateName), text)) {
    double date = double(text);
    if (!std::isnan(date)) {
      // Local time is UT plus the delta, so it is subtracted: with a delta of 0.25 day, local
      // 2451545.5 becomes 2451545.25 UT. Without a location the value is taken as UT.
      if (location != nullptr) date -= location->GetLocalDelta();
      SetJulianDate(date);
    }
  }

  // A local time of day ("hh:mm:ss") on the location's present civil date.
  if (list->Get(ValueName(kLocalTimeOfDayName), text) && situationTime != nullptr &&
      location != nullptr && text.Find(':') != 0) {
    OstrelDateTimeRec civil;
    // Fills in year, month and day from the date set so far; only the time fields are replaced
    // below.
    location->GetCivilDate(civil);
    // Positions count from 1, and each extraction continues where the last one ended: "21:30:05"
    // gives 21, 30 and 5.
    long position = 1;
    LStr255 field;
    UStrings::ExtractDelimitedField(text, ':', position, field, true);
    civil.hour = SInt16(long(field));
    UStrings::ExtractDelimitedField(text, ':', position, field, true);
    civil.minute = SInt16(long(field));
    UStrings::ExtractDelimitedField(text, ':', position, field, true);
    civil.second = SInt16(long(field));
    double date = location->Civil2Julian(civil);
    ConstrainJulianDate(date, date);
    situationTime->SetJulianDirect(date, true);
  }

  // The situation's date stays within the edition's range.
  if (situationTime != nullptr) {
    double limited = situationTime->GetJulianDate();
    // Set again only when the limit moved the date, so a date in range causes no further messages.
    if (ConstrainJulianDate(limited, limited)) situationTime->SetJulianDirect(limited, true);
  }
}

// ---------------------------------------------------------------------------------------
// Display

void TTime::DisplayInfo(TTimeInfoLayer* layer, unsigned char julianLine, unsigned char dateLine,
                        TTimeInfoAtoms* atoms) {
  // Atoms take precedence over the layer: given atoms, only titled rows are appended and no text
  // is drawn. With neither, nothing happens.
  if (dateLine) {
    if (atoms != nullptr) {
      atoms->AppendSceneAtom(kDateAtomType, kTimeAtomOrder,
                             GetTimeListItem(kInfoRowTitles, kDateTitle));
    } else if (layer != nullptr) {
      LStr255 format;
      layer->GetDateTemplate(format);
      OstrelDateTimeRec date;
      jd_to_cal2(fJulianDate, date);
      LStr255 line;
      UTimeFormatting::Civil2FormattedString(date, format, line,
                                             UTimeFormatting::kUniversalTimeFormat);
      layer->DrawLine(line);
    }
  }
  if (julianLine) {
    if (atoms != nullptr) {
      atoms->AppendSceneAtom(kJulianDateAtomType, kTimeAtomOrder,
                             GetTimeListItem(kInfoRowTitles, kJulianDateTitle));
    } else if (layer != nullptr) {
      LStr255 line;
      layer->GetJulianDateTemplate(line);
      line.ReplaceArg(1, LStr255(fJulianDate, 1, 5));
      // Delta T is kept in days and shown in seconds: 0.00075 day gives 64.8.
      line.ReplaceArg(2, LStr255(fDeltaT * 86400.0, 1, 1));
      layer->DrawLine(line);
    }
  }
}
