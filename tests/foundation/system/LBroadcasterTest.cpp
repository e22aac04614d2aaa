/*
 * Checks how broadcasters and listeners stay linked and who hears a message when the links change,
 * above all in the middle of a broadcast. Recorders write every message they hear into one log per
 * test, so the log's order shows the exact path of the walk through the listeners. Their optional
 * action lets a test remove, add or destroy objects from inside a delivery. Both sides keep a
 * record of the link, so the tests look at HasListener and HasBroadcaster as well as at the log.
 */
#include "foundation/system/LBroadcaster.h"
#include "foundation/system/LListener.h"
#include "foundation/system/TMessage.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Writes "<name>:<message number>" into a shared log and runs an optional action on each message.
class Recorder : public LListener {
 public:
  Recorder(std::string name, std::vector<std::string>& log) : fName(std::move(name)), fLog(log) {}
  void ListenToMessage(const TMessage* message) override {
    // The entry is written before the action runs, so a nested broadcast started by the action
    // appears after the message that caused it.
    fLog.push_back(fName + ":" + std::to_string(message->GetMessage()));
    lastValue = message->GetValue();
    if (onMessage) onMessage(message);
  }
  std::function<void(const TMessage*)> onMessage;
  TMessage::ValueT lastValue = 0;

 private:
  std::string fName;
  // The log is held by reference and must outlive the recorder. Each test therefore declares it
  // first, since a dying broadcaster can still cause entries.
  std::vector<std::string>& fLog;
};

using Log = std::vector<std::string>;

}  // namespace

TEST(TMessage, CarriesNumberValueAndPane) {
  int payload = 7;
  TMessage numeric(9700, 42);
  TMessage pointer(9701, &payload);
  EXPECT_EQ(numeric.GetMessage(), 9700);
  EXPECT_EQ(numeric.GetValue(), 42);
  EXPECT_EQ(numeric.GetAssociatedPane(), nullptr);
  // Numbers and pointers travel in the same value field, so the receiver has to know from the
  // message number which of the two to read.
  EXPECT_EQ(reinterpret_cast<int*>(pointer.GetValue()), &payload);
  EXPECT_EQ(TMessage(5).GetValue(), 0);
}

TEST(LBroadcaster, DeliversInOrderOfAddingAndIgnoresDuplicates) {
  Log log;
  LBroadcaster b;
  Recorder x("x", log), y("y", log);
  b.AddListener(&x);
  b.AddListener(&y);
  // A second entry for x would show up as another "x:1" in the log.
  b.AddListener(&x);
  b.BroadcastMessage(TMessage(1, 99));
  EXPECT_EQ(log, (Log{"x:1", "y:1"}));
  EXPECT_EQ(x.lastValue, 99);
  EXPECT_TRUE(x.HasBroadcaster(&b));
}

TEST(LBroadcaster, FlagsOffPassListenersBy) {
  Log log;
  LBroadcaster b;
  Recorder x("x", log), y("y", log);
  b.AddListener(&x);
  b.AddListener(&y);

  b.StopBroadcasting();
  b.BroadcastMessage(TMessage(1));
  EXPECT_TRUE(log.empty());

  // Message 1 was dropped, not held back: after the restart the log contains message 2 alone.
  b.StartBroadcasting();
  x.StopListening();
  b.BroadcastMessage(TMessage(2));
  EXPECT_EQ(log, (Log{"y:2"}));
}

TEST(LBroadcaster, RemoveListenerDisconnectsBothSides) {
  Log log;
  LBroadcaster b;
  Recorder x("x", log);
  b.AddListener(&x);
  b.RemoveListener(&x);
  EXPECT_FALSE(b.HasListener(&x));
  EXPECT_FALSE(x.HasBroadcaster(&b));
  b.BroadcastMessage(TMessage(1));
  EXPECT_TRUE(log.empty());
}

TEST(LBroadcaster, ListenerRemovingItselfMidBroadcastSkipsNobody) {
  Log log;
  LBroadcaster b;
  Recorder x("x", log), y("y", log), z("z", log);
  for (Recorder* r : {&x, &y, &z}) b.AddListener(r);
  // Taking y out moves z into y's place. A walk that just stepped to the next index would then
  // miss z.
  y.onMessage = [&](const TMessage*) { b.RemoveListener(&y); };

  b.BroadcastMessage(TMessage(1));
  EXPECT_EQ(log, (Log{"x:1", "y:1", "z:1"}));
  log.clear();
  b.BroadcastMessage(TMessage(2));
  EXPECT_EQ(log, (Log{"x:2", "z:2"}));
}

TEST(LBroadcaster, ChangesToLaterListenersTakeEffectInTheSameBroadcast) {
  Log log;
  LBroadcaster b;
  Recorder x("x", log), y("y", log), z("z", log), added("added", log);
  for (Recorder* r : {&x, &y, &z}) b.AddListener(r);
  x.onMessage = [&](const TMessage*) {
    b.RemoveListener(&y);  // the next one: not called
    b.AddListener(&added);  // appended: called in its turn
  };
  b.BroadcastMessage(TMessage(3));
  EXPECT_EQ(log, (Log{"x:3", "z:3", "added:3"}));
}

TEST(LBroadcaster, ListenerDeletedByAnotherDuringBroadcastIsNeverCalled) {
  Log log;
  LBroadcaster b;
  Recorder x("x", log), z("z", log);
  auto doomed = std::make_unique<Recorder>("doomed", log);
  b.AddListener(&x);
  b.AddListener(doomed.get());
  b.AddListener(&z);
  // Destroying the recorder takes it off the broadcaster's list while the walk is still at x, so
  // the walk goes on to z without touching the freed object.
  x.onMessage = [&](const TMessage*) { doomed.reset(); };
  b.BroadcastMessage(TMessage(4));
  EXPECT_EQ(log, (Log{"x:4", "z:4"}));
}

TEST(LBroadcaster, NestedBroadcastsBothFollowRemovals) {
  Log log;
  LBroadcaster b;
  Recorder x("x", log), y("y", log), z("z", log);
  for (Recorder* r : {&x, &y, &z}) b.AddListener(r);
  bool nested = false;
  y.onMessage = [&](const TMessage*) {
    // y also hears the inner message 6, so without this flag it would start broadcasts without
    // end.
    if (nested) return;
    nested = true;
    b.RemoveListener(&x);
    b.BroadcastMessage(TMessage(6));
  };
  b.BroadcastMessage(TMessage(5));
  // The inner broadcast runs to its end inside y's turn: x is already gone, so y and z get 6, and
  // then the outer walk resumes with z. Both walks have to adjust to the one removal.
  EXPECT_EQ(log, (Log{"x:5", "y:5", "y:6", "z:6", "z:5"}));
}

TEST(LBroadcaster, DyingBroadcasterTellsListeningListenersAndLetsAllGo) {
  Log log;
  Recorder listening("on", log), deaf("off", log);
  deaf.StopListening();
  LBroadcaster* seenDying = nullptr;
  listening.onMessage = [&](const TMessage* m) {
    // The downcast below holds only for this message; a failed ASSERT returns from the lambda
    // before reaching it.
    ASSERT_EQ(m->GetMessage(), msg_BroadcasterDied);
    seenDying = static_cast<const TBraodcasterMessage*>(m)->GetBroadcaster();
  };
  auto b = std::make_unique<LBroadcaster>();
  LBroadcaster* raw = b.get();
  b->AddListener(&listening);
  b->AddListener(&deaf);
  b.reset();
  // The listener that stopped listening gets no message, yet its link is cut as well, as the last
  // check shows.
  EXPECT_EQ(log, (Log{"on:202"}));
  EXPECT_EQ(seenDying, raw);
  EXPECT_FALSE(listening.HasBroadcaster(raw));
  EXPECT_FALSE(deaf.HasBroadcaster(raw));
}

TEST(LBroadcaster, SilentBroadcasterStillDisconnectsWhenDestroyed) {
  Log log;
  Recorder x("x", log);
  auto b = std::make_unique<LBroadcaster>();
  LBroadcaster* raw = b.get();
  b->AddListener(&x);
  // Broadcasting is off, so not even the death message goes out; cutting the links must not depend
  // on sending it.
  b->StopBroadcasting();
  b.reset();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(x.HasBroadcaster(raw));
}

TEST(LListener, DyingListenerLeavesAllItsBroadcasters) {
  Log log;
  LBroadcaster a, b, c;
  auto x = std::make_unique<Recorder>("x", log);
  Recorder y("y", log);
  for (LBroadcaster* br : {&a, &b, &c}) {
    br->AddListener(x.get());
    br->AddListener(&y);
  }
  // The address is kept only to be compared and is not followed after the recorder is gone.
  const LListener* gone = x.get();
  x.reset();
  for (LBroadcaster* br : {&a, &b, &c}) {
    EXPECT_FALSE(br->HasListener(gone));
    EXPECT_TRUE(br->HasListener(&y));
    br->BroadcastMessage(TMessage(7));
  }
  EXPECT_EQ(log, (Log{"y:7", "y:7", "y:7"}));
}

TEST(LBroadcaster, ListenerThatDeletesTheBroadcasterEndsTheWalkSafely) {
  Log log;
  auto b = std::make_unique<LBroadcaster>();
  const LBroadcaster* raw = b.get();
  Recorder x("x", log), y("y", log);
  b->AddListener(&x);
  b->AddListener(&y);
  x.onMessage = [&](const TMessage* m) {
    // Destroying the broadcaster sends 202 to x, which runs this action again inside itself; the
    // check limits the deletion to message 8.
    if (m->GetMessage() == 8) b.reset();
  };
  b->BroadcastMessage(TMessage(8));
  // x sees 8, then both hear the broadcaster die; the interrupted walk calls nobody else.
  EXPECT_EQ(log, (Log{"x:8", "x:202", "y:202"}));
  EXPECT_FALSE(x.HasBroadcaster(raw));
  EXPECT_FALSE(y.HasBroadcaster(raw));
}

TEST(LBroadcaster, CopiesStartUnconnected) {
  Log log;
  LBroadcaster b;
  Recorder x("x", log);
  b.AddListener(&x);
  // A copied list would name x without x knowing of the copy, so x could not take itself off that
  // list when it dies.
  LBroadcaster copy(b);
  copy.BroadcastMessage(TMessage(1));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(x.HasBroadcaster(&copy), false);
}
