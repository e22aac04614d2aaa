#pragma once
// TAppulseEventOptions: the event search for appulses, the close approaches on the sky of
// the pairs of objects that the appulse definitions name. For each enabled definition one
// graphing engine samples the separation of every second object from the first, about
// twelve times a day, from the centre of the observer's body; each run of samples within
// the definition's separation becomes one event, its start and end bisected to five
// minutes and its moment of least separation found by golden-section search to a minute.
//
// The definitions are shared by the whole program: read once from the definitions file of
// the data folder (the first search or the first definitions browser reads it; a failed
// read is not tried again), then kept until the program ends. Switching one off in a
// definitions browser stops every window's next search from reporting it.

#include <string>

#include "events/TAppulseEventDef.h"
#include "events/TEventOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFolderModel.h"

class TSelection;

class TAppulseEventOptions : public TEventOptions {
 public:
  static constexpr SInt32 kOnOffPane = 21930;

  explicit TAppulseEventOptions(SInt32 id);

  void ReadFromValueList(TValueList* list) override;
  void ReadOptionsFromStream(LStream* stream, long version) override;
  void HookupListeners(LView* view) override;
  void CopySettings(TSituation* situation, const TLayerOptions& other) override;
  void UseFactoryDefaults() override;
  bool* GetOnOffPreferencePtr() override { return GetOnOffPreference(kAppulses); }
  SInt16 GetSettingsDialogID() override { return 958; }
  void CreateAndAddInterestingEvents(TSituation* situation, double endTime, TArray<TInterestingEvent*>* events,
                                     TEventSearchProgress* progress) override;

  // ---- the definitions
  // The shared list, in file order.
  static TArray<TAppulseEventDef*>& GetDefinitions() { return sAppulseEventDescriptions; }
  // Reads the definitions file once per run of the program.
  static void ReadEventDefinitionsFromDisk();
  // The file under the folder of string list 10118 item 1 in the location: its sub-folder of
  // item 5 and its name of item 6 with ".txt". False when the folder or the file is missing.
  static bool ReadDefinitionsFromFolder(TFolderModel::EFileLocation location);
  // Definitions 1, 2, ... up to the first incomplete one, appended to the list.
  static void ReadDefinitionsFromValueList(const TValueList* list);
  // Deletes every definition and forgets that the file was read (for the tests).
  static void ForgetDefinitions();
  static void WritePrefs() {}

  // ---- the search of one definition
  // True when it added at least one event.
  bool FindAppulseEvents(TSituation* situation, double endTime, const TAppulseEventDef* definition,
                         TArray<TInterestingEvent*>* events);
  // New selections of the planets Mercury to Neptune for the planets' type 'sPxx'; nothing
  // for any other type. The caller owns them.
  static void FillTargetsArrayForType(ObjectType type, TArray<TSelection*>* targets);
  // The angle between the two objects at jd (the situation's time moves there), radians.
  double AngSeparationAtTime(TSituation* situation, const TSelection* first, const TSelection* second,
                             double jd) const;
  // The least separation between a and b, to a minute.
  void FindMinSeparation(TSituation* situation, const TSelection* first, const TSelection* second, double a, double b,
                         double& time, double& separation) const;
  void AddAppulseEvent(TSituation* situation, double start, double end, double ideal, double separation,
                       TSelection* first, TSelection* second, TArray<TInterestingEvent*>* events, bool overlap) const;

  // How many separations the refinements computed, for the tests and the benchmark.
  UInt64 GetEvaluationCount() const { return fEvaluations; }
  void ResetEvaluationCount() { fEvaluations = 0; }

 private:
  static TArray<TAppulseEventDef*> sAppulseEventDescriptions;
  static bool sAlreadyAttemptedRead;
  mutable UInt64 fEvaluations = 0;
};
