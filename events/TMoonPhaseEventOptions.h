#pragma once
// TMoonPhaseEventOptions: the event search for new moons, first quarters, full moons and last
// quarters. The situation's span is sampled once a day from its present date; a day whose
// Moon stands in the band of a principal phase that is switched on gives that phase's
// instant, refined to two minutes, unless an instant was found within five days before (two
// samples in one band give one event). Each event has the Moon as its target and no end.
//
// Stored forms: the stream holds the four switches after the search's own part; the value
// list holds only the new-moon switch (string list 10188 item 1 after the set's name).
// Settings panes: 21800 the search's on/off box, 21801 to 21804 the four switches.

#include "events/TEventOptions.h"

class TMoonPhaseEventOptions : public TEventOptions {
 public:
  static constexpr OSType class_ID = 'MpEO';
  enum : SInt32 { kOnOffPane = 21800, kNewMoonsPane, kFirstQuartersPane, kFullMoonsPane, kLastQuartersPane };

  explicit TMoonPhaseEventOptions(SInt32 id);

  OSType GetClassID() const override { return class_ID; }
  void ReadFromValueList(TValueList* list) override;
  void WriteToValueList(TValueList* list) override;
  void ReadOptionsFromStream(LStream* stream, long version) override;
  void WriteSelf(LStream* stream, long version) override;
  void HookupListeners(LView* view) override;
  void RefreshControlValues(LView* view) override;
  void ListenToMessage(const TMessage* message) override;
  void CopySettings(TSituation* situation, const TLayerOptions& other) override;
  void UseFactoryDefaults() override;

  bool* GetOnOffPreferencePtr() override { return GetOnOffPreference(kMoonPhases); }
  SInt16 GetSettingsDialogID() override;
  void CreateAndAddInterestingEvents(TSituation* situation, double endTime, TArray<TInterestingEvent*>* events,
                                     TEventSearchProgress* progress) override;

  // The times the calculating situation was set to by the last search (the daily samples
  // and the refinements' steps), for the tests and the benchmark.
  UInt64 GetLastEvaluationCount() const { return fEvaluations; }

  unsigned char fShowNewMoons = true;
  unsigned char fShowFirstQuarters = true;
  unsigned char fShowFullMoons = true;
  unsigned char fShowLastQuarters = true;

 private:
  UInt64 fEvaluations = 0;
};
