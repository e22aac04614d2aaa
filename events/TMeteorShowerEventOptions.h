#pragma once
// TMeteorShowerEventOptions: the event search for the meteor showers active in the span.
// The showers are not computed: they are read from the shower files of the data folder
// (tab-separated text, one shower period a line: name, radiant suffix, alternate radiant
// name, start, end and peak dates, a number, the radiant's J2000 right ascension and
// declination in degrees, two numbers and the rate; "//" lines and blank lines are passed
// over) and each one whose activity overlaps the span becomes one event from its start to
// its end, with the peak as its moment, aimed at the radiant. A rate above 9 makes a major
// shower; the search can keep to those.
//
// Each option set reads the files once, at its first search, into its own list. A damaged
// line gives a partly filled record (up to its first empty or unreadable field); a line
// longer than 255 bytes is cut there and said in the log with its file and line number.

#include <string>

#include "events/MeteorShowerEvent.h"
#include "events/TEventOptions.h"
#include "foundation/containers/LComparator.h"

// Orders shower records by their peaks (earlier first).
class TTMeteorShowerEventComparator : public LComparator {
 public:
  SInt32 Compare(const void* item1, const void* item2, UInt32 size1, UInt32 size2) const override;
  // The key is an SLongDateRec.
  SInt32 CompareToKey(const void* item, UInt32 size, const void* key) const override;
  LComparator* Clone() const override { return new TTMeteorShowerEventComparator; }
};

class TMeteorShowerEventOptions : public TEventOptions {
 public:
  static constexpr SInt32 kOnOffPane = 21890;
  static constexpr SInt32 kMajorOnlyPane = 21891;

  explicit TMeteorShowerEventOptions(SInt32 id);
  ~TMeteorShowerEventOptions() override;

  void ReadFromValueList(TValueList* list) override;
  void ReadOptionsFromStream(LStream* stream, long version) override;
  void WriteSelf(LStream* stream, long version) override;
  void HookupListeners(LView* view) override;
  void RefreshControlValues(LView* view) override;
  void ListenToMessage(const TMessage* message) override;
  void CopySettings(TSituation* situation, const TLayerOptions& other) override;
  void UseFactoryDefaults() override;
  bool* GetOnOffPreferencePtr() override { return GetOnOffPreference(kMeteorShowers); }
  SInt16 GetSettingsDialogID() override { return 955; }
  void CreateAndAddInterestingEvents(TSituation* situation, double endTime, TArray<TInterestingEvent*>* events,
                                     TEventSearchProgress* progress) override;

  bool GetMajorShowersOnly() const { return fMajorShowersOnly; }
  void SetMajorShowersOnly(bool on) { fMajorShowersOnly = on; }
  const TArray<MeteorShowerEvent*>& GetShowers() const { return fShowers; }

  // Fills the list from the shower files, once in the option set's life.
  void ReadEventsFromDisk();
  // Every shower line of the text (a file's bytes) into the list; `fileName` names the file
  // in the log.
  void ReadShowersFromText(const char* bytes, std::size_t length, const std::string& fileName);
  // One line into the record: the fields up to the first empty or unreadable one.
  static void FillEventFromLineString(MeteorShowerEvent* record, const LStr255& line);

 private:
  void DeleteShowers();

  bool fMajorShowersOnly = true;
  TArray<MeteorShowerEvent*> fShowers;
  bool fAttemptedRead = false;
};
