#pragma once
// A small task attached to one situation that changes something in it over wall-clock
// time: it fades an on/off setting, moves a layer's brightness towards a new value, or (on
// the dome editions) keeps the sky turning. The situation owns its agents: once per drawn
// frame the scene lets every agent do one step (TSituation::LetAgentsDoTasks), and while
// any agent is active the scene keeps drawing. An agent may remove (and so delete) itself
// during its own step.
//
// Progress is measured on the agents' wall clock, not in frames, so that a fade takes the
// same time at any frame rate.

#include "foundation/system/TTimer.h"

class TSituation;
class TValueList;

class TAgent {
 public:
  explicit TAgent(TSituation* situation);
  virtual ~TAgent();

  TAgent(const TAgent&) = delete;
  TAgent& operator=(const TAgent&) = delete;

  // The other agent works on the same thing, so that it replaces this one.
  virtual bool IsEqualTo(TAgent* other) const;
  virtual bool IsActive() const;
  // One step, and the jump to the end state.
  virtual void PerformTask();
  virtual void FinalizeTask();
  // Only the starball agents keep state in value lists.
  virtual void ReadFromValueList(TValueList* list);
  virtual void WriteToValueList(TValueList* list);

  TSituation* GetSituation() const { return fSituation; }

  // The agents' wall clock, seconds; the system clock unless a presentation machine or a
  // test gives its own (null restores the system clock).
  using Clock = double (*)();
  static double Seconds();
  static void SetClock(Clock clock);

 protected:
  // A stopwatch on the agents' clock.
  class Timer : public TTimer {
   public:
    Timer() { Timer::Reset(); }
    void Reset() override;
    double ElapsedMicroseconds() override;
  };

  TSituation* fSituation;  // not owned
};
