#pragma once
// TFirstShowTask: work a side panel puts off until somebody can see its result, so that a
// new sky window is not held back by what its hidden panels would show. Armed, it looks at
// every tick of the event loop (a timer of the main thread) and runs its work once, at the
// first tick at which its pane is visible (shown, and every view above it and its window
// shown), or, when the owner gave one, at the first tick at which that other condition holds.
// Disarming or destroying it drops the work.

#include <functional>

#include "foundation/system/LPeriodical.h"

class LPane;

class TFirstShowTask : public LPeriodical {
 public:
  // Seconds between two looks while armed.
  static constexpr double kLookInterval = 0.05;

  TFirstShowTask(const LPane& pane, std::function<void()> work);
  ~TFirstShowTask() override;

  // Sooner than the pane's first show when this answers true (null: only the show).
  void SetAlsoWhen(std::function<bool()> due) { fAlsoWhen = std::move(due); }

  void Arm();
  void Disarm();
  bool IsArmed() const { return fArmed; }
  // One look: runs the work (and disarms) when armed and due; true when it ran.
  bool RunIfDue();
  // Runs the work at once when armed (a user's action that needs its result); true when it ran.
  bool RunNow();

  void SpendTime(const EventRecord& event) override;

 private:
  const LPane& fPane;
  std::function<void()> fWork;
  std::function<bool()> fAlsoWhen;
  bool fArmed = false;
};
