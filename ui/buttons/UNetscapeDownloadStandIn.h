#pragma once
// STAND-IN for the internet subsystem's background download queue as the calendars reach it:
// addresses are fetched one at a time on a worker thread into the caller's file, and each
// completion is handed back on the main thread by a periodical. The internet subsystem's
// own queue (with its foreground downloads and the online test) replaces it.

#include <string>

class UNetscapeDownloadStandIn {
 public:
  // status 0: the server answered 2xx and the body is in the file; an HTTP status (404 ...)
  // when it answered otherwise; kExchangeFailed when no answer came.
  using Completion = void (*)(long status, void* data);
  static constexpr long kExchangeFailed = -1;
  static constexpr int kMostWaiting = 20;
  static constexpr long kTimeoutSeconds = 120;

  // Queues a download of the address (UTF-8) into the file at path; false, and the
  // completion never runs, when kMostWaiting downloads already wait. Otherwise the
  // completion runs once, on the main thread.
  static bool URLAsyncDownLoadToFile(const char* url, const char* path, Completion completion, void* data);
  // Runs the completions of the finished downloads (the periodical's tick).
  static void DeliverCompletions();
  // Downloads queued or running, or finished with their completion not yet run.
  static int CountPending();
  // Why the last failed exchange failed (for the log); empty when none failed.
  static std::string GetLastFailure();
};
