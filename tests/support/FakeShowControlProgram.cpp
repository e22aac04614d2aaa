/*
 * Accepts length-prefixed messages on a loopback port, takes one request string out of each and
 * lets a test's script answer it. Start opens the socket and runs Listen on a thread; Listen gives
 * each connection a thread running Serve, which passes what it parsed to Record. Record stores the
 * request, wakes WaitForRequests and then runs the script, whose report leaves over a new
 * connection through SendReport. fMutex guards the recorded requests, the script and the report
 * port, while the atomic fStopping ends the loops. Call SetScript before the message it is meant
 * to answer arrives.
 */
#include "FakeShowControlProgram.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/files/LDataStream.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "foundation/valuelists/TValuePairComparator.h"
#include "platform/Handles.h"

namespace {

constexpr int kPollMs = 100;
constexpr int kHeaderLength = 120;
// Checked before the buffer is allocated, so a wrong length field can claim at most 1,048,576
// bytes.
constexpr long kLargestMessage = 1 << 20;
constexpr const char* kRequestKey = "VLGShow_SetShowletState";

// Reads exactly n bytes, polling so that a stop is seen; false when the peer went or we stop.
bool ReadAll(int descriptor, char* buffer, size_t n, const std::atomic<bool>& stopping) {
  size_t got = 0;
  while (got < n) {
    if (stopping.load()) return false;
    pollfd fd{descriptor, POLLIN, 0};
    const int ready = poll(&fd, 1, kPollMs);
    if (ready < 0) return false;
    if (ready == 0) continue;
    const ssize_t r = recv(descriptor, buffer + got, n - got, 0);
    if (r <= 0) return false;
    got += size_t(r);
  }
  return true;
}

std::string Field(long value) {
  char text[16];
  // Left-justified and padded to ten characters: 120 becomes "120" and seven spaces.
  std::snprintf(text, sizeof text, "%-10ld", value);
  return std::string(text, 10);
}

std::string ListText(TValueList* list) {
  if (list == nullptr) return {};
  LHandleStream stream;
  list->WriteSelf(stream, 10093, 7);
  Handle bytes = stream.GetDataHandle();
  const Size size = GetHandleSize(bytes);
  return size > 0 ? std::string(*bytes, size_t(size)) : std::string();
}

}  // namespace

FakeShowControlProgram::~FakeShowControlProgram() { Stop(); }

bool FakeShowControlProgram::Start(int port) {
  fListener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fListener < 0) return false;
  const int yes = 1;
  setsockopt(fListener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(uint16_t(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (bind(fListener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fListener, 4) != 0 ||
      getsockname(fListener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(fListener);
    fListener = -1;
    return false;
  }
  fPort = ntohs(address.sin_port);
  // Cleared before the thread starts, or a Start after a Stop would end Listen at once.
  fStopping.store(false);
  fThread = std::thread([this] { Listen(); });
  return true;
}

void FakeShowControlProgram::Stop() {
  fStopping.store(true);
  // The thread is joined before the listener is closed, so Listen can't poll a descriptor that is
  // gone or reused. A second call finds nothing to do, which lets the destructor follow an
  // explicit Stop.
  if (fThread.joinable()) fThread.join();
  if (fListener >= 0) close(fListener);
  fListener = -1;
}

void FakeShowControlProgram::SetScript(Script script, int reportPort) {
  std::lock_guard<std::mutex> lock(fMutex);
  fScript = std::move(script);
  fReportPort = reportPort;
}

void FakeShowControlProgram::Listen() {
  while (!fStopping.load()) {
    pollfd fd{fListener, POLLIN, 0};
    if (poll(&fd, 1, kPollMs) <= 0) continue;
    const int connection = accept4(fListener, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    // Each connection on a thread of its own: a sender may open a new one while an old one
    // stays open.
    fConnections.emplace_back([this, connection] {
      Serve(connection);
      close(connection);
    });
  }
  // Only the listening thread touches fConnections, so it needs no lock; finished threads stay in
  // it until the stop.
  for (std::thread& thread : fConnections) thread.join();
  fConnections.clear();
}

void FakeShowControlProgram::Serve(int descriptor) {
  // The sender keeps its connection and sends one message after another on it.
  while (!fStopping.load()) {
    char lengthField[11] = {};
    if (!ReadAll(descriptor, lengthField, 10, fStopping)) return;
    const long total = std::strtol(lengthField, nullptr, 10);
    // Text that is no number gives 0 and is refused here. The connection ends, because without a
    // usable length the start of the next message is unknown.
    if (total < kHeaderLength || total > kLargestMessage) return;
    std::string message(size_t(total), '\0');
    std::memcpy(message.data(), lengthField, 10);
    if (!ReadAll(descriptor, message.data() + 10, size_t(total - 10), fStopping)) return;
    long lengths[3] = {0, 0, 0}, replyPort = 0;
    char reset[16] = {};
    long ignored = 0;
    const std::string header = message.substr(0, kHeaderLength);
    if (std::sscanf(header.c_str(), "%ld %15s %ld %ld %ld %ld", &ignored, reset, &lengths[0], &lengths[1], &lengths[2],
                    &replyPort) != 6)
      continue;
    // A message without a command list, or with one said to run past the end (40 bytes in a
    // message of 150, as 120 + 40 > 150), still counts for waiters, as an empty request.
    if (lengths[0] <= 0 || kHeaderLength + lengths[0] > total) {
      Record(std::string(), replyPort);
      continue;
    }
    LDataStream stream(message.data() + kHeaderLength, SInt32(lengths[0]));
    std::string request;
    // An exception leaving the thread would end the whole test program; a list that can't be read
    // becomes an empty request instead.
    try {
      TValueList commands(&stream, 1, &TFastValuePairComparator::sValuePairComparator, 1);
      LStr255 value;
      if (commands.Get(LStr255(kRequestKey), value))
        request.assign(reinterpret_cast<const char*>(value.ConstTextPtr()), value.Length());
    } catch (...) {
      request.clear();
    }
    Record(request, replyPort);
  }
}

void FakeShowControlProgram::Record(const std::string& request, long replyPort) {
  Script script;
  int reportPort = 0;
  {
    std::lock_guard<std::mutex> lock(fMutex);
    fRequests.push_back(request);
    fReplyPorts.push_back(replyPort);
    // Copied so that the script and the sending run without the lock: a script may then call
    // GetRequests, and other connections can record meanwhile.
    script = fScript;
    reportPort = fReportPort;
  }
  // Waiters wake before the script runs, so a true WaitForRequests does not mean that the report
  // has been sent.
  fArrived.notify_all();
  if (!script) return;
  TValueList report(1, 2);
  if (script(request, report)) SendReport(reportPort, report);
}

bool FakeShowControlProgram::WaitForRequests(size_t count, double seconds) {
  std::unique_lock<std::mutex> lock(fMutex);
  // count is a total since construction, as nothing clears fRequests; enough earlier requests make
  // this return at once.
  return fArrived.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return fRequests.size() >= count; });
}

std::vector<std::string> FakeShowControlProgram::GetRequests() {
  std::lock_guard<std::mutex> lock(fMutex);
  return fRequests;
}

std::vector<long> FakeShowControlProgram::GetReplyPorts() {
  std::lock_guard<std::mutex> lock(fMutex);
  return fReplyPorts;
}

std::string FakeShowControlProgram::BuildDomeMessage(TValueList* commands, TValueList* document, long replyPort) {
  const std::string first = ListText(commands), second = ListText(document);
  const long total = kHeaderLength + long(first.size() + second.size());
  // Six fields of ten characters fill 60 of the 120 header bytes, and spaces the rest. Lists of 30
  // and 50 bytes give a total of 200.
  std::string header = Field(total) + "L         " + Field(long(first.size())) + Field(long(second.size())) +
                       Field(0) + Field(replyPort);
  header.resize(kHeaderLength, ' ');
  return header + first + second;
}

bool FakeShowControlProgram::SendBytes(int port, const std::string& bytes, double seconds) {
  const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (descriptor < 0) return false;
  // 2.5 seconds become 2 seconds and 500000 microseconds. The limit holds for each blocking call,
  // not for the whole message.
  timeval limit{};
  limit.tv_sec = long(seconds);
  limit.tv_usec = long((seconds - double(limit.tv_sec)) * 1e6);
  setsockopt(descriptor, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(uint16_t(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool sent = connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  size_t done = 0;
  while (sent && done < bytes.size()) {
    const ssize_t n = send(descriptor, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n <= 0) sent = false;
    else done += size_t(n);
  }
  close(descriptor);
  return sent;
}

bool FakeShowControlProgram::SendReport(int reportPort, TValueList& report) {
  return SendBytes(reportPort, BuildDomeMessage(nullptr, &report, fPort));
}
