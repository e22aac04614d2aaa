#pragma once
// A small HTTP/1.0 server on 127.0.0.1 for the tests of downloads: each path answers with
// the status and body a test gives it (optionally cut off before its announced length, or
// after a delay), one connection at a time on a thread of its own. A request whose path and
// query have no answer of their own gets its path's.

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

class LoopbackHttpServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
    bool truncated = false;  // announces more bytes than it sends, then closes
    int delayMilliseconds = 0;
  };

  LoopbackHttpServer();
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  void Serve(const std::string& path, Answer answer);
  // "http://127.0.0.1:<port><path>"
  std::string URL(const std::string& path) const;
  int Requests() const { return fRequests.load(); }
  // The path and query of the last request.
  std::string LastTarget();

 private:
  void Loop();
  void Handle(int connection);

  int fListener = -1;
  int fPort = 0;
  std::atomic<bool> fStopping{false};
  std::atomic<int> fRequests{0};
  std::mutex fMutex;
  std::map<std::string, Answer> fAnswers;
  std::string fLastTarget;
  std::thread fThread;
};

}  // namespace testsupport
