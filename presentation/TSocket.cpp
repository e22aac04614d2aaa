/*
 * Moves bytes over a stream descriptor without blocking inside recv or send: each call takes what
 * is possible at once, then polls for the rest of one deadline. The descriptor changes only in
 * SetDescriptor(), whose lock InterruptDescriptor() and BytesWaiting() share, so that other
 * threads act on the number currently held. The connected flag carries the outcome of the latest
 * transfer to whoever asks.
 */
#include "presentation/TSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "foundation/system/LListener.h"
#include "presentation/TThreadSafeLogger.h"

LListener* TSocket::sDefaultListener = nullptr;

namespace {

using Clock = std::chrono::steady_clock;

// Never goes below 0, since poll takes a negative timeout as a wait without limit.
int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? int(left) : 0;
}

}  // namespace

TSocket::TSocket() {
  if (sDefaultListener != nullptr) AddListener(sDefaultListener);
}

TSocket::~TSocket() {
  SetDescriptor(-1, true);
  ResetFields();
}

TSocket& TSocket::operator=(const TSocket& other) {
  if (this == &other) return *this;
  // The number held before is dropped without being closed, so the target should hold none. The
  // transfer deadline and the non-blocking mark stay the target's own.
  SetDescriptor(other.fDescriptor, false);
  fAddress = other.fAddress;
  fAddressText = other.fAddressText;
  fPort = other.fPort;
  fConnected.store(other.fConnected.load());
  return *this;
}

bool TSocket::Create() {
  // Drops a descriptor already held without closing it; a socket in use needs Close() first.
  SetDescriptor(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0), false);
  if (fDescriptor < 0) return false;
  const int on = 1;
  return setsockopt(fDescriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0;
}

void TSocket::SetNonBlocking(bool nonBlocking) {
  if (fDescriptor < 0) return;
  // F_SETFL replaces the whole set of flags, so the present ones are read and only the one bit is
  // changed.
  const int flags = fcntl(fDescriptor, F_GETFL, 0);
  if (flags < 0) return;
  if (fcntl(fDescriptor, F_SETFL, nonBlocking ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK)) == 0)
    fNonBlocking = nonBlocking;
}

void TSocket::Select(int timeoutMs, int* flags, int interest) {
  int result = 0;
  if (fDescriptor < 0) {
    if (flags != nullptr) *flags = kSelectFailed;
    return;
  }
  pollfd entry{};
  entry.fd = fDescriptor;
  if (interest & kReadable) entry.events |= POLLIN;
  if (interest & kWritable) entry.events |= POLLOUT;
  // Watched whatever the interest, so urgent data is reported as kException even to a caller
  // waiting only to write.
  entry.events |= POLLPRI;
  int ready = 0;
  do {
    ready = poll(&entry, 1, timeoutMs < 0 ? -1 : timeoutMs);
  } while (ready < 0 && errno == EINTR);
  if (ready < 0) {
    result |= kSelectFailed;
    logError("TSocket::Select(): select() failed.");
  } else if (ready == 0) {
    // A timeout of 0 is a mere check: when nothing is ready the flags stay 0, without kTimedOut.
    if (timeoutMs > 0) {
      result |= kTimedOut;
      logInfo("TSocket::Select(): select() timed out.");
    }
  } else {
    // A closed or failed connection reads as readable: the next receive tells which.
    if (entry.revents & (POLLIN | POLLHUP | POLLERR)) result |= kReadable;
    if (entry.revents & POLLOUT) result |= kWritable;
    if (entry.revents & (POLLPRI | POLLNVAL)) {
      result |= kException;
      logError("TSocket::Select(): Communication exception occurred.");
    }
  }
  if (flags != nullptr) *flags = result;
}

int TSocket::Recv(char* buffer, int n) {
  if (fDescriptor < 0) return -1;
  if (buffer == nullptr) return 0;
  // Written before n is looked at, so the buffer needs room for one byte even when n is 0.
  buffer[0] = 0;
  if (n <= 0) return 0;
  // Fixed once for the whole message, so bytes trickling in do not start the wait afresh.
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(fTransferDeadlineMs);
  int count = 0;
  while (count < n) {
    // Asks only for what is missing: with 300 of 1000 bytes here, the next call takes up to 700 at
    // offset 300.
    const ssize_t got = recv(fDescriptor, buffer + count, size_t(n - count), MSG_DONTWAIT);
    if (got == 0) {
      logInfo("<%li> - TSocket::Recv(): Client communication socket has closed.", Identity());
      fConnected.store(false);
      return count;
    }
    if (got < 0) {
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) {
        logError("%li - TSocket::Recv(): recv() failed: %li", Identity(), long(errno));
        fConnected.store(false);
        return count;
      }
      // Nothing yet: wait for more until the message's deadline.
      const int left = MillisecondsLeft(deadline);
      pollfd entry{fDescriptor, POLLIN, 0};
      // Any poll result but 0 goes back to recv, which tells data from a closed or failed
      // connection; an interrupted poll also lands there, with the deadline unchanged.
      if (left <= 0 || poll(&entry, 1, left) == 0) {
        logWarning("TSocket::Recv(): Incomplete message received.");
        // A short count with the flag still set means a slow peer; with the flag cleared, a lost
        // one.
        fConnected.store(true);
        return count;
      }
      continue;
    }
    count += int(got);
  }
  fConnected.store(true);
  return n;
}

int TSocket::BytesWaiting() {
  // Under the descriptor lock: the owning thread may close the descriptor meanwhile.
  const std::lock_guard<std::mutex> lock(fDescriptorMutex);
  int waiting = 0;
  if (fDescriptor < 0 || ioctl(fDescriptor, FIONREAD, &waiting) != 0) return 0;
  return waiting;
}

int TSocket::ReadWaiting(char* buffer, int n) {
  if (fDescriptor < 0 || buffer == nullptr || n <= 0) return -1;
  for (;;) {
    const ssize_t got = recv(fDescriptor, buffer, size_t(n), MSG_DONTWAIT);
    if (got > 0) return int(got);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
    // Reached by a receive of 0, the peer's orderly close, as well as by real errors.
    fConnected.store(false);
    return -1;
  }
}

bool TSocket::Send(const char* buffer, int n) {
  if (fDescriptor < 0) {
    logError("<%li> - TSocket::Send(): send() failed: invalid socket.", Identity());
    return false;
  }
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(fTransferDeadlineMs);
  int sent = 0;
  bool failed = false;
  while (sent < n) {
    // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE, which
    // by default ends the process.
    const ssize_t put = send(fDescriptor, buffer + sent, size_t(n - sent), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (put >= 0) {
      sent += int(put);
      continue;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      const int left = MillisecondsLeft(deadline);
      pollfd entry{fDescriptor, POLLOUT, 0};
      // Tries again only when the socket reports room; a passed deadline falls through to the
      // failure below.
      if (left > 0 && poll(&entry, 1, left) > 0 && (entry.revents & POLLOUT)) continue;
    }
    failed = true;
    break;
  }
  if (failed) logError("TSocket::Send(): send() failed.");
  // Unlike Recv(), running out of time clears the flag here: a message cut short counts as a lost
  // connection.
  fConnected.store(sent == n);
  return sent == n;
}

void TSocket::Close() {
  // Has to come before ResetFields(), which forgets the number without closing it and would leave
  // the descriptor open for good.
  SetDescriptor(-1, true);
  ResetFields();
}

void TSocket::Reset() { ResetFields(); }

void TSocket::ResetFields() {
  fPort = 0;
  fConnected.store(false);
  SetDescriptor(-1, false);
  fAddress = sockaddr_in{};
  fAddressText.clear();
}

void TSocket::SetDescriptor(int descriptor, bool closeOld) {
  int old = -1;
  {
    const std::lock_guard<std::mutex> lock(fDescriptorMutex);
    old = fDescriptor;
    fDescriptor = descriptor;
  }
  // Closed once no interrupt can find it any more, and outside the lock: a lingering close
  // may take seconds, which an interrupt need not wait for.
  if (closeOld && old >= 0 && old != descriptor) close(old);
}

void TSocket::InterruptDescriptor(int how) {
  // Held across the shutdown, so the owner cannot swap the number out and close it between the
  // test and the call.
  const std::lock_guard<std::mutex> lock(fDescriptorMutex);
  if (fDescriptor >= 0) shutdown(fDescriptor, how);
}

void TSocket::AddressToText(const sockaddr_in& address, std::string& text) {
  char buffer[INET_ADDRSTRLEN] = {};
  text = inet_ntop(AF_INET, &address.sin_addr, buffer, sizeof buffer) != nullptr ? buffer : "";
}

void TSocket::DrainReadable() {
  char scratch[1024];
  for (;;) {
    int readable = 0;
    // Stops as soon as nothing is waiting, so it does not wait for more input: 1500 waiting bytes
    // go as 1024 and then 476.
    if (fDescriptor < 0 || ioctl(fDescriptor, FIONREAD, &readable) != 0 || readable <= 0) return;
    const ssize_t got = recv(fDescriptor, scratch, readable < 1024 ? size_t(readable) : 1024, MSG_DONTWAIT);
    if (got <= 0) return;
  }
}
