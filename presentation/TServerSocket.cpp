/*
 * Opens a listening IPv4 socket and hands each accepted connection to another object of the same
 * class. Init() has to succeed before Accept(), which works on the listening descriptor.
 * Interrupt() leaves the descriptor open, so the owning thread still ends with Shutdown() or the
 * destructor.
 */
#include "presentation/TServerSocket.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "presentation/TThreadSafeLogger.h"

// The base destructor would close without lingering or draining, so the gentle close has to happen
// here.
TServerSocket::~TServerSocket() { Shutdown(); }

bool TServerSocket::Init(int backlog) {
  if (!Create()) {
    logError("TServerSocket::Init(): Could not create socket.");
    return false;
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(uint16_t(fPort));
  if (inet_pton(AF_INET, fBindAddress.c_str(), &address.sin_addr) != 1 ||
      bind(fDescriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    logError("TServerSocket::Init(): Could not bind to port.");
    return false;
  }
  if (listen(fDescriptor, backlog) != 0) {
    logError("TServerSocket::Init(): Failed calling listen().");
    return false;
  }
  // Reads the bound address back, so that a requested port of 0 is replaced by the number the
  // system picked.
  socklen_t length = sizeof address;
  if (getsockname(fDescriptor, reinterpret_cast<sockaddr*>(&address), &length) == 0) fPort = ntohs(address.sin_port);
  fAddress = address;
  return true;
}

bool TServerSocket::Accept(TServerSocket& connection) {
  sockaddr_in peer{};
  socklen_t length = sizeof peer;
  int descriptor = -1;
  do {
    descriptor = accept4(fDescriptor, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) {
    logError("%li - TServerSocket::Accept: accept failed: %li", Identity(), long(errno));
    connection.fConnected.store(false);
    return false;
  }
  // Closes whatever descriptor the connection object still held.
  connection.SetDescriptor(descriptor, true);
  connection.fAddress = peer;
  connection.fPort = ntohs(peer.sin_port);
  connection.fConnected.store(true);
  AddressToText(peer, connection.fAddressText);
  fAddressText = connection.fAddressText;
  BroadcastMessage(TMessage(kConnectionAccepted));
  return true;
}

void TServerSocket::Shutdown() {
  if (fDescriptor < 0) return;
  linger lingering{1, 5};
  setsockopt(fDescriptor, SOL_SOCKET, SO_LINGER, &lingering, sizeof lingering);
  shutdown(fDescriptor, SHUT_RD);
  // Closing with unread input makes TCP send a reset, which can cost the peer data still on its
  // way.
  DrainReadable();
  Close();
}

void TServerSocket::Interrupt() { InterruptDescriptor(SHUT_RDWR); }
