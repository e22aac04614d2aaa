/*
 * Runs downloads through two queues under one mutex. URLAsyncDownLoadToFile puts a request in the
 * waiting queue, starts the worker on first use and sets the periodical going; the worker fetches
 * one request at a time and moves it to the finished queue; DeliverCompletions, ticked by the
 * periodical, empties that queue and calls the completions. The queues, the running count and the
 * last failure are touched only with sMutex held.
 */
#include "ui/buttons/UNetscapeDownloadStandIn.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "foundation/system/LPeriodical.h"
#include "platform/HttpDownload.h"

namespace {

struct Download {
  std::string url, path;
  UNetscapeDownloadStandIn::Completion completion = nullptr;
  void* data = nullptr;
  long status = 0;
};

constexpr double kDeliveryInterval = 0.1;  // seconds

class TDownloadDelivery : public LPeriodical {
 public:
  TDownloadDelivery() : LPeriodical(false) { SetRunDuringInteraction(true); }
  void SpendTime(const EventRecord&) override { UNetscapeDownloadStandIn::DeliverCompletions(); }
};

// The queue lives as long as the program: its worker thread waits on it until the end, so
// it is never destroyed at exit.
struct Queue {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::unique_ptr<Download>> waiting;
  std::deque<std::unique_ptr<Download>> finished;
  int running = 0;
  bool workerStarted = false;
  std::string lastFailure;
};
Queue& sQueue = *new Queue;
std::mutex& sMutex = sQueue.mutex;
std::condition_variable& sWake = sQueue.wake;
std::deque<std::unique_ptr<Download>>& sWaiting = sQueue.waiting;
std::deque<std::unique_ptr<Download>>& sFinished = sQueue.finished;
int& sRunning = sQueue.running;
bool& sWorkerStarted = sQueue.workerStarted;
std::string& sLastFailure = sQueue.lastFailure;

void WorkerLoop() {
  for (;;) {
    std::unique_ptr<Download> download;
    {
      std::unique_lock<std::mutex> lock(sMutex);
      // The test also catches a request queued before the wait began and a wake-up with nothing
      // waiting.
      sWake.wait(lock, [] { return !sWaiting.empty(); });
      download = std::move(sWaiting.front());
      sWaiting.pop_front();
      // Counted under the same lock as the pop, so the request never drops out of CountPending and
      // delivery does not stop early.
      ++sRunning;
    }
    // The lock is released here, so queueing and delivery go on during a transfer.
    const platform::HttpDownloadResult result =
        platform::DownloadToFile(download->url, download->path, UNetscapeDownloadStandIn::kTimeoutSeconds);
    // No answer gives -1, 204 gives 0 and 404 stays 404.
    if (!result.transferred) download->status = UNetscapeDownloadStandIn::kExchangeFailed;
    else if (result.status >= 200 && result.status < 300) download->status = 0;
    else download->status = result.status;
    const std::lock_guard<std::mutex> lock(sMutex);
    if (!result.transferred) sLastFailure = result.error;
    --sRunning;
    sFinished.push_back(std::move(download));
  }
}

TDownloadDelivery& Delivery() {
  static TDownloadDelivery* delivery = new TDownloadDelivery;  // lives with the program
  return *delivery;
}

}  // namespace

bool UNetscapeDownloadStandIn::URLAsyncDownLoadToFile(const char* url, const char* path, Completion completion,
                                                     void* data) {
  if (url == nullptr || path == nullptr) return false;
  auto download = std::make_unique<Download>();
  download->url = url;
  download->path = path;
  download->completion = completion;
  download->data = data;
  {
    const std::lock_guard<std::mutex> lock(sMutex);
    // Only requests still waiting count: with 20 waiting, one more may be running.
    if (int(sWaiting.size()) >= kMostWaiting) return false;
    sWaiting.push_back(std::move(download));
    if (!sWorkerStarted) {
      sWorkerStarted = true;
      // A std::thread destroyed while joinable ends the program, so the temporary is detached.
      std::thread(&WorkerLoop).detach();
    }
  }
  sWake.notify_one();
  if (!Delivery().IsRepeating()) Delivery().StartRepeating(kDeliveryInterval);
  return true;
}

void UNetscapeDownloadStandIn::DeliverCompletions() {
  for (;;) {
    std::unique_ptr<Download> download;
    {
      const std::lock_guard<std::mutex> lock(sMutex);
      if (sFinished.empty()) {
        // Ticking ends only when nothing is left to finish; the next accepted request starts it
        // again.
        if (sWaiting.empty() && sRunning == 0) Delivery().StopRepeating();
        return;
      }
      download = std::move(sFinished.front());
      sFinished.pop_front();
    }
    // Called without the lock, so a completion may itself queue a download; one thread must not
    // lock a std::mutex twice.
    if (download->completion != nullptr) download->completion(download->status, download->data);
  }
}

int UNetscapeDownloadStandIn::CountPending() {
  const std::lock_guard<std::mutex> lock(sMutex);
  return int(sWaiting.size() + sFinished.size()) + sRunning;
}

std::string UNetscapeDownloadStandIn::GetLastFailure() {
  const std::lock_guard<std::mutex> lock(sMutex);
  return sLastFailure;
}
