#pragma once
// TEventOptions: an event search as an option set of a situation: its name, its on/off state
// and its settings, and the search itself. A situation gets its six searches, in a fixed
// order, from AddEventOptionsToSituation; each starts switched as the user's preference for
// it says. A search runs from its situation's present date up to an end date and appends
// what it finds to an event list, computing on the calculating situation (synchronised with
// the situation it is given), so that the situation itself never moves.

#include <array>

#include "document/TOptions.h"
#include "foundation/containers/TArray.h"
#include "foundation/strings/LString.h"

class TEventSearchProgress;
class TInterestingEvent;
class TSituation;
struct TValueRecord;

// Re-broadcast by a search as 13000 (an option set changed) when one of its settings panes
// reports a change.
constexpr SInt32 msg_EventOptionsChanged = 13001;

class TEventOptions : public TOptions {
 public:
  static constexpr OSType class_ID = 'EvOp';
  // The option set identifier of every event search.
  static constexpr SInt32 kEventOptionsID = 600;
  // The searches in their order: the order of a situation's option list, of the runs and of
  // the preference switches.
  enum ESearch { kMoonPhases, kPlanetaryMoons, kEclipses, kMeteorShowers, kPlanetaryEvents, kAppulses, kSearchCount };

  TEventOptions(const LStr255& optionsName, const LStr255& displayName, SInt32 id);
  ~TEventOptions() override;

  OSType GetClassID() const override { return class_ID; }
  void ListenToMessage(const TMessage* message) override;
  void GetName(LStr255& outName) const override { outName = fName; }

  // The address of the search's on/off switch in the user's preferences; null when none is
  // installed (or for the base).
  virtual bool* GetOnOffPreferencePtr() { return nullptr; }
  // Appends the events found from the situation's present date up to endTime (UT) to the
  // list, which owns them from then on. progress may be null.
  virtual void CreateAndAddInterestingEvents(TSituation* situation, double endTime,
                                             TArray<TInterestingEvent*>* events,
                                             TEventSearchProgress* progress) = 0;
  // Whether an event of the list already spans the record's time (strictly: start before and
  // end after it) with a target named exactly `name` (bytes and case); events without an end
  // never do.
  bool EventAlreadyExistsInArray(const TValueRecord* record, const TArray<TInterestingEvent*>* events,
                                 const LStr255& name) const;
  void SetName(const LStr255& name) { fName = name; }
  // The progress text of the search (string list 10039 item 5, "@1" its name).
  void GetFeedbackString(LStr255& out) const;

  // Gives the situation its six searches in their order, each on or off as its preference
  // says (off where none is installed).
  static void AddEventOptionsToSituation(TSituation* situation);
  // The user's six on/off switches, in the order of ESearch; the application installs them.
  static void SetOnOffPreferences(const std::array<bool*, kSearchCount>& switches) { sOnOffPreferences = switches; }
  static bool* GetOnOffPreference(ESearch search) { return sOnOffPreferences[search]; }
  // Called when the application saves its preferences; the switches are saved with them.
  static void WritePrefs() {}

 protected:
  LStr255 fName;

 private:
  static std::array<bool*, kSearchCount> sOnOffPreferences;
};
