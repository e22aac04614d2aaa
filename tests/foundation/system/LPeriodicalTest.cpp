/*
 * Drives periodic tasks along their two routes: timers fired by the event loop, and the idler and
 * repeater queues that are walked on request. Starting with an interval uses a timer, starting
 * without one joins a queue. Counters record their ticks and can run an action in each, which lets
 * a test stop, throw or delete at that moment. The fixture serves the tests that need a running
 * event loop; the queue tests call the walk directly and do without it.
 */
#include "foundation/system/LPeriodical.h"
#include "foundation/system/LTimerTask.h"
#include "foundation/system/TProduct.h"

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/EventLoop.h"

namespace {

// Counts its ticks and keeps the last event. The action comes last and no member is used after it,
// because one test deletes the counter from there.
class Counter : public LPeriodical {
 public:
  explicit Counter(bool suspendable = false) : LPeriodical(suspendable) {}
  void SpendTime(const EventRecord& event) override {
    ++ticks;
    last = event;
    if (onTick) onTick();
  }
  int ticks = 0;
  EventRecord last;
  std::function<void()> onTick;
};

// Runs the loop in short slices until the condition holds or two seconds have passed.
bool RunUntil(const std::function<bool()>& condition) {
  // 200 slices of 0.01 s make the two seconds. The condition is tested again after the loop, so a
  // tick in the last slice still counts.
  for (int i = 0; i < 200 && !condition(); ++i) RunEventLoopFor(0.01);
  return condition();
}

class PeriodicalTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(InitEventLoop()) << SDL_GetError(); }
  void TearDown() override {
    // The interaction flag and the modifier keys are global state. They are reset here so that a
    // test that stops early at an ASSERT cannot affect the next one.
    TProduct::GetProduct(true)->SetUserInteractionOccuring(false);
    SDL_SetModState(KMOD_NONE);
  }
};

}  // namespace

TEST_F(PeriodicalTest, TimedStartTicksWithANullEvent) {
  Counter p;
  SDL_SetModState(KMOD_LCTRL);
  p.StartRepeating(0.01);
  ASSERT_TRUE(RunUntil([&] { return p.ticks >= 3; }));
  EXPECT_EQ(p.last.what, nullEvent);
  EXPECT_EQ(p.last.message, 0u);
  EXPECT_EQ(p.last.modifiers, cmdKey);  // Ctrl plays the Command key
  EXPECT_TRUE(p.IsRepeating());
}

TEST_F(PeriodicalTest, SecondTimedStartReplacesTheIntervalAndLeavesOneTimer) {
  Counter p;
  p.StartIdling(0.005);
  p.StartRepeating(0.5);
  EXPECT_EQ(p.GetInterval(), 0.5);
  // Counted after both starts, so the comparison at the end shows that ticking neither adds nor
  // drops a task.
  const auto tasks = LTimerTask::GetAllTimerTasks().size();
  RunEventLoopFor(0.15);
  // At the first interval this would have ticked about thirty times.
  EXPECT_EQ(p.ticks, 0);
  ASSERT_TRUE(RunUntil([&] { return p.ticks >= 1; }));
  EXPECT_EQ(LTimerTask::GetAllTimerTasks().size(), tasks);
}

TEST_F(PeriodicalTest, UserInteractionSkipsTicksUnlessRunDuringInteraction) {
  Counter plain, eager;
  eager.SetRunDuringInteraction(true);
  TProduct::GetProduct(true)->SetUserInteractionOccuring(true);
  plain.StartRepeating(0.005);
  eager.StartRepeating(0.005);
  // The eager counter serves as the clock: its five ticks prove that the loop ran long enough for
  // the plain one to have ticked too.
  ASSERT_TRUE(RunUntil([&] { return eager.ticks >= 5; }));
  EXPECT_EQ(plain.ticks, 0);

  TProduct::GetProduct(true)->SetUserInteractionOccuring(false);
  EXPECT_TRUE(RunUntil([&] { return plain.ticks >= 1; }));
}

TEST_F(PeriodicalTest, SuspenderHoldsOnlySuspendablePeriodicals) {
  Counter suspendable(true), steady(false);
  suspendable.StartRepeating(0.005);
  steady.StartRepeating(0.005);
  {
    // The suspension lasts as long as this object lives; leaving the block brings the count back
    // to 0.
    LTimerSuspender alertIsUp;
    EXPECT_EQ(LTimerTask::GetSuspendCount(), 1);
    ASSERT_TRUE(RunUntil([&] { return steady.ticks >= 5; }));
    EXPECT_EQ(suspendable.ticks, 0);
  }
  EXPECT_EQ(LTimerTask::GetSuspendCount(), 0);
  EXPECT_TRUE(RunUntil([&] { return suspendable.ticks >= 1; }));  // no new start needed
}

TEST_F(PeriodicalTest, SuspendableFlagIsCopiedOnlyWhenTheTimerTaskIsMade) {
  Counter p(false);
  p.StartRepeating(0.005);
  p.SetSuspendable(true);
  p.StartRepeating(0.005);
  // The timer task was made by the first start, when the flag was still false, and the second
  // start kept it. The ticks therefore go on under the suspender.
  LTimerSuspender suspender;
  EXPECT_TRUE(RunUntil([&] { return p.ticks >= 2; }));
}

TEST_F(PeriodicalTest, EitherStopEndsATimedPeriodical) {
  Counter p;
  p.StartIdling(0.005);
  EXPECT_TRUE(p.IsIdling());
  p.StopRepeating();
  EXPECT_FALSE(p.IsIdling());
  EXPECT_FALSE(p.IsRepeating());
  RunEventLoopFor(0.05);
  EXPECT_EQ(p.ticks, 0);
}

TEST_F(PeriodicalTest, QueueMembershipAndTimerAreIndependent) {
  Counter queued, timed;
  // Without an interval only the idler queue is joined, so just IsIdling is true. A timed start
  // makes both queries true, whichever start was used.
  queued.StartIdling();
  EXPECT_TRUE(queued.IsIdling());
  EXPECT_FALSE(queued.IsRepeating());
  timed.StartIdling(10.0);
  EXPECT_TRUE(timed.IsIdling());
  EXPECT_TRUE(timed.IsRepeating());

  queued.StartIdling(10.0);
  queued.StopIdling();  // ends both
  EXPECT_FALSE(queued.IsIdling());
}

TEST_F(PeriodicalTest, ThrowingTickKeepsTheTimerGoing) {
  Counter p;
  // On the timer path the exception must not leave the event loop or end the timer, whereas a walk
  // of a queue passes it on to its caller.
  p.onTick = [] { throw std::runtime_error("tick failed"); };
  p.StartRepeating(0.005);
  EXPECT_TRUE(RunUntil([&] { return p.ticks >= 3; }));
}

TEST_F(PeriodicalTest, DestroyedPeriodicalGetsNoMoreTicks) {
  int ticksAfterDeath = 0;
  {
    Counter p;
    p.StartRepeating(0.005);
    ASSERT_TRUE(RunUntil([&] { return p.ticks >= 1; }));
    // The loop does not run between here and the end of the block, so this action could only be
    // called after the counter's destruction.
    p.onTick = [&] { ++ticksAfterDeath; };
    p.ticks = 0;
  }
  RunEventLoopFor(0.05);
  EXPECT_EQ(ticksAfterDeath, 0);
}

TEST_F(PeriodicalTest, PeriodicalMayDeleteItselfInItsTick) {
  auto* p = new Counter;
  bool deleted = false;
  p->onTick = [&] {
    // Set before the delete, which destroys this lambda and its captures along with the counter.
    deleted = true;
    delete p;
  };
  p->StartRepeating(0.005);
  EXPECT_TRUE(RunUntil([&] { return deleted; }));
  // Gives a timer left behind by the deleted counter time to fire.
  RunEventLoopFor(0.03);
}

TEST(PeriodicalQueues, WalkFollowsRemovalsAndAdditions) {
  Counter a, b, c, late;
  for (Counter* p : {&a, &b, &c}) p->StartIdling();
  // From inside the walk, a takes out b, which is still to come, and appends late. The same pass
  // skips b and reaches late.
  a.onTick = [&] {
    b.StopIdling();
    late.StartIdling();
  };
  EventRecord event;
  LPeriodical::DevoteTimeToIdlers(event);
  EXPECT_EQ(a.ticks, 1);
  EXPECT_EQ(b.ticks, 0);
  EXPECT_EQ(c.ticks, 1);
  EXPECT_EQ(late.ticks, 1);
  // The repeaters are a separate queue.
  LPeriodical::DevoteTimeToRepeaters(event);
  EXPECT_EQ(c.ticks, 1);
  // The queue is shared by the whole process, so the counters leave it before the test ends; b
  // already left during the walk.
  for (Counter* p : {&a, &c, &late}) p->StopIdling();
}

TEST(PeriodicalQueues, ExceptionsOnTheQueuePathPropagate) {
  Counter p;
  p.onTick = [] { throw std::runtime_error("propagates"); };
  p.StartRepeating();
  EXPECT_THROW(LPeriodical::DevoteTimeToRepeaters(EventRecord{}), std::runtime_error);
  p.StopRepeating();
  EXPECT_NO_THROW(LPeriodical::DevoteTimeToRepeaters(EventRecord{}));
}
