#pragma once
// An object that is given time again and again. A timed start gives it a timer task of the
// event loop that calls SpendTime every interval seconds with a null event. During a user
// interaction (a menu being tracked, a button or window content being pressed) ticks are
// skipped unless the periodical runs during interaction; while a LTimerSuspender exists, the
// ticks of suspendable periodicals are skipped.
//
// The untimed starts put the periodical in the idlers or the repeaters queue, which the event
// dispatching walks when the loop is idle or a modal dialog runs.

#include <memory>

#include "platform/EventLoop.h"

class LTimerTask;
template <class T>
class TTimerTask;

class LPeriodical {
 public:
  explicit LPeriodical(unsigned char suspendable = false);
  LPeriodical(const LPeriodical&) = delete;
  LPeriodical& operator=(const LPeriodical&) = delete;
  virtual ~LPeriodical();  // leaves both queues and removes the timer

  virtual void StartIdling();
  virtual void StopIdling();       // also stops the timer
  virtual void StartRepeating();
  virtual void StopRepeating();    // also stops the timer
  virtual void SpendTime(const EventRecord& event) = 0;
  // Both (re)start the timer: the first tick one full interval (seconds) after the call.
  virtual void StartIdling(double intervalSeconds);
  virtual void StartRepeating(double intervalSeconds);

  bool IsIdling() const;     // in the idlers queue, or its timer installed
  bool IsRepeating() const;  // in the repeaters queue, or its timer installed

  double GetInterval() const { return fInterval; }
  bool GetRunDuringInteraction() const { return fRunDuringInteraction; }
  void SetRunDuringInteraction(bool run) { fRunDuringInteraction = run; }
  // Takes effect on the timer task only when it is made (at the first timed start).
  void SetSuspendable(bool suspendable) { fSuspendable = suspendable; }
  bool GetSuspendable() const { return fSuspendable; }

  // The timer's entry: skips the tick during a user interaction unless the periodical runs
  // during interaction, else calls SpendTime with a null event.
  void DoTimerTask(LTimerTask* task);

  // Called by the event dispatching with the current event: when the loop is idle, and from
  // the loop of a modal dialog.
  static void DevoteTimeToIdlers(const EventRecord& event);
  static void DevoteTimeToRepeaters(const EventRecord& event);

 protected:
  void InstallTimer(double intervalSeconds);
  void RemoveTimer();

  std::unique_ptr<TTimerTask<LPeriodical>> fTimerTask;  // made at the first timed start
  double fInterval = 1.0;                               // seconds
  bool fRunDuringInteraction = false;
  bool fSuspendable;
};
