#pragma once
// TGraphingEngine: the values of up to twelve charted objects at regularly spaced times over
// a time window centred on a central time, each object's value by the graph mode (its
// separation from selection 1, altitude, brightness, distance, elongation, or a constant
// that leaves only the apparent sizes). The values are kept in a ring of records, so that a
// move of the central time by less than half the window recomputes only the records that
// fall in; minima of the Sun-Moon separation and maxima of Earth satellites' altitudes are
// refined by golden-section search so that they land on a record.
//
// Everything is computed on the engine's own situation: the charted objects are that
// situation's selections in order, and an object's place in that list (from 1) is its
// selection number. Selection 1 is the reference of the separation and elongation modes.
// A graph view draws the records; the event searches make an engine without a view for one
// run (synchronise its situation with the user's, set the window, chart, update, read the
// records).
//
// Times are Julian dates (UT) and spans days; angles radians; distances AU.

#include <memory>

#include "analysis/graph/TConjunctionPrefs.h"
#include "analysis/graph/TValueRecord.h"
#include "foundation/system/LBroadcaster.h"
#include "foundation/system/LListener.h"
#include "scene/TSceneAssociationMixin.h"

class LStr255;
class TCartesian;
class TExportText;
class TGraphBrowser;
class TGraphView;
class TSelection;
class TSituation;

class TGraphingEngine : public LListener, public LBroadcaster, public TSceneAssociationMixin {
 public:
  // The shortest and the longest window: 22 seconds and 1000 Julian years.
  static constexpr double kMinimumTimeRange = 0.0002546296296296296;
  static constexpr double kMaximumTimeRange = 365250.0;

  // The view may be null (an engine of a search). The central time must be set before the
  // first update.
  explicit TGraphingEngine(TGraphView* view);
  ~TGraphingEngine() override;
  TGraphingEngine(const TGraphingEngine&) = delete;
  TGraphingEngine& operator=(const TGraphingEngine&) = delete;

  TSituation* GetSituation() const { return fSituation.get(); }

  // ---- the window
  // Brings the records up to date for the window and the charted objects (nothing when they
  // are). width: the plot's width in pixels (a resolution for callers without a view): one
  // record per three pixels plus four.
  void UpdateValues(float width, TConjunctionPrefs& prefs);
  void SetCentralTime(double jd);
  double GetCentralTime() const { return fCentralTime; }
  // Kept within [kMinimumTimeRange, kMaximumTimeRange]; a change drops the records.
  void SetTimeRange(double days);
  double GetTimeRange() const { return fTimeRange; }
  void PrefsChanged() { DropRecords(); }

  // ---- the charted objects
  void StartChartingSelection(const TSelection* selection);
  void StartChartingSelection(const TSelection& selection) { StartChartingSelection(&selection); }
  void StopChartingSelection(TSelection* selection);
  void StopChartingAll();
  bool IsChartingSelection(const TSelection* selection) const;
  long GetNumberOfSelections() const;
  // The place (from 1) of the first charted object equal to the selection; -1 when none.
  long GetSelectionNumber(const TSelection* selection) const;
  // The charted object of that number (the engine's); null out of range.
  void GetSelectionForIndex(long number, TSelection*& out) const;

  // ---- the records
  // Logical record k (0 to the count - 1); null when there are none.
  TValueRecord* GetValueRecord(long k);
  SInt32 GetRecordCount() const { return fRecordCount; }
  double GetTimeStep() const { return fTimeStep; }
  double GetFirstRecordTime() const { return fFirstRecordTime; }
  double GetValueTop() const { return fValueTop; }
  double GetValueBottom() const { return fValueBottom; }
  bool NeedsUpdate() const { return fNeedsUpdate; }
  // Computes the record at its fJulianDate in its fMode; reference receives selection 1's
  // direction (J2000 equatorial) in the modes that compute directions.
  void CalculateValueRecord(TValueRecord& record, TCartesian& reference, bool computeSizes, bool computeSkyColour);
  // The golden-section search for the extremum of selection `number`'s value bracketed by
  // the times a < b < c, to `tolerance` days, evaluated into `record`, which ends at the
  // last inner point found.
  void PerformGoldenSectionSearch(double a, double b, double c, TCartesian& reference, TConjunctionPrefs& prefs,
                                  long number, double tolerance, TValueRecord* record, bool minimise);
  void FindSunMoonSeparationMinimums(TCartesian& reference, TConjunctionPrefs& prefs);
  void FindSatelliteAltitudeMaximums(TCartesian& reference, TConjunctionPrefs& prefs);

  // How many records have been computed (each CalculateValueRecord), for the tests and the
  // benchmark of the ring's reuse.
  UInt64 GetEvaluationCount() const { return fEvaluations; }

  // ---- text export (tab after every field, one line a time)
  // The column title template of the values, "@1" standing for the object's name.
  void GetOutputTypeTemplate(LStr255& out) const;
  void AddHeaderLineToTextStream(TExportText& text);
  void AddLineToTextStream(double jd, TExportText& text);

  // ---- the view's side
  // The preferences of the engine's view (null without a view); the view installs them.
  void SetViewPreferences(const TConjunctionPrefs* prefs) { fViewPrefs = prefs; }
  void ListenToMessage(const TMessage* message) override;
  void SetScene(TScene* scene) override;
  // Whether the engine's view is tall enough to follow the scene's place (more than 20
  // pixels); the view installs the answer.
  using ViewShownQuery = bool (*)(const TGraphView* view);
  static ViewShownQuery sViewIsShown;

 private:
  void DropRecords();
  // Charted planets with the Sun first, or charted moons with their parent first.
  void PrepareElongations();
  // The scan of the ring for turning points of selection `number`, refined by the search.
  void ScanForExtrema(TCartesian& reference, TConjunctionPrefs& prefs, long number, bool minimise, double tolerance,
                      long skip);
  bool ViewIsInMagnitudeMode() const;
  TValueRecord& Logical(long k);

  // Situations are made and deleted on the main thread (they join the program's lists of
  // situations and read its option sets), also for an engine that computes on another thread.
  struct SituationDeleter {
    void operator()(TSituation* situation) const;
  };
  std::unique_ptr<TSituation, SituationDeleter> fSituation;
  bool fNeedsUpdate = true;
  SInt32 fRecordCount = 0;
  std::unique_ptr<TValueRecord[]> fRecords;
  SInt32 fFirstRecord = 0;
  double fFirstRecordTime = 0.0;
  double fTimeStep = 0.0;
  double fValueTop = 0.0;
  double fValueBottom = 0.0;
  double fCentralTime = 0.0;
  double fTimeRange = 2.0;
  TGraphBrowser* fBrowser = nullptr;  // not owned
  TGraphView* fGraphView = nullptr;   // not owned
  const TConjunctionPrefs* fViewPrefs = nullptr;
  UInt64 fEvaluations = 0;
};
