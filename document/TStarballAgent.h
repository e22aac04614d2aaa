#pragma once
// The family of the starball agents of the dome editions (the daily, annual, latitude,
// precession and heading motions), which the presentation subsystem derives. A situation
// finalizes every agent but these when a document reads a value list.
//
// A starball agent holds a rate (0: idle) and where its motion started when the rate was
// last set; every step recomputes the position from that start and the seconds on the
// agents' clock since then, so a slow frame never loses motion. Its value-list form is one
// double, the rate, under the agent's label followed by item 6 of string list 10209; a rate
// read from a list that is not a finite number is refused and the motion keeps its rate.

#include "document/TAgent.h"
#include "foundation/strings/LString.h"

class TStarballAgent : public TAgent {
 public:
  // String list of the agents' labels and key suffixes.
  static constexpr SInt16 kStarballStrings = 10209;
  static constexpr SInt16 kDailyLabel = 1, kAnnualLabel = 2, kPrecessionLabel = 3, kHeadingLabel = 4,
                          kLatitudeLabel = 5;
  static constexpr SInt16 kRateKey = 6, kSolarKey = 7, kSiderealKey = 8;
  // Radians per second of the clock per 1.0 of rate: 10 degrees.
  static constexpr double kUnitSpeed = 0.17453292519943295;

  // The label is the item of string list 10209 (0: none).
  explicit TStarballAgent(TSituation* situation, SInt16 labelItem = 0);
  ~TStarballAgent() override;

  // Starts, changes or stops the motion from where it is now.
  virtual void SetRate(double rate) = 0;
  double GetRate() const { return fRate; }

  // Active while the rate is not 0.
  bool IsActive() const override;
  // Stops the motion and lets the panels show it.
  void FinalizeTask() override;
  // The rate key: read, SetRate with it and the panels refreshed; written from the rate.
  void ReadFromValueList(TValueList* list) override;
  void WriteToValueList(TValueList* list) override;

  // The key of one of the agent's values: its label followed by the item of the list.
  LStr255& CreateLabel(SInt16 list, SInt16 item, LStr255& key) const;
  const LStr255& GetLabel() const { return fLabel; }
  SInt16 GetLabelItem() const { return fLabelItem; }

  // Whoever shows and keeps the agents (the starball panels): told when a motion finished or
  // read its rate from a list, and when an agent is deleted, so that nothing keeps it.
  class Watcher {
   public:
    virtual ~Watcher();
    virtual void AgentChanged(TStarballAgent* agent) = 0;
    virtual void AgentGone(TStarballAgent* agent) = 0;
  };
  // Not owned; null: nobody watches.
  static void SetWatcher(Watcher* watcher);
  static void RefreshPanels(TStarballAgent* agent);

 protected:
  double fRate = 0.0;
  double fStartValue = 0.0;  // radians, where the motion started
  Timer fTimer;
  SInt16 fLabelItem;
  LStr255 fLabel;
};
