#pragma once
// An outgoing connection of the dome network, made with a connect time-out.

#include "presentation/TSocket.h"

class TClientSocket : public TSocket {
 public:
  TClientSocket() = default;

  // Stores host (a dotted address or a name), port and the connect time-out (milliseconds)
  // and makes a new socket in the recorded blocking mode. False for no host or no socket.
  bool Init(const char* host, int port, int connectTimeoutMs);
  bool Connect();
  // Half-closes the sending side, drains what is readable and closes.
  void Shutdown() override;
  // Closes the sending side without closing the descriptor, waking a transfer in progress
  // on another thread; the owning thread closes the socket afterwards.
  void Interrupt();

 private:
  SInt32 fConnectTimeout = 5000;  // milliseconds
};
