// The thread kit: the message queue with its own thread, the bounded queue, the reader
// thread, the semaphore and the thread object's start and cancel.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "DomeNetworkFixture.h"
#include "presentation/TGenericMessage.h"
#include "presentation/TQueueReaderThread.h"
#include "presentation/TSemaphore.h"
#include "presentation/TThread.h"
#include "presentation/TThreadSafeQueue.h"
#include "presentation/TThreadedMessageQueue.h"

namespace {

using dometest::WaitFor;

std::atomic<int> sDeleted{0};

class TCountedMessage : public TGenericMessage {
 public:
  explicit TCountedMessage(unsigned long code, long value = 0) : TGenericMessage(code, value, nullptr) {}
  ~TCountedMessage() override { ++sDeleted; }
};

class TRecordingQueue : public TThreadedMessageQueue {
 public:
  ~TRecordingQueue() override { StopThread(); }
  std::vector<long> handled;
  std::atomic<int> handledCount{0};
  TSemaphore gate;  // each handled message waits here when holding is set
  std::atomic<bool> holding{false};

 protected:
  long HandleMessage(TThreadMessage* message) override {
    long keepRunning = 1;
    if (HandleDefaultMessage(message, keepRunning)) return keepRunning;
    if (holding.load()) gate.Down();
    handled.push_back(static_cast<TGenericMessage*>(message)->fValue);
    ++handledCount;
    return 1;
  }
};

TEST(ThreadedMessageQueue, TheEleventhPendingMessagePushesOutTheOldest) {
  sDeleted = 0;
  {
    TRecordingQueue queue;
    for (long i = 1; i <= 11; ++i) queue.PostMessage(new TCountedMessage(100, i));
    EXPECT_EQ(queue.GetCount(), 10);
    EXPECT_EQ(sDeleted.load(), 1);
    queue.Run();
    ASSERT_TRUE(WaitFor([&] { return queue.handledCount.load() == 10; }));
    EXPECT_EQ(queue.handled.front(), 2);  // the first was the one deleted
    EXPECT_EQ(queue.handled.back(), 11);
  }
  EXPECT_EQ(sDeleted.load(), 11);
}

TEST(ThreadedMessageQueue, CodeTwoEmptiesTheQueueAndCodeOneAlsoEndsTheThread) {
  TRecordingQueue queue;
  queue.gate.Decrement();
  auto holdOne = [&](long value) {
    queue.holding = true;
    queue.PostMessage(new TCountedMessage(100, value));
    ASSERT_TRUE(WaitFor([&] { return queue.GetCount() == 0 && queue.IsRunning(); }));  // taken, held
  };
  auto release = [&] {
    queue.holding = false;
    queue.gate.Up();
  };
  queue.Run();

  holdOne(1);
  queue.PostMessage(new TCountedMessage(TGenericMessage::kFlush));
  queue.PostMessage(new TCountedMessage(100, 2));  // behind the flush: emptied by it
  release();
  ASSERT_TRUE(WaitFor([&] { return queue.GetCount() == 0 && queue.handledCount.load() == 1; }));
  queue.PostMessage(new TCountedMessage(100, 3));
  ASSERT_TRUE(WaitFor([&] { return queue.handledCount.load() == 2; }));
  EXPECT_TRUE(queue.IsAlive());

  holdOne(4);
  queue.PostMessage(new TCountedMessage(TGenericMessage::kFlushAndStop));
  queue.PostMessage(new TCountedMessage(100, 5));
  release();
  ASSERT_TRUE(WaitFor([&] { return !queue.IsAlive(); }));
  EXPECT_EQ(queue.handled, (std::vector<long>{1, 3, 4}));
  EXPECT_EQ(queue.GetCount(), 0);
}

TEST(ThreadSafeQueue, AFullQueueRefusesUntilTheReaderTakesOne) {
  TThreadSafeQueue<int> queue;
  queue.SetCapacity(3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(queue.Push(i));
  EXPECT_FALSE(queue.Push(3));
  EXPECT_EQ(queue.Size(), 3u);
  int item = -1;
  ASSERT_TRUE(queue.WaitForItem(item));
  EXPECT_EQ(item, 0);
  EXPECT_TRUE(queue.Push(3));
}

TEST(ThreadSafeQueue, AReleaseOnlyWakesAReaderThatIsWaiting) {
  TThreadSafeQueue<int> queue;
  queue.ReleaseReader();  // nobody waits: no effect on the next wait
  queue.Push(7);
  int item = 0;
  ASSERT_TRUE(queue.WaitForItem(item));
  EXPECT_EQ(item, 7);

  std::atomic<int> result{-1};
  std::thread reader([&] {
    int got = 0;
    result = queue.WaitForItem(got) ? 1 : 0;
  });
  ASSERT_TRUE(WaitFor([&] {
    queue.ReleaseReader();
    return result.load() != -1;
  }));
  reader.join();
  EXPECT_EQ(result.load(), 0);
}

class TCollectingReader : public TQueueReaderThread<int> {
 public:
  explicit TCollectingReader(TThreadSafeQueue<int>* queue) { fQueue = queue; }
  ~TCollectingReader() override {
    Stop();
    StopThread();
  }
  std::atomic<int> sum{0};

 protected:
  void ProcessQueueItem(int item) override { sum += item; }
};

TEST(QueueReaderThread, ProcessesEveryItemAndStopsWhenReleased) {
  TThreadSafeQueue<int> queue;
  TCollectingReader reader(&queue);
  reader.Run();
  for (int i = 1; i <= 10; ++i) queue.Push(i);
  EXPECT_TRUE(WaitFor([&] { return reader.sum.load() == 55; }));
  EXPECT_TRUE(reader.Stop());
  EXPECT_FALSE(reader.IsAlive());
  EXPECT_FALSE(reader.IsRunning());
}

TEST(Semaphore, DownBlocksUntilUpAndDecrementStartsAtZero) {
  TSemaphore semaphore;
  EXPECT_EQ(semaphore.Decrement(), 0);
  std::atomic<bool> passed{false};
  std::thread waiter([&] {
    semaphore.Down();
    passed = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(passed.load());
  semaphore.Up();
  EXPECT_TRUE(WaitFor([&] { return passed.load(); }));
  waiter.join();
  EXPECT_FALSE(semaphore.DownWithin(20));
}

class TSleeper : public TThread {
 public:
  ~TSleeper() override { StopThread(); }
  std::atomic<bool> started{false};

 protected:
  void MainCall() override {
    started = true;
    for (;;) sleep(1);  // a cancellation point
  }
};

class TQuick : public TThread {
 public:
  std::atomic<int> runs{0};

 protected:
  void MainCall() override { ++runs; }
};

TEST(Thread, DestroyingARunningThreadCancelsItAndAnIdleOneCanRunAgain) {
  auto sleeper = std::make_unique<TSleeper>();
  ASSERT_EQ(sleeper->Run(), 0);
  ASSERT_TRUE(WaitFor([&] { return sleeper->started.load(); }));
  EXPECT_TRUE(sleeper->IsRunning());
  EXPECT_NE(sleeper->GetStartTime(), 0);
  sleeper.reset();  // returns only once the thread has unwound

  TQuick quick;
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(quick.Run(), 0);
    ASSERT_TRUE(quick.WaitUntilEnded(3000));
  }
  EXPECT_EQ(quick.runs.load(), 2);
  EXPECT_FALSE(quick.IsRunning());
  EXPECT_EQ(quick.GetStartTime(), 0);
}

// Waits for another thread's end again and again (each wait a cancellation point once it has
// returned).
class TEndWatcher : public TThread {
 public:
  explicit TEndWatcher(TThread& other) : fOther(other) {}
  ~TEndWatcher() override { StopThread(); }
  std::atomic<bool> started{false};

 protected:
  void MainCall() override {
    started = true;
    for (;;) {
      fOther.WaitUntilEnded(100);
      pthread_testcancel();
    }
  }

 private:
  TThread& fOther;
};

// A thread cancelled while it waits for another's end leaves that thread's end mutex free: a
// later wait for it answers (a cancel inside the wait kept the mutex, and the other thread's
// end and destruction then waited for ever).
TEST(Thread, AThreadCancelledWhileWaitingForAnothersEndLeavesThatOneFreeToEnd) {
  auto* sleeper = new TSleeper;  // left behind if the fault is back: its destruction would hang
  ASSERT_EQ(sleeper->Run(), 0);
  ASSERT_TRUE(WaitFor([&] { return sleeper->started.load(); }));
  for (int round = 0; round < 5; ++round) {
    TEndWatcher watcher(*sleeper);
    ASSERT_EQ(watcher.Run(), 0);
    ASSERT_TRUE(WaitFor([&] { return watcher.started.load(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));  // well inside one of its waits
  }
  auto answered = std::make_shared<std::atomic<bool>>(false);
  std::thread probe([sleeper, answered] {
    sleeper->WaitUntilEnded(10);
    answered->store(true);
  });
  const bool free = WaitFor([&] { return answered->load(); }, 30.0);
  EXPECT_TRUE(free) << "the sleeper's end mutex was kept by a cancelled thread";
  if (!free) {
    probe.detach();
    return;
  }
  probe.join();
  delete sleeper;
}

}  // namespace
