/*
 * Opens an IPv4 connection in two steps: Init stores the target and makes the descriptor, then
 * Connect resolves the host and waits for the result. A failed Connect leaves the descriptor open,
 * and the next Init closes it before making another. Interrupt leaves closing to a later call,
 * while Shutdown closes the descriptor itself.
 */
#include "presentation/TClientSocket.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "presentation/TDomeNetworkSettings.h"
#include "presentation/TThreadSafeLogger.h"

bool TClientSocket::Init(const char* host, int port, int connectTimeoutMs) {
  if (host == nullptr) return false;
  if (fDescriptor >= 0) Close();
  fAddressText = host;
  fPort = port;
  fConnectTimeout = connectTimeoutMs;
  if (!Create()) {
    logError("TClientSocket::Init(): Could not create client socket.");
    SetDescriptor(-1, true);
    return false;
  }
  const bool nonBlocking = fNonBlocking;
  SetNonBlocking(nonBlocking);
  return true;
}

bool TClientSocket::Connect() {
  if (fDescriptor < 0) return false;
  const std::string dotted = ResolveIPv4(fAddressText);
  fAddress = sockaddr_in{};
  fAddress.sin_family = AF_INET;
  fAddress.sin_port = htons(uint16_t(fPort));
  if (dotted.empty() || inet_pton(AF_INET, dotted.c_str(), &fAddress.sin_addr) != 1) {
    fConnected.store(false);
    return false;
  }
  // The resolved address replaces the name, so another Connect without Init starts from the dotted
  // form.
  fAddressText = dotted;
  const auto* address = reinterpret_cast<const sockaddr*>(&fAddress);
  if (connect(fDescriptor, address, sizeof fAddress) == 0) {
    fConnected.store(true);
    return true;
  }
  if (fNonBlocking && errno == EINPROGRESS) {
    pollfd entry{fDescriptor, POLLOUT, 0};
    int ready = 0;
    do {
      ready = poll(&entry, 1, fConnectTimeout);
    } while (ready < 0 && errno == EINTR);
    if (ready == 0) {
      logError("TClientSocket::Connect(): connect() timeout.");
      fConnected.store(false);
      return false;
    }
    // A socket polls as writable after a failed connect too, so SO_ERROR decides the outcome.
    int error = 0;
    socklen_t length = sizeof error;
    if (ready > 0 && (entry.revents & POLLOUT) && getsockopt(fDescriptor, SOL_SOCKET, SO_ERROR, &error, &length) == 0 &&
        (error == 0 || error == EISCONN)) {
      fConnected.store(true);
      return true;
    }
    logError("TClientSocket::Connect(): connect() failed.");
  }
  fConnected.store(false);
  return false;
}

void TClientSocket::Shutdown() {
  if (fDescriptor < 0) return;
  // The peer sees end of stream while we can still read; closing with unread input could reset the
  // connection and lose data just sent.
  shutdown(fDescriptor, SHUT_WR);
  DrainReadable();
  Close();
}

void TClientSocket::Interrupt() {
  InterruptDescriptor(SHUT_RDWR);
  fConnected.store(false);
}
