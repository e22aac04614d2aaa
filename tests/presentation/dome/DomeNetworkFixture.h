#pragma once
// The dome network's tests: a logger writing to a scratch file with logging on, settings
// restored after each test, raw loopback connections and bounded waits.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "presentation/TDomeNetworkSettings.h"
#include "tests/support/ScratchFolder.h"

class TThreadSafeLogger;
class TValueList;

namespace dometest {

// Waits up to seconds for the condition, looking every millisecond. The bound is generous:
// a loaded machine can hold a thread back for seconds, and a condition met returns at once.
bool WaitFor(const std::function<bool()>& condition, double seconds = 30.0);

// A blocking loopback connection of the test's own (not the network's classes).
class RawConnection {
 public:
  // source: the local address to connect from (another loopback address plays another
  // machine); empty for the system's choice.
  RawConnection(const std::string& address, int port, const std::string& source = "");
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool IsOpen() const { return fDescriptor >= 0; }
  bool Send(const std::string& bytes);
  // Whether the other side closed the connection within seconds (reads and drops data).
  bool ClosedByPeerWithin(double seconds);
  // What arrives within seconds until the peer closes or nothing more comes.
  std::string ReadAvailable(double seconds);
  void Close();

 private:
  int fDescriptor = -1;
};

// A listening loopback socket of the test's own, on an ephemeral port, that accepts one
// connection and collects what arrives on it.
class RawListener {
 public:
  explicit RawListener(const std::string& address = "127.0.0.1");
  ~RawListener();
  int Port() const { return fPort; }
  // Accepts (within seconds) and reads until bytes have arrived or the time is up.
  std::string Receive(size_t bytes, double seconds);
  // Receives until the text has come (all received so far is answered) or the time is up.
  std::string ReceiveUntil(const std::string& text, double seconds);
  // Writes the bytes back on the accepted connection (as a refusing machine does).
  bool Answer(const std::string& bytes);
  // Closes the accepted connection; the next Receive accepts the next one.
  void DropConnection();

 private:
  int fDescriptor = -1;
  int fConnection = -1;
  int fPort = 0;
};

// A port on which nothing listens (bound once, then released).
int UnusedPort();

// The text of a value list with the given entries, as the sender writes it.
std::unique_ptr<TValueList> ListOf(std::initializer_list<std::pair<const char*, const char*>> entries);

// The secret the tests' machines share unless a test sets its own.
constexpr char kTestSecret[] = "the dome tests' shared secret";

// A whole dome message of the given sections' texts, header aligned in columns, signed with
// the secret of the settings in use (as a peer that holds it signs).
std::string MessageBytes(const std::string& commands, const std::string& document, const std::string& preferences,
                         char flag = 'L', int replyPort = 7000);
// The message without its signature (a peer that holds no secret).
std::string Unsigned(std::string message);
// The text form of a list.
std::string ListText(TValueList& list);

class DomeNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The log's text so far (the logger writes on its own thread: wait with LogContains).
  std::string LogText() const;
  bool LogContains(const std::string& text, double seconds = 30.0) const;
  // Settings without a secret get kTestSecret.
  void UseSettings(const TDomeNetworkSettings& settings);

  testsupport::ScratchFolder fScratch{"dome"};
  std::string fLogPath;
};

}  // namespace dometest
