/*
 * Gives periodicals their time by two routes that both end in SpendTime. Untimed starts enter an
 * object in one of two shared queues, which the static DevoteTime functions walk with the caller's
 * event; timed starts install the object's own timer, whose ticks arrive through DoTimerTask with
 * a made-up null event. Stopping and destruction undo both routes.
 */
#include "foundation/system/LPeriodical.h"

#include <algorithm>
#include <vector>

#include "foundation/system/LTimerTask.h"
#include "foundation/system/TProduct.h"

namespace {

// A queue of periodicals whose walks follow changes made while they run: a member removed
// before its turn is not called, none is skipped because an earlier one left, and members
// appended during the walk are called in their turn.
class PeriodicalQueue {
 public:
  bool Contains(const LPeriodical* p) const {
    return std::find(fMembers.begin(), fMembers.end(), p) != fMembers.end();
  }
  void Add(LPeriodical* p) {
    if (!Contains(p)) fMembers.push_back(p);
  }
  void Remove(const LPeriodical* p) {
    auto it = std::find(fMembers.begin(), fMembers.end(), p);
    if (it == fMembers.end()) return;
    const std::size_t index = static_cast<std::size_t>(it - fMembers.begin());
    fMembers.erase(it);
    // Every walk in progress, nested ones too, is moved back when a member it has already passed
    // leaves. With members A, B, C and B running, next is 2; if B leaves (index 1), next becomes
    // 1, where C now stands. If C leaves instead, index 2 is not below 2 and the walk simply ends.
    for (Walk* w = fWalks; w != nullptr; w = w->outer) {
      if (index < w->next) --w->next;
    }
  }
  void DevoteTime(const EventRecord& event) {
    // The walk lives on the stack and is linked in front of the outer ones. Unlink takes it out
    // even when SpendTime throws, so fWalks never points into a finished call.
    Walk walk{0, fWalks};
    fWalks = &walk;
    struct Unlink {
      PeriodicalQueue* queue;
      Walk* walk;
      ~Unlink() { queue->fWalks = walk->outer; }
    } unlink{this, &walk};
    while (walk.next < fMembers.size()) fMembers[walk.next++]->SpendTime(event);
  }

 private:
  struct Walk {
    std::size_t next;
    Walk* outer;
  };
  std::vector<LPeriodical*> fMembers;  // not owned
  Walk* fWalks = nullptr;
};

// Made on first use and never released, so that periodicals destroyed at exit still find them.
PeriodicalQueue* sIdlerQ = nullptr;
PeriodicalQueue* sRepeaterQ = nullptr;

PeriodicalQueue& Queue(PeriodicalQueue*& q) {
  if (q == nullptr) q = new PeriodicalQueue;
  return *q;
}

}  // namespace

LPeriodical::LPeriodical(unsigned char suspendable) : fSuspendable(suspendable != 0) {}

LPeriodical::~LPeriodical() {
  if (sIdlerQ != nullptr) sIdlerQ->Remove(this);
  if (sRepeaterQ != nullptr) sRepeaterQ->Remove(this);
  RemoveTimer();
  fTimerTask.reset();
}

void LPeriodical::StartIdling() { Queue(sIdlerQ).Add(this); }

void LPeriodical::StopIdling() {
  if (sIdlerQ != nullptr) sIdlerQ->Remove(this);
  // One timer serves both kinds of timed start, so this also ends a timed StartRepeating, just as
  // StopRepeating ends a timed StartIdling.
  RemoveTimer();
}

void LPeriodical::StartRepeating() { Queue(sRepeaterQ).Add(this); }

void LPeriodical::StopRepeating() {
  if (sRepeaterQ != nullptr) sRepeaterQ->Remove(this);
  RemoveTimer();
}

void LPeriodical::StartIdling(double intervalSeconds) { InstallTimer(intervalSeconds); }

void LPeriodical::StartRepeating(double intervalSeconds) { InstallTimer(intervalSeconds); }

bool LPeriodical::IsIdling() const {
  return (sIdlerQ != nullptr && sIdlerQ->Contains(this)) || (fTimerTask && fTimerTask->IsInstalled());
}

bool LPeriodical::IsRepeating() const {
  return (sRepeaterQ != nullptr && sRepeaterQ->Contains(this)) ||
         (fTimerTask && fTimerTask->IsInstalled());
}

void LPeriodical::InstallTimer(double intervalSeconds) {
  if (!fTimerTask) {
    fTimerTask = std::make_unique<TTimerTask<LPeriodical>>(this, &LPeriodical::DoTimerTask);
    fTimerTask->SetSuspendability(fSuspendable);
  }
  // A second timed start reuses the task and replaces the earlier interval, whichever of the two
  // kinds it was.
  fInterval = intervalSeconds;
  fTimerTask->Install(GetMainEventLoop(), intervalSeconds, intervalSeconds);
}

void LPeriodical::RemoveTimer() {
  if (fTimerTask) fTimerTask->Remove();
}

void LPeriodical::DoTimerTask(LTimerTask*) {
  TProduct* product = TProduct::GetProduct(true);
  if (product != nullptr && product->GetUserInteractionOccuring() && !fRunDuringInteraction) return;

  EventRecord nullEventRecord;
  nullEventRecord.what = nullEvent;
  nullEventRecord.message = 0;
  nullEventRecord.when = TickCount();
  nullEventRecord.where = GetGlobalMouse();
  nullEventRecord.modifiers = GetCurrentKeyModifiers();
  // Nothing of this object is used after the call, so SpendTime may delete the periodical and its
  // timer task with it.
  SpendTime(nullEventRecord);
}

void LPeriodical::DevoteTimeToIdlers(const EventRecord& event) {
  if (sIdlerQ != nullptr) sIdlerQ->DevoteTime(event);
}

void LPeriodical::DevoteTimeToRepeaters(const EventRecord& event) {
  if (sRepeaterQ != nullptr) sRepeaterQ->DevoteTime(event);
}
