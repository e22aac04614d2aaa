#include "presentation/TThread.h"

#include <signal.h>
#include <time.h>
#include <unistd.h>

namespace {

// Marks the thread as ended when Thread_Main leaves, also when a cancel unwinds it.
class TEndGuard {
 public:
  explicit TEndGuard(std::atomic<SInt32>& running, std::atomic<time_t>& start, void (*done)(void*), void* object)
      : fRunning(running), fStart(start), fDone(done), fObject(object) {}
  ~TEndGuard() {
    fRunning.store(0);
    fStart.store(0);
    fDone(fObject);  // the last touch of the object
  }
  TEndGuard(const TEndGuard&) = delete;
  TEndGuard& operator=(const TEndGuard&) = delete;

 private:
  std::atomic<SInt32>& fRunning;
  std::atomic<time_t>& fStart;
  void (*fDone)(void*);
  void* fObject;
};

timespec DeadlineIn(int milliseconds) {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  t.tv_sec += milliseconds / 1000;
  t.tv_nsec += long(milliseconds % 1000) * 1000000L;
  if (t.tv_nsec >= 1000000000L) {
    t.tv_sec += 1;
    t.tv_nsec -= 1000000000L;
  }
  return t;
}

}  // namespace

TThread::TThread() {
  pthread_mutex_init(&fEndMutex, nullptr);
  pthread_cond_init(&fEnded, nullptr);
}

TThread::~TThread() {
  StopThread();
  // A thread that has just marked itself ended may still be inside MarkEnded's locked
  // broadcast: taking the lock once waits until it has left, before the two go.
  pthread_mutex_lock(&fEndMutex);
  pthread_mutex_unlock(&fEndMutex);
  pthread_cond_destroy(&fEnded);
  pthread_mutex_destroy(&fEndMutex);
}

int TThread::Run() {
  PrepareToRun();
  pthread_attr_init(&fAttributes);
  pthread_attr_setdetachstate(&fAttributes, PTHREAD_CREATE_DETACHED);
  fAlive.store(true);
  const int result = pthread_create(&fThread, &fAttributes, &TThread::Thread_Main, this);
  if (result != 0) {
    pthread_attr_destroy(&fAttributes);
    fAlive.store(false);
  }
  return result;
}

void* TThread::Thread_Main(void* object) {
  if (object == nullptr) return nullptr;
  auto* thread = static_cast<TThread*>(object);
  TEndGuard guard(thread->fRunning, thread->fStartTime,
                  [](void* self) { static_cast<TThread*>(self)->MarkEnded(); }, thread);
  thread->fRunning.store(1);
  thread->fStartTime.store(time(nullptr));
  usleep(10000);  // a new thread waits 10 ms before its body runs
  thread->MainCall();
  return nullptr;
}

void TThread::MarkEnded() {
  pthread_attr_destroy(&fAttributes);
  pthread_mutex_lock(&fEndMutex);
  fAlive.store(false);
  pthread_cond_broadcast(&fEnded);
  pthread_mutex_unlock(&fEndMutex);
}

bool TThread::WaitUntilEnded(int timeoutMs) {
  // The end mutex is held across the wait: a waiting thread cancelled there would keep it,
  // and this thread's end and its object's destruction would then wait for it for ever.
  const NoCancellation uncancelled;
  const timespec deadline = DeadlineIn(timeoutMs);
  pthread_mutex_lock(&fEndMutex);
  while (fAlive.load()) {
    if (pthread_cond_timedwait(&fEnded, &fEndMutex, &deadline) != 0) break;
  }
  const bool ended = !fAlive.load();
  pthread_mutex_unlock(&fEndMutex);
  return ended;
}

void TThread::StopThread() {
  if (!fAlive.load()) return;
  if (pthread_equal(fThread, pthread_self())) return;  // a thread never cancels itself
  // Under the end mutex: while the thread has not marked itself ended it still runs, and its
  // identity is its own. Past that mark a detached thread may be gone at any moment and its
  // identity handed to the next thread made, which a cancel would then end instead.
  pthread_mutex_lock(&fEndMutex);
  if (fAlive.load()) pthread_cancel(fThread);
  pthread_mutex_unlock(&fEndMutex);
  WaitUntilEnded(5000);
}
