/*
 * Supplies controllable implementations of the interfaces behind TTimeServices. Their state lies
 * in public fields: a test sets what the time objects will see, runs them, and then looks at what
 * was recorded. ScopedServices installs FakeServices globally, and situations and scenes are
 * reached through the pointers in it. These are plain pointers to objects that the test owns, so
 * the objects must live as long as they are used.
 */
#pragma once
// Stand-ins for the clocks, situations, locations and scenes that the time objects ask for:
// a stopwatch and a computer clock that move only when a test moves them.

#include <memory>
#include <string>
#include <vector>

#include "foundation/strings/LStringBytes.h"
#include "foundation/system/LListener.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "tests/support/Text.h"
#include "time/OstrelDateTimeRec.h"
#include "time/TFlowingTime.h"
#include "time/TTimeServices.h"

namespace timefakes {

class FakeServices : public TTimeServices {
 public:
  double microseconds = 1.0e15;
  double computerJulian = 2454594.25;  // 2008 May 7, 18:00 UT
  // Null means that no situation is being read, which is the state most tests start from.
  TTimeSituation* beingRead = nullptr;
  TTimeScene* activeScene = nullptr;
  std::vector<TTimeScene*> scenes;
  long version = 21;

  double Microseconds() override { return microseconds; }
  double ComputerJulian() override { return computerJulian; }
  TTimeSituation* GetSituationBeingRead() override { return beingRead; }
  TTimeScene* GetActiveScene() override { return activeScene; }
  void GetScenes(std::vector<TTimeScene*>& out) override { out = scenes; }
  long GetVersionBeingRead() override { return version; }

  // Moves both clocks on.
  void Advance(double seconds) {
    // Both clocks move by the same span in their own units: one hour adds 3.6e9 microseconds and
    // 1/24 day. A test that needs the clocks to disagree can set one field alone.
    microseconds += seconds * 1e6;
    computerJulian += seconds / 86400.0;
  }
};

// Installs fresh fake services for the life of the object.
struct ScopedServices {
  // The member is initialised before the constructor's body runs, so Set gets a finished object.
  // Don't nest two of these: the inner destructor installs null, not the outer services.
  FakeServices* services = new FakeServices;
  ScopedServices() { TTimeServices::Set(services); }
  ~ScopedServices() { TTimeServices::Set(nullptr); }
  FakeServices* operator->() { return services; }
};

// Local time a fixed number of hours ahead of UT.
class FakeLocation : public TTimeLocation {
 public:
  // The offset is kept in days, so 3 hours become 0.125. Only the pointer to the time is stored,
  // and its date is read afresh on each call.
  FakeLocation(TTime* time, double hoursAhead) : fTime(time), fDelta(hoursAhead / 24.0) {}
  void GetCivilDate(OstrelDateTimeRec& out) override {
    jd_to_cal2(fTime->GetJulianDate() + fDelta, out);
  }
  double Civil2Julian(const OstrelDateTimeRec& d) override {
    // The inverse of GetCivilDate: what was added to get local time is taken off again, so 21:00
    // local at three hours ahead gives 18:00 UT.
    return cal_to_jd(d.year, d.month, d.day, d.hour, d.minute, d.second) - fDelta;
  }
  double GetLocalDelta() override { return fDelta; }

 private:
  TTime* fTime;
  double fDelta;
};

class FakeSituation : public TTimeSituation {
 public:
  explicit FakeSituation(TFlowingTime* own) : ownTime(own), currentTime(own) {}
  TFlowingTime* GetTime() override { return currentTime; }
  TTimeLocation* GetTimeLocation() override { return location; }
  SInt32 GetTimeLimitMode() const override { return limitMode; }
  double GetTimeLimitSpan() const override { return limitSpan; }
  // Records the command without executing it. The situation takes ownership of both lists, and the
  // caller's command pointer is set to null so that it can't be used or deleted again. The three
  // vectors grow together, so one index finds the command, its undo and its name.
  void ExecuteValueListWithUndo(TValueList*& command, short list, short index, unsigned char,
                                unsigned char, TValueList* undo) override {
    commands.emplace_back(command);
    undos.emplace_back(undo);
    // List 2 with index 5 is stored as 2005, which is unambiguous as long as indexes stay below
    // 1000.
    undoNames.push_back(index + list * 1000);
    command = nullptr;
  }
  void ResetDocumentTimer() override { ++timerResets; }
  void SyncTime(unsigned char on) override {
    syncCalls.push_back(on != 0);
    // Only currentTime is switched; ownTime is kept, so turning synchronisation off brings back
    // the situation's own time. The master time comes from the installed services, so they must be
    // there before this is called.
    currentTime = on ? TTimeServices::Get().GetMasterTime() : ownTime;
  }

  TFlowingTime* ownTime;
  TFlowingTime* currentTime;
  TTimeLocation* location = nullptr;
  SInt32 limitMode = 1;
  double limitSpan = 10.0;
  std::vector<std::unique_ptr<TValueList>> commands;
  std::vector<std::unique_ptr<TValueList>> undos;
  std::vector<long> undoNames;  // list * 1000 + index
  int timerResets = 0;
  std::vector<bool> syncCalls;
};

class FakeScene : public TTimeScene {
 public:
  bool suspended = false;
  bool redrawRequested = false;
  bool makingMovie = false;
  double expectedDrawingTime = 0.0;  // ms
  double nominalFrameInterval = 50.0;
  TTimeSituation* situation = nullptr;
  bool hasDisplay = false;
  double rate = 60.0, height = 1000.0, beam = 0.0;

  bool IsTimeSuspended() const override { return suspended; }
  bool IsRedrawRequested() const override { return redrawRequested; }
  bool IsMakingMovie() const override { return makingMovie; }
  double GetExpectedDrawingTime() const override { return expectedDrawingTime; }
  double GetNominalFrameInterval() const override { return nominalFrameInterval; }
  TTimeSituation* GetTimeSituation() override { return situation; }
  // The three values are filled in even when there is no display, so the result alone tells
  // whether they count.
  bool GetDisplayRefresh(double& r, double& h, double& b) override {
    r = rate;
    h = height;
    b = beam;
    return hasDisplay;
  }
};

// Records the numbers (and values) of the messages it hears.
class MessageLog : public LListener {
 public:
  void ListenToMessage(const TMessage* message) override {
    // Number and value are copied at the same index, and the message itself is not kept.
    numbers.push_back(message->GetMessage());
    values.push_back(long(message->GetValue()));
  }
  void Clear() {
    numbers.clear();
    values.clear();
  }
  std::vector<SInt32> numbers;
  std::vector<long> values;
};


}  // namespace timefakes
