/*
 * Computes the curves of a graph by sampling the charted objects over a span of time in a private
 * situation, whose selection list is the list of charted objects. Setters change the span, centre
 * or objects and mark the values stale; UpdateValues then fills a ring of records, sets the value
 * axis and refines some minima and maxima between samples. CalculateValueRecord serves the ring,
 * the searches and the text export, and moves the private situation's clock to the date it
 * computes. Slot i of a record belongs to selection i + 1, so charting or dropping an object
 * discards the records.
 */
#include "analysis/graph/TGraphingEngine.h"

#include <algorithm>
#include <cmath>

#include "bodies/PlanetTypes.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "document/TSituation.h"
#include "foundation/system/UMainThread.h"
#include "foundation/files/TExportText.h"
#include "foundation/geometry/CoordinateSystemEnum.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TLocation.h"
#include "location/TLocationMessage.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"
#include "selection/TSelectionList.h"
#include "time/OstrelDateTimeRec.h"
#include "time/TFlowingTime.h"
#include "time/UTimeUtilities.h"

namespace {

constexpr double kMetresToAU = 6.684587124055793e-12;
constexpr float kSizesModeValue = 1e-20f;
// The golden-section ratios.
constexpr double kGoldenR = 0.61803399;
// This is 1 - 0.61803399, the ratio that lets a search keep one of its two inner points each round
// and compute just one new value.
constexpr double kGoldenC = 0.38196601;
constexpr int kGoldenRounds = 15;
// Sun-Moon minima: a step between 4 minutes and 5 days, refined to 4 minutes, one per
// synodic month.
constexpr double kNewMoonTolerance = 1.0 / 360.0;
constexpr double kSynodicMonth = 29.5;
// Satellite maxima: a step above 18 seconds, refined to 18 seconds, one per 1.5 hours.
constexpr double kSatelliteTolerance = 0.00020833333333333332;
constexpr double kSatellitePass = 0.0625;
// String lists of the export's titles.
constexpr SInt16 kColumnTitles = 10155;
constexpr SInt16 kModeNames = 10273;

// False for a null selection too, since dynamic_cast of a null pointer gives null.
bool IsBody(const TSelection* selection, PlanetID id) {
  auto* planet = dynamic_cast<const TPlanetSelection*>(selection);
  return planet != nullptr && planet->GetPlanetID() == id;
}

}  // namespace

TGraphingEngine::ViewShownQuery TGraphingEngine::sViewIsShown = nullptr;

namespace {

// The situation is made on the main thread whichever thread builds the engine, as the deleter also
// destroys it there. The return relies on Run having finished the block, which fills a local by
// reference.
TSituation* MakeEngineSituation() {
  TSituation* made = nullptr;
  // Asked before Run, because inside the block the answer would be that of the main thread.
  const bool elsewhere = !UMainThread::IsMainThread();
  UMainThread::Run([&] {
    made = new TSituation(nullptr, true);
    // An engine computing beside the main thread keeps a clock of its own, never the master
    // time the sky windows share.
    if (elsewhere) made->SyncTime(false);
  });
  return made;
}

}  // namespace

void TGraphingEngine::SituationDeleter::operator()(TSituation* situation) const {
  UMainThread::Run([situation] { delete situation; });
}

TGraphingEngine::TGraphingEngine(TGraphView* view) : fSituation(MakeEngineSituation()), fGraphView(view) {
  // Clearing every situation's selections leaves the charted objects alone, and no orbit of
  // the engine's bodies is ever drawn.
  fSituation->SetKeepsSelectionsOnClearAll(true);
  if (TDynamicPlanet* root = fSituation->GetRootPlanet()) root->SetOrbitImmediate(false, true, kAnyPlanetType);
}

TGraphingEngine::~TGraphingEngine() = default;

// Empties the ring, so the next UpdateValues allocates for its own width and computes each record
// anew. Pointers obtained from GetValueRecord are invalid after this.
void TGraphingEngine::DropRecords() {
  fRecordCount = 0;
  fRecords.reset();
  fNeedsUpdate = true;
}

// Maps position k in time order to a slot of the ring. With 104 records and fFirstRecord 100, k =
// 6 gives 106 % 104 = slot 2. In C++ the remainder of a negative number is not positive, hence the
// correction. fRecordCount must not be 0 here.
TValueRecord& TGraphingEngine::Logical(long k) {
  long index = (k + fFirstRecord) % fRecordCount;
  if (index < 0) index += fRecordCount;
  return fRecords[index];
}

// Null when there are no records; otherwise positions wrap, so k = fRecordCount gives the record
// of k = 0.
TValueRecord* TGraphingEngine::GetValueRecord(long k) {
  if (fRecordCount <= 0 || !fRecords) return nullptr;
  return &Logical(k);
}

void TGraphingEngine::SetTimeRange(double days) {
  if (days == fTimeRange) return;
  fTimeRange = std::clamp(days, kMinimumTimeRange, kMaximumTimeRange);
  DropRecords();
}

// A move of at most half the range keeps the records that still fit; a longer one starts over.
void TGraphingEngine::SetCentralTime(double jd) {
  if (jd == fCentralTime) return;
  if (std::fabs(jd - fCentralTime) > fTimeRange * 0.5 || fRecordCount <= 0) {
    DropRecords();
    fCentralTime = jd;
    return;
  }
  // The ring turns: records keep their stored times, and those now out of place are
  // recomputed by the next update.
  const double start = jd - fTimeRange * 0.5;
  // Each step turns the ring by one record. Moving fFirstRecord from 0 to 3 makes the former
  // records 0, 1 and 2 the last three in time order; their stored dates no longer match their
  // positions, so UpdateValues computes them again.
  if (jd >= fCentralTime) {
    while (start > fFirstRecordTime) {
      fFirstRecordTime += fTimeStep;
      ++fFirstRecord;
    }
  } else {
    while (start < fFirstRecordTime) {
      fFirstRecordTime -= fTimeStep;
      --fFirstRecord;
    }
  }
  // The loops can carry the index below 0 or past the end, so it is brought back to 0 to
  // fRecordCount - 1.
  fFirstRecord %= fRecordCount;
  if (fFirstRecord < 0) fFirstRecord += fRecordCount;
  fNeedsUpdate = true;
  fCentralTime = jd;
}

// ---------------------------------------------------------------------------- objects

void TGraphingEngine::StartChartingSelection(const TSelection* selection) {
  // Charting an object twice would give it two slots, so one already in the list is left alone and
  // the records survive.
  if (selection == nullptr || IsChartingSelection(selection)) return;
  // (The graph browser's row for it comes with the graph's browser.)
  fSituation->AddSelection(const_cast<TSelection*>(selection), false, true);
  DropRecords();
}

void TGraphingEngine::StopChartingSelection(TSelection* selection) {
  fSituation->RemoveSelection(selection, true);
  DropRecords();
}

void TGraphingEngine::StopChartingAll() {
  fSituation->SetSelected(nullptr);
  DropRecords();
}

bool TGraphingEngine::IsChartingSelection(const TSelection* selection) const {
  return selection != nullptr && fSituation->IsSelected(selection);
}

long TGraphingEngine::GetNumberOfSelections() const { return fSituation->GetNumberOfSelections(); }

// Numbers start at 1 in list order, and -1 means null or not charted. Matching goes by AreEqual
// and not by address, so the caller need not hold the engine's own object.
long TGraphingEngine::GetSelectionNumber(const TSelection* selection) const {
  if (selection == nullptr) return -1;
  const TSelectionList& list = fSituation->GetSelections();
  for (ArrayIndexT i = 1; i <= ArrayIndexT(list.GetCount()); ++i)
    if (list[i]->AreEqual(selection)) return long(i);
  return -1;
}

void TGraphingEngine::GetSelectionForIndex(long number, TSelection*& out) const {
  out = nullptr;
  const TSelectionList& list = fSituation->GetSelections();
  if (number < 1 || number > long(list.GetCount())) return;
  out = list[ArrayIndexT(number)];
}

// ---------------------------------------------------------------------------- update

bool TGraphingEngine::ViewIsInMagnitudeMode() const {
  // Looks at the view's own preferences, not at those handed to UpdateValues; an engine without a
  // view is never in this mode.
  return fGraphView != nullptr && fViewPrefs != nullptr && fViewPrefs->fGraphMode == kGraphMagnitude;
}

// Elongation is measured from selection 1, so this charts a reference: the Sun for planets without
// moons, the parent body for moons without planets (Jupiter for Io). A mix of both, or neither,
// leaves the list as it is.
void TGraphingEngine::PrepareElongations() {
  bool planets = false, moons = false, sunCharted = false;
  const TSelection* firstMoon = nullptr;
  const TSelectionList& list = fSituation->GetSelections();
  for (ArrayIndexT i = 1; i <= ArrayIndexT(list.GetCount()); ++i) {
    const ObjectType type = list[i]->GetObjectTypeID();
    if (type == 'sPxx') planets = true;
    if (type == 'sSxx') sunCharted = true;
    if (type == 'sMxx') {
      moons = true;
      if (firstMoon == nullptr) firstMoon = list[i];
    }
  }
  if (planets && !moons) {
    TPlanetSelection sun(kSunID);
    const bool first = list.GetCount() > 0 && list[1]->GetObjectTypeID() == 'sSxx';
    // A Sun further down the list is taken out and added again, since in its old place it would be
    // one more curve and not the reference.
    if (!sunCharted || !first) {
      if (sunCharted) fSituation->RemoveSelection(&sun, true);
      fSituation->AddSelection(&sun, true, true);
    }
  } else if (moons && !planets) {
    auto* moon = dynamic_cast<const TPlanetSelection*>(firstMoon);
    TStaticPlanet* description = moon != nullptr ? moon->GetStaticPlanet(fSituation.get()) : nullptr;
    if (description != nullptr) {
      // The first moon in the list decides which parent is added, even when the list holds moons
      // of several bodies.
      TPlanetSelection parent(description->GetParentID());
      if (!IsChartingSelection(&parent)) fSituation->AddSelection(&parent, true, true);
    }
  }
}

// Returns at once while nothing is stale. The order counts: reference objects come first because
// they change which selection owns which slot, then the samples, then the axis and the searches
// that read them.
void TGraphingEngine::UpdateValues(float width, TConjunctionPrefs& prefs) {
  if (!fNeedsUpdate) return;
  if (prefs.fGraphMode == kGraphElongation) PrepareElongations();

  if (fRecordCount <= 0 || !fRecords) {
    // One sample for 3 units of width, plus margins. A width of 300 gives n = 104 and a step of
    // range / 101; the first record lies one step before the left edge and the last one step after
    // the right.
    const SInt32 n = SInt32(std::trunc(width / 3.0f + 4.0f));
    fRecords = std::make_unique<TValueRecord[]>(std::size_t(std::max<SInt32>(n, 1)));
    fFirstRecord = 0;
    fRecordCount = n;
    fTimeStep = fTimeRange / double(n - 3);
    fFirstRecordTime = fCentralTime - fTimeRange * 0.5 - fTimeStep;
    // Date 0 matches no position on the time axis, so the loop below computes each new record.
    for (SInt32 i = 0; i < n; ++i) fRecords[i].fJulianDate = 0.0;
  }

  TCartesian reference;
  for (long k = 0; k < fRecordCount; ++k) {
    TValueRecord& record = Logical(k);
    const double t = double(k) * fTimeStep + fFirstRecordTime;
    // Near Julian date 2451545 the tolerance is about 0.000245 days, or 21 seconds, which absorbs
    // rounding from turning the ring. A record that a search has moved farther than that is put
    // back on the grid. Dates alone are compared, so a new mode or option needs DropRecords to
    // reach existing records.
    if (std::fabs(t - record.fJulianDate) > record.fJulianDate * 1e-10) {
      record.fJulianDate = t;
      record.fMode = prefs.fGraphMode;
      CalculateValueRecord(record, reference, prefs.fShowSizes, prefs.fShowDaylight);
    }
  }

  // The value axis.
  const bool magnitudeView = ViewIsInMagnitudeMode();
  // Negated magnitudes can all lie below zero: magnitudes 5 to 8 become -5 to -8, and a start at 0
  // would stretch the axis. That mode therefore starts from the first record.
  double largest = 1e-13, smallest = 0.0;
  if (magnitudeView && fRecordCount > 0) {
    largest = Logical(0).fMaximum;
    smallest = Logical(0).fMinimum;
  }
  double largestHalf = 1e-13, smallestHalf = 0.0;
  for (long k = 0; k < fRecordCount; ++k) {
    const TValueRecord& record = Logical(k);
    largest = std::max<double>(largest, record.fMaximum);
    smallest = std::min<double>(smallest, record.fMinimum);
    largestHalf = std::max<double>(largestHalf, record.fMaxHalfSize);
    smallestHalf = std::min<double>(smallestHalf, record.fMaxHalfSize);
  }
  switch (prefs.fGraphMode) {
    case kGraphSeparation:
      fValueTop = largest;
      fValueBottom = smallest;
      if (prefs.fShowSizes) {
        fValueTop = std::max(fValueTop, largestHalf);
        fValueBottom = std::min(fValueBottom, smallestHalf);
      }
      break;
    case kGraphAltitude:
      // Fixed from the horizon to the zenith (pi / 2), so the scale holds still as time moves; an
      // object below the horizon falls under the axis.
      fValueBottom = 0.0;
      fValueTop = 1.5707963267948966;
      break;
    case kGraphMagnitude:
      fValueBottom = smallest;
      fValueTop = largest;
      break;
    case kGraphDistance:
      fValueBottom = 0.0;
      fValueTop = largest;
      break;
    case kGraphElongation:
      fValueTop = prefs.fShowSizes ? std::max(largest, largestHalf) : largest;
      // Zero stays in the middle of the axis, where the reference's own curve runs.
      fValueBottom = -fValueTop;
      break;
    case kGraphSizes:
      fValueBottom = smallestHalf;
      fValueTop = largestHalf;
      break;
    default:
      fValueTop = 1e-13;
      fValueBottom = 0.0;
      break;
  }

  // The searches compare neighbouring samples, so they need the complete grid, and they overwrite
  // the records at the turns they find.
  FindSunMoonSeparationMinimums(reference, prefs);
  FindSatelliteAltitudeMaximums(reference, prefs);
  fNeedsUpdate = false;
}

void TGraphingEngine::CalculateValueRecord(TValueRecord& record, TCartesian& reference, bool computeSizes,
                                           bool computeSkyColour) {
  // The caller sets the record's date and mode first. One pass asks the objects for their raw
  // quantities; a second turns directions into angles, which needs selection 1's direction from
  // the first. With nothing charted, the extremes are reset and the clock stays where it was.
  ++fEvaluations;
  const bool magnitudeView = ViewIsInMagnitudeMode();
  // The maximum starts low and the minimum high so that negated magnitudes replace both; in the
  // other modes the extremes start from 0.
  record.fMaximum = magnitudeView ? -35.0f : 0.0f;
  record.fMinimum = magnitudeView ? 35.0f : 0.0f;
  record.fMaxHalfSize = 0.0f;
  const TSelectionList& list = fSituation->GetSelections();
  const int n = std::min<int>(int(list.GetCount()), kMaxChartedObjects);
  if (n == 0) return;
  TSituation* situation = fSituation.get();
  situation->GetTime()->SetJulianDate(record.fJulianDate);

  record.fSkyColour = {0, 0, 0};
  if (computeSkyColour) {
    if (TLocation* location = situation->GetLocation()) {
      RGBColor halo{};
      SInt16 level = 0;
      location->GetSky(record.fSkyColour, halo, level, nullptr, nullptr);
    }
  }

  const SInt32 mode = record.fMode;
  const bool positions = mode == kGraphSeparation || mode == kGraphAltitude || mode == kGraphElongation;
  const bool sizes = computeSizes || mode == kGraphSizes;
  TCartesian directions[kMaxChartedObjects];
  for (int i = 0; i < n; ++i) {
    record.fValue[i] = 0.0f;
    record.fOcculted[i] = record.fTransiting[i] = record.fInShadow[i] = record.fCastingShadow[i] = false;
    TSelection* object = list[ArrayIndexT(i + 1)];
    if (object == nullptr) continue;
    if (positions) object->GetCentreFloat(situation, directions[i]);
    if (sizes) {
      const double size = object->GetAngularSize(situation);
      // An object without a size gets a marker; half of the sentinel would look like an ordinary
      // number.
      record.fHalfSize[i] = size == kNoAngularSize ? kNoHalfSize : float(size * 0.5);
      record.fMaxHalfSize = std::max(record.fMaxHalfSize, record.fHalfSize[i]);
    }
    if (mode == kGraphMagnitude) {
      // Negated so that brighter objects stand higher: magnitude -1.5 becomes 1.5 and magnitude 6
      // becomes -6.
      record.fValue[i] = float(-object->GetMagnitude(situation));
    } else if (mode == kGraphDistance) {
      record.fValue[i] = float(object->GetDistance(situation) * kMetresToAU);
    }
    if (auto* body = dynamic_cast<TPlanetSelection*>(object)) {
      record.fOcculted[i] = body->IsCurrentlyOccultedByParent(situation);
      record.fTransiting[i] = body->IsCurrentlyTransitingParent(situation);
      record.fInShadow[i] = body->IsInParentsShadow(situation);
      record.fCastingShadow[i] = body->IsCastingShadowOnParent(situation);
    }
  }
  if (positions) reference = directions[0];

  TCartesian eclipticReference;
  if (mode == kGraphElongation) {
    situation->CoordSystem2CoordSystemFloat(kJ2000Coordinates, kEclipticCoordinates, reference, eclipticReference);
    // With z removed both vectors lie in the ecliptic plane, so the angle between them is the
    // difference in ecliptic longitude and latitude plays no part.
    eclipticReference.z = 0.0;
  }
  for (int i = 0; i < n; ++i) {
    float value = record.fValue[i];
    switch (mode) {
      case kGraphSeparation:
        value = float(TCartesian::AngleBetweenPoints(directions[i], reference, false));
        break;
      case kGraphAltitude: {
        TCartesian local;
        situation->CoordSystem2CoordSystemFloat(kJ2000Coordinates, kLocalCoordinates, directions[i], local);
        value = float(TPolar(local).theta);
        break;
      }
      case kGraphElongation: {
        TCartesian ecliptic;
        situation->CoordSystem2CoordSystemFloat(kJ2000Coordinates, kEclipticCoordinates, directions[i], ecliptic);
        ecliptic.z = 0.0;
        value = float(TCartesian::AngleBetweenPoints(eclipticReference, ecliptic, true));
        break;
      }
      case kGraphSizes:
        value = kSizesModeValue;
        // The first pass has already found the largest half size, which becomes the record's top;
        // the constant value is negligible beside a real size.
        record.fMaximum = record.fMaxHalfSize;
        break;
      default:
        break;
    }
    record.fValue[i] = value;
    record.fMaximum = std::max(record.fMaximum, value);
    record.fMinimum = std::min(record.fMinimum, value);
  }
}

// ---------------------------------------------------------------------------- extrema

void TGraphingEngine::PerformGoldenSectionSearch(double a, double b, double c, TCartesian& reference,
                                                 TConjunctionPrefs& prefs, long number, double tolerance,
                                                 TValueRecord* record, bool minimise) {
  // Narrows the bracket a, b, c around a turn near b, treating a maximum as the minimum of the
  // negated value. The record is the workspace and each evaluation overwrites it; the dates come
  // by value because b may be that record's own date.
  if (record == nullptr || number < 1 || number > kMaxChartedObjects) return;
  const int slot = int(number - 1);
  auto f = [&](double t) {
    record->fJulianDate = t;
    CalculateValueRecord(*record, reference, prefs.fShowSizes, prefs.fShowDaylight);
    const double value = record->fValue[slot];
    return minimise ? value : -value;
  };
  double x0 = a, x3 = c, x1, x2;
  // The new point goes into the wider half. Equal halves take the second branch: a = 0, b = 1, c =
  // 2 gives x1 = 0.618 and x2 = 1.
  if (std::fabs(c - b) > std::fabs(b - a)) {
    x1 = b;
    x2 = b + kGoldenC * (c - b);
  } else {
    x2 = b;
    x1 = b - kGoldenC * (b - a);
  }
  double f1 = f(x1);
  double f2 = f(x2);
  // Each round cuts off the end beside the worse inner point and reuses the better one. If f2 < f1
  // in that example, the bracket becomes 0.618 to 2 with inner points 1 and 1.382. With the two
  // values above, a search makes at most 17 evaluations.
  for (int round = 0; round < kGoldenRounds && std::fabs(x3 - x0) > tolerance; ++round) {
    if (f2 < f1) {
      x0 = x1;
      x1 = x2;
      x2 = kGoldenR * x2 + kGoldenC * x3;
      f1 = f2;
      f2 = f(x2);
    } else {
      x3 = x2;
      x2 = x1;
      x1 = kGoldenR * x1 + kGoldenC * x0;
      f2 = f1;
      f1 = f(x1);
    }
  }
  // The record ends at x1 with its value there, whichever inner point was better.
  record->fJulianDate = x1;
  // The last evaluation may have been at x2, so this object's value is put back as well, with the
  // sign of a maximum restored.
  record->fValue[slot] = float(minimise ? f1 : -f1);
}

void TGraphingEngine::ScanForExtrema(TCartesian& reference, TConjunctionPrefs& prefs, long number, bool minimise,
                                     double tolerance, long skip) {
  const long n = fRecordCount;
  if (n - 1 <= 2) return;
  const int slot = int(number - 1);
  auto v = [&](long k) { return double(Logical(k).fValue[slot]); };
  double d0 = v(1) - v(0);
  for (long k = 2; k < n - 1; ++k) {
    double d1 = v(k) - v(k - 1);
    // A turn is a change of sign between successive differences. Values 5, 3, 4 give d0 = -2 and
    // d1 = 1, a minimum near the middle sample, whose record receives the refined date and value.
    // Equal neighbours make no turn.
    const bool turning = minimise ? (d0 < 0.0 && d1 > 0.0) : (d0 > 0.0 && d1 < 0.0);
    if (turning) {
      PerformGoldenSectionSearch(Logical(k - 2).fJulianDate, Logical(k - 1).fJulianDate, Logical(k).fJulianDate,
                                 reference, prefs, number, tolerance, &Logical(k - 1), minimise);
      // Jumps to shortly before the next expected turn. The end is checked before v(k) is read,
      // because Logical would wrap round to the start, and the difference is taken anew since the
      // old one belongs to samples before the jump.
      if (skip > 1) {
        k += skip;
        if (k >= n - 2) break;
        d1 = v(k) - v(k - 1);
      }
    }
    d0 = d1;
  }
}

void TGraphingEngine::FindSunMoonSeparationMinimums(TCartesian& reference, TConjunctionPrefs& prefs) {
  if (prefs.fGraphMode != kGraphSeparation) return;
  // A step no longer than the tolerance is already as fine as a search would get.
  if (!(fTimeStep > kNewMoonTolerance && fTimeStep < 5.0)) return;
  if (GetNumberOfSelections() != 2) return;
  TSelection *first = nullptr, *second = nullptr;
  GetSelectionForIndex(1, first);
  GetSelectionForIndex(2, second);
  long moon = 0;
  if (IsBody(first, kSunID) && IsBody(second, kMoonID)) moon = 2;
  if (IsBody(first, kMoonID) && IsBody(second, kSunID)) moon = 1;
  if (moon == 0) return;
  // A step of 1 day gives 29 - 2 = 27 samples to skip, which lands short of the next new Moon.
  ScanForExtrema(reference, prefs, moon, true, kNewMoonTolerance, long(std::trunc(kSynodicMonth / fTimeStep)) - 2);
}

void TGraphingEngine::FindSatelliteAltitudeMaximums(TCartesian& reference, TConjunctionPrefs& prefs) {
  if (prefs.fGraphMode != kGraphAltitude || GetNumberOfSelections() < 1 || fRecordCount <= 3) return;
  // The step is the range divided by fRecordCount - 3, so the first test means a range under 12
  // days; the check above keeps that divisor positive.
  if (!(12.0 / double(fRecordCount - 3) > fTimeStep && fTimeStep > kSatelliteTolerance)) return;
  const long count = std::min<long>(GetNumberOfSelections(), kMaxChartedObjects);
  for (long number = 1; number <= count; ++number) {
    TSelection* object = nullptr;
    GetSelectionForIndex(number, object);
    auto* body = dynamic_cast<TPlanetSelection*>(object);
    TStaticPlanet* description = body != nullptr ? body->GetStaticPlanet(fSituation.get()) : nullptr;
    if (description == nullptr || description->GetPlanetType() != kSatelliteType) continue;
    // A step of 0.001 days gives 62 - 2 = 60 samples to skip. Above 0.015625 days the result is 1
    // or less, and the scan goes on sample by sample.
    ScanForExtrema(reference, prefs, number, false, kSatelliteTolerance,
                   long(std::trunc(kSatellitePass / fTimeStep)) - 2);
  }
}

// ---------------------------------------------------------------------------- export

void TGraphingEngine::GetOutputTypeTemplate(LStr255& out) const {
  out = "";
  // Without a view and its preferences the mode is 0, which adds no mode name before the colon.
  // Modes 1 to 6 take items 5 to 10 of the string list.
  const SInt32 mode = (fGraphView != nullptr && fViewPrefs != nullptr) ? fViewPrefs->fGraphMode : 0;
  if (mode >= kGraphSeparation && mode <= kGraphSizes) out.Assign(kModeNames, SInt16(mode + 4));
  out += ": @1";
}

void TGraphingEngine::AddHeaderLineToTextStream(TExportText& text) {
  // These three titles head the Julian date, date and time that AddLineToTextStream writes, so the
  // order must match. A tab follows each cell, the last one included.
  for (SInt16 item : {SInt16(64), SInt16(54), SInt16(55)}) {
    text.AppendMacRoman(LStr255(kColumnTitles, item));
    text.AppendUTF8("\t");
  }
  LStr255 title;
  GetOutputTypeTemplate(title);
  const TSelectionList& list = fSituation->GetSelections();
  for (ArrayIndexT i = 1; i <= ArrayIndexT(list.GetCount()); ++i) {
    LStr255 name, cell = title;
    list[i]->GetName(name, fSituation.get());
    cell.ReplaceArg(1, name);
    text.AppendMacRoman(cell);
    text.AppendUTF8("\t");
  }
  text.EndLine();
}

void TGraphingEngine::AddLineToTextStream(double jd, TExportText& text) {
  // The line is computed in a record of its own and not read from the ring, so a date between
  // samples works and the ring stays as it is. The engine's clock is left at jd.
  fSituation->GetTime()->SetJulianDate(jd);
  LStr255 number;
  number.Assign(jd, 1, 6);
  text.AppendMacRoman(number);
  text.AppendUTF8("\t");
  OstrelDateTimeRec civil;
  UTimeUtilities::Julian2Civil(jd, civil);
  LStr255 date, time;
  UTimeUtilities::Civil2String(civil, date, time, 0, UTimeFormatting::kUniversalTimeFormat);
  text.AppendMacRoman(date);
  text.AppendUTF8("\t");
  text.AppendMacRoman(time);
  text.AppendUTF8("\t");
  TValueRecord record;
  record.fJulianDate = jd;
  record.fMode = fViewPrefs != nullptr ? fViewPrefs->fGraphMode : 0;
  TCartesian reference;
  // Sizes and sky colour are switched off because the line prints neither.
  CalculateValueRecord(record, reference, false, false);
  const long count = std::min<long>(GetNumberOfSelections(), kMaxChartedObjects);
  for (long i = 0; i < count; ++i) {
    number.Assign(double(record.fValue[i]), 0, 6);
    text.AppendMacRoman(number);
    text.AppendUTF8("\t");
  }
  text.EndLine();
}

// ---------------------------------------------------------------------------- the scene

void TGraphingEngine::SetScene(TScene* scene) {
  TSceneAssociationMixin::SetScene(scene);
  if (scene == nullptr || scene->GetSituation() == nullptr) return;
  TSituation* user = scene->GetSituation();
  user->AddListener(this);
  if (TLocation* location = user->GetLocation()) {
    location->AddListener(this);
    // The engine keeps a clone of the place, separate from the user's; ListenToMessage brings it
    // up to date when the user's place changes.
    fSituation->SetLocation(location->Clone(), false, false);
  }
  // (The graph's browser pane, found in the scene's window, comes with the graph's browser.)
  StartChartingSelection(TPlanetSelection(kSunID));
  StartChartingSelection(TPlanetSelection(kMoonID));
}

void TGraphingEngine::ListenToMessage(const TMessage* message) {
  // Until sViewIsShown is set, or while it reports the view as not shown, messages have no effect.
  if (message == nullptr || fGraphView == nullptr || sViewIsShown == nullptr || !sViewIsShown(fGraphView)) return;
  TSituation* user = fScene != nullptr ? fScene->GetSituation() : nullptr;
  if (user == nullptr || user->GetLocation() == nullptr) return;
  switch (message->GetMessage()) {
    case msg_SituationLocationChanged:
      // A replaced place needs a fresh clone, while a moved one below passes on just its surface
      // point. Either way the sampled values belong to the old place and are dropped.
      fSituation->SetLocation(user->GetLocation()->Clone(), false, false);
      DropRecords();
      break;
    case msg_LocationLatLongChanged:
    case msg_LocationElevationChanged:
      if (TLocation* own = fSituation->GetLocation()) {
        TCartesian surface;
        user->GetLocation()->GetSurfaceLocation(surface);
        own->SetSurfaceLocation(surface);
      }
      DropRecords();
      break;
    default:
      break;
  }
}
