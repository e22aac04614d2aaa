/*
 * Plays the other machine for the dome network's tests with plain sockets, so that the network's
 * own classes are checked against something independent of them. A test builds message bytes from
 * value lists, sends them over a raw connection or collects them on a raw listener, and then
 * watches the log for the outcome. Socket waits are bounded by poll and a steady clock. The logger
 * and the network settings are global, so the fixture installs them before a test and takes them
 * back afterwards; message building reads the secret from those settings at the time of the call.
 */
#include "DomeNetworkFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "foundation/files/LHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/Handles.h"
#include "presentation/TDomeMessageAuthenticator.h"
#include "presentation/TThreadSafeLogger.h"

namespace dometest {

// The condition runs on the calling thread. The last look after the deadline catches a change made
// during the final sleep, and means that even with 0 seconds it is tested once.
bool WaitFor(const std::function<bool()>& condition, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return condition();
}

namespace {

sockaddr_in Address(const std::string& address, int port) {
  sockaddr_in result{};
  result.sin_family = AF_INET;
  result.sin_port = htons(uint16_t(port));
  inet_pton(AF_INET, address.c_str(), &result.sin_addr);
  return result;
}

// True also when the peer has closed or the socket has failed, since poll reports those too; the
// recv that follows tells them apart from data. Time is cut to whole milliseconds, so 0.05 waits
// 50.
bool Readable(int descriptor, double seconds) {
  pollfd entry{descriptor, POLLIN, 0};
  return poll(&entry, 1, int(seconds * 1000)) > 0;
}

}  // namespace

// Does not throw: if bind or connect fails, the descriptor is -1 and IsOpen answers false. A given
// source is bound with port 0, which fixes the address and leaves the port to the system.
RawConnection::RawConnection(const std::string& address, int port, const std::string& source) {
  fDescriptor = socket(AF_INET, SOCK_STREAM, 0);
  if (!source.empty()) {
    const sockaddr_in local = Address(source, 0);
    if (bind(fDescriptor, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
      Close();
      return;
    }
  }
  const sockaddr_in target = Address(address, port);
  if (connect(fDescriptor, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) Close();
}

RawConnection::~RawConnection() { Close(); }

// Resetting to -1 lets a test close early and the destructor call this again without closing a
// descriptor number that has since been reused.
void RawConnection::Close() {
  if (fDescriptor >= 0) close(fDescriptor);
  fDescriptor = -1;
}

// True means the system accepted all the bytes, not that the peer read them.
bool RawConnection::Send(const std::string& bytes) {
  // Bounded: a receiver that stopped reading (its queue full, its main thread not taking
  // messages) fails the send instead of holding the test for ever.
  constexpr int kSendSeconds = 60;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kSendSeconds);
  size_t sent = 0;
  while (sent < bytes.size()) {
    // MSG_NOSIGNAL turns a closed peer into an error instead of a signal that would end the test
    // program. MSG_DONTWAIT makes a full buffer return at once, so the deadline can be applied
    // below.
    const ssize_t put = send(fDescriptor, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (put > 0) {
      sent += size_t(put);
      continue;
    }
    if (put < 0 && errno == EINTR) continue;
    if (put == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return false;
    const double left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
    pollfd entry{fDescriptor, POLLOUT, 0};
    // The added millisecond rounds up: with 0.0004 s left the timeout is 1, where 0 would give up
    // without waiting.
    if (left <= 0 || poll(&entry, 1, int(left * 1000) + 1) <= 0) return false;
  }
  return true;
}

// Waits in slices of 50 ms so that the deadline is looked at regularly. A reset connection counts
// as closed, as recv then returns an error.
bool RawConnection::ClosedByPeerWithin(double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  char scratch[4096];
  while (std::chrono::steady_clock::now() < deadline) {
    if (!Readable(fDescriptor, 0.05)) continue;
    const ssize_t got = recv(fDescriptor, scratch, sizeof scratch, 0);
    if (got <= 0) return true;
  }
  return false;
}

// The time applies to each wait, so it starts afresh after every piece received. A close by the
// peer ends the reading at once.
std::string RawConnection::ReadAvailable(double seconds) {
  std::string text;
  char scratch[4096];
  while (Readable(fDescriptor, seconds)) {
    const ssize_t got = recv(fDescriptor, scratch, sizeof scratch, 0);
    if (got <= 0) break;
    text.append(scratch, size_t(got));
  }
  return text;
}

// Once listen is called the system completes connections by itself, so a sender can connect before
// Receive accepts it.
RawListener::RawListener(const std::string& address) {
  fDescriptor = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in local = Address(address, 0);
  bind(fDescriptor, reinterpret_cast<const sockaddr*>(&local), sizeof local);
  listen(fDescriptor, 4);
  socklen_t length = sizeof local;
  // Port 0 let the system choose; this overwrites local with the address really bound.
  getsockname(fDescriptor, reinterpret_cast<sockaddr*>(&local), &length);
  fPort = ntohs(local.sin_port);
}

RawListener::~RawListener() {
  if (fConnection >= 0) close(fConnection);
  close(fDescriptor);
}

// One deadline covers both accepting and reading. The result can be shorter than asked on a
// timeout or close, and longer because whole chunks are read: asking for 1 byte may bring an
// entire message.
std::string RawListener::Receive(size_t bytes, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  auto left = [&] { return std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count(); };
  if (fConnection < 0) {
    if (!Readable(fDescriptor, left())) return "";
    fConnection = accept(fDescriptor, nullptr, nullptr);
  }
  std::string text;
  char scratch[65536];
  while (text.size() < bytes && left() > 0 && Readable(fConnection, left())) {
    const ssize_t got = recv(fConnection, scratch, sizeof scratch, 0);
    if (got <= 0) break;
    text.append(scratch, size_t(got));
  }
  return text;
}

// Searches everything gathered so far, so a text split between two reads is still found.
std::string RawListener::ReceiveUntil(const std::string& text, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::string received;
  while (received.find(text) == std::string::npos && std::chrono::steady_clock::now() < deadline)
    received += Receive(1, 0.05);
  return received;
}

bool RawListener::Answer(const std::string& bytes) {
  if (fConnection < 0) return false;
  return send(fConnection, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
}

// The -1 is what makes the next Receive accept again; the listening socket stays open.
void RawListener::DropConnection() {
  if (fConnection >= 0) close(fConnection);
  fConnection = -1;
}

// The number must be read back before the socket is closed.
int UnusedPort() {
  const int descriptor = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in local = Address("127.0.0.1", 0);
  bind(descriptor, reinterpret_cast<const sockaddr*>(&local), sizeof local);
  socklen_t length = sizeof local;
  getsockname(descriptor, reinterpret_cast<sockaddr*>(&local), &length);
  close(descriptor);
  return ntohs(local.sin_port);
}

std::unique_ptr<TValueList> ListOf(std::initializer_list<std::pair<const char*, const char*>> entries) {
  auto list = std::make_unique<TValueList>(1, 2);
  for (const auto& [name, value] : entries) list->Set(LStr255(name), std::string(value), 0);
  return list;
}

// Copied by the handle's size, so a zero byte would not cut the text short.
std::string ListText(TValueList& list) {
  LHandleStream stream;
  list.WriteSelf(stream, 10093, 7);
  Handle block = stream.GetDataHandle();
  return std::string(*block, size_t(GetHandleSize(block)));
}

// The header is 120 blanks with decimal fields written from the left of their columns. With 50
// bytes of commands and nothing else, column 0 holds 170, column 20 holds 50, and columns 30 and
// 40 hold 0.
std::string MessageBytes(const std::string& commands, const std::string& document, const std::string& preferences,
                         char flag, int replyPort) {
  std::string header(120, ' ');
  auto put = [&](size_t offset, const std::string& field) { header.replace(offset, field.size(), field); };
  put(0, std::to_string(120 + commands.size() + document.size() + preferences.size()));
  put(10, std::string(1, flag));
  put(20, std::to_string(commands.size()));
  put(30, std::to_string(document.size()));
  put(40, std::to_string(preferences.size()));
  put(50, std::to_string(replyPort));
  std::string bytes = header + commands + document + preferences;
  const std::string secret = GetDomeNetworkSettings()->secret;
  // Signing comes last because a later change to the bytes would spoil it. Signatures carry rising
  // sequence numbers, so messages must be sent in the order they were built.
  if (!secret.empty()) TDomeMessageAuthenticator::Sign(bytes.data(), bytes.size(), secret);
  return bytes;
}

std::string Unsigned(std::string message) {
  // The signature occupies the header's second half, bytes 60 to 119. Blanking keeps the length,
  // so the total in the header stays right; anything shorter than a header is returned unchanged.
  if (message.size() >= 120) message.replace(60, 60, 60, ' ');
  return message;
}

// The logger gets its path and is switched on before its thread starts.
void DomeNetworkTest::SetUp() {
  fLogPath = fScratch.PathTo("DomeNetwork.log");
  gTCPLogger = new TThreadSafeLogger;
  gTCPLogger->SetLogFilePath(fLogPath);
  gTCPLogger->SetLoggingOn(true);
  gTCPLogger->Run();
  UseSettings(TDomeNetworkSettings());
}

void DomeNetworkTest::TearDown() {
  TThreadSafeLogger* logger = gTCPLogger;
  // The global is cleared before the delete so that it does not point at a deleted logger.
  // Fixtures with running network threads end them before calling this.
  gTCPLogger = nullptr;
  delete logger;
  SetDomeNetworkSettings(TDomeNetworkSettings());
}

std::string DomeNetworkTest::LogText() const { return testsupport::ReadFileBytes(fLogPath); }

bool DomeNetworkTest::LogContains(const std::string& text, double seconds) const {
  return WaitFor([&] { return LogText().find(text) != std::string::npos; }, seconds);
}

// Works on a copy. A test that needs an empty secret has to call SetDomeNetworkSettings itself.
void DomeNetworkTest::UseSettings(const TDomeNetworkSettings& settings) {
  TDomeNetworkSettings used = settings;
  if (used.secret.empty()) used.secret = kTestSecret;
  SetDomeNetworkSettings(used);
}

}  // namespace dometest
