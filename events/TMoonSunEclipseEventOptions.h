#pragma once
// TMoonSunEclipseEventOptions: the event search for solar and lunar eclipses. A graphing
// engine charts the Sun and the Moon over the span, one record about every three hours with
// the Sun-Moon separation's minima refined onto records; a record at which the Moon stands in
// the Earth's shadow, or its shadow falls on the Earth, is the seed of an eclipse, whose
// boundaries are then scanned second by second and whose kind comes from the states seen on
// the way: partial, total, annular or hybrid solar eclipses, penumbral, partial or total lunar
// eclipses. Near each extreme of the separation the seeds are also looked for every two
// minutes, so that eclipses shorter than the records' spacing are found as well.
//
// A solar eclipse's best view is the place on the Earth where the shadow's axis falls at
// mid-eclipse (latitude and longitude 0 when the axis misses the Earth). The output holds
// every lunar eclipse, then every solar eclipse, each in time order; kinds switched off are
// dropped.
//
// Stored forms: the stream holds the nine switches after the search's own part; the value
// list only the search's own part. Settings panes: 21870 the search's on/off box, 21871 and
// 21872 the lunar and solar switches (each enabling its group 'LunD' or 'SolD'), 21873 to
// 21879 the kinds.

#include "events/TEventOptions.h"
#include "events/TInterestingEvent.h"

class TGraphingEngine;

class TMoonSunEclipseEventOptions : public TEventOptions {
 public:
  enum : SInt32 {
    kOnOffPane = 21870,
    kLunarPane,
    kSolarPane,
    kPenumbralLunarPane,
    kPartialLunarPane,
    kTotalLunarPane,
    kPartialSolarPane,
    kTotalSolarPane,
    kAnnularSolarPane,
    kHybridSolarPane
  };
  static constexpr SInt32 kLunarGroup = 'LunD';
  static constexpr SInt32 kSolarGroup = 'SolD';

  explicit TMoonSunEclipseEventOptions(SInt32 id);

  void ReadFromValueList(TValueList* list) override;
  void ReadOptionsFromStream(LStream* stream, long version) override;
  void WriteSelf(LStream* stream, long version) override;
  void HookupListeners(LView* view) override;
  void RefreshControlValues(LView* view) override;
  void ListenToMessage(const TMessage* message) override;
  void CopySettings(TSituation* situation, const TLayerOptions& other) override;
  void UseFactoryDefaults() override;

  bool* GetOnOffPreferencePtr() override { return GetOnOffPreference(kEclipses); }
  SInt16 GetSettingsDialogID() override;
  void CreateAndAddInterestingEvents(TSituation* situation, double endTime, TArray<TInterestingEvent*>* events,
                                     TEventSearchProgress* progress) override;

  // One eclipse around the record's time, appended to the list unless the list already
  // covers that time or its boundaries cannot be found.
  void AddSolarEclipseEvent(TGraphingEngine* engine, TValueRecord* record, TSituation* engineSituation,
                            TArray<TInterestingEvent*>* solarList);
  void AddLunarEclipseEvent(TGraphingEngine* engine, TValueRecord* record, TSituation* engineSituation,
                            TArray<TInterestingEvent*>* lunarList);
  // The eclipse in progress at jd on the situation: its kind, its first seconds without
  // eclipse on each side (left as they were when the scan's limit is reached first) and, for
  // a solar eclipse, where the shadow's axis meets the Earth at mid-eclipse (radians).
  void CalculateSolarEclipseStartAndEndAboutDate(TSituation* situation, double jd, InterestingEventKind& kind,
                                                 double& start, double& end, double& latitude, double& longitude);
  void CalculateLunarEclipseStartAndEndAboutDate(TSituation* situation, double jd, InterestingEventKind& kind,
                                                 double& start, double& end);

  // The eclipse states computed by the last search, for the tests and the benchmark.
  UInt64 GetLastEvaluationCount() const { return fEvaluations; }

  unsigned char fShowSolarEclipses = true;
  unsigned char fShowPartialSolar = true;
  unsigned char fShowTotalSolar = true;
  unsigned char fShowAnnularSolar = true;
  unsigned char fShowHybridSolar = true;
  unsigned char fShowLunarEclipses = true;
  unsigned char fShowPenumbralLunar = true;
  unsigned char fShowPartialLunar = true;
  unsigned char fShowTotalLunar = true;

 private:
  // Whether the kind's switch is on (false for any kind that is not an eclipse's).
  bool IsKindWanted(InterestingEventKind kind) const;
  // The two minutes' scan between the neighbours of a separation extreme.
  void SeedNearExtreme(TGraphingEngine* engine, long record, bool lunar, TSituation* engineSituation,
                       TArray<TInterestingEvent*>* list);

  // Puts the calculating situation's observer where the search's engine stands, or at the
  // centre of its planet, unless it already stands there: during a search nothing else moves
  // it, and only the times of either change.
  void FollowSearch(TSituation* calc, TSituation* engineSituation, bool centred);

  UInt64 fEvaluations = 0;
  struct Following {
    TSituation* fCalculating = nullptr;
    TSituation* fEngine = nullptr;
    bool fCentred = false;
  } fFollowing;  // the situations FollowSearch last joined in this search
};
