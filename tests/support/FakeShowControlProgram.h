#pragma once
// A show-control program for the tests: it listens on the loopback address at a port the
// test chooses (0: one the system picks), reads the dome messages sent to it, records the
// showlet requests they carry ("VLGShow_SetShowletState") and answers with scripted reports,
// dome messages whose document list holds the report, sent to the program's report port
// and naming the listening port as the reply port, as the real program does. Every wait is
// bounded; the destructor stops the listening thread.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TValueList;

class FakeShowControlProgram {
 public:
  // Fills the report for a request; false sends none.
  using Script = std::function<bool(const std::string& request, TValueList& report)>;

  FakeShowControlProgram() = default;
  ~FakeShowControlProgram();
  FakeShowControlProgram(const FakeShowControlProgram&) = delete;
  FakeShowControlProgram& operator=(const FakeShowControlProgram&) = delete;

  // Listens; false when the port cannot be had.
  bool Start(int port = 0);
  void Stop();
  int GetPort() const { return fPort; }

  // After each request, the script's report goes to the report port.
  void SetScript(Script script, int reportPort);
  // Waits at most seconds until count requests have come; true when they have.
  bool WaitForRequests(size_t count, double seconds);
  std::vector<std::string> GetRequests();
  // The reply ports the requests named.
  std::vector<long> GetReplyPorts();

  // A whole dome message: the header, then the lists (each may be null). The reply port
  // field is replyPort.
  static std::string BuildDomeMessage(TValueList* commands, TValueList* document, long replyPort);
  // Connects to 127.0.0.1:port and writes the message; false when it could not.
  static bool SendBytes(int port, const std::string& bytes, double seconds = 2.0);
  // The report as a dome message naming this program's port, sent to the report port.
  bool SendReport(int reportPort, TValueList& report);

 private:
  void Listen();
  void Serve(int descriptor);
  void Record(const std::string& request, long replyPort);

  int fListener = -1;
  int fPort = 0;
  std::atomic<bool> fStopping{false};
  std::thread fThread;
  std::vector<std::thread> fConnections;  // the listening thread's
  std::mutex fMutex;
  std::condition_variable fArrived;
  std::vector<std::string> fRequests;
  std::vector<long> fReplyPorts;
  Script fScript;
  int fReportPort = 0;
};
