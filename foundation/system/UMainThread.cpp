#include "foundation/system/UMainThread.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "platform/EventLoop.h"

namespace {

// Static initialisation runs on the thread that then runs main() and the event loop.
const std::thread::id kMainThread = std::this_thread::get_id();

struct Request {
  const std::function<void()>* work = nullptr;
  std::exception_ptr failure;
  bool done = false;
};

std::mutex sMutex;
std::condition_variable sChanged;  // a request was queued or one was done
std::deque<Request*> sWaiting;

void ServeFromLoop(void*) { UMainThread::ServeWaiting(); }

}  // namespace

bool UMainThread::IsMainThread() { return std::this_thread::get_id() == kMainThread; }

void UMainThread::Run(const std::function<void()>& work) {
  if (IsMainThread()) {
    work();
    return;
  }
  Request request;
  request.work = &work;
  {
    const std::lock_guard<std::mutex> lock(sMutex);
    sWaiting.push_back(&request);
  }
  sChanged.notify_all();
  // Wakes a loop that waits for events; a main thread in WaitServing hears the condition.
  PostEventLoopMessage(&ServeFromLoop, nullptr);
  std::unique_lock<std::mutex> lock(sMutex);
  sChanged.wait(lock, [&] { return request.done; });
  if (request.failure) std::rethrow_exception(request.failure);
}

int UMainThread::ServeWaiting() {
  if (!IsMainThread()) return 0;
  std::deque<Request*> now;
  {
    const std::lock_guard<std::mutex> lock(sMutex);
    now.swap(sWaiting);
  }
  for (Request* request : now) {
    std::exception_ptr failure;
    try {
      (*request->work)();
    } catch (...) {
      failure = std::current_exception();
    }
    {
      const std::lock_guard<std::mutex> lock(sMutex);
      request->failure = failure;
      request->done = true;
    }
    sChanged.notify_all();
  }
  return int(now.size());
}

void UMainThread::WaitServing(const std::function<bool()>& done) {
  for (;;) {
    ServeWaiting();
    if (done()) return;
    std::unique_lock<std::mutex> lock(sMutex);
    // The other thread may end without asking for anything: look again now and then.
    sChanged.wait_for(lock, std::chrono::milliseconds(5), [] { return !sWaiting.empty(); });
  }
}
