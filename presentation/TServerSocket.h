#pragma once
// A listening socket of the dome network, and the type of every connection it accepts.
// It listens on the bind address (the loopback address unless the settings name another)
// at its port.

#include <string>

#include "presentation/TSocket.h"

class TServerSocket : public TSocket {
 public:
  // The message broadcast when a connection was accepted.
  static constexpr SInt32 kConnectionAccepted = 4522;

  TServerSocket() = default;
  ~TServerSocket() override;

  void SetBindAddress(const std::string& address) { fBindAddress = address; }
  // Makes, binds and listens with the given backlog; false (logged) on failure. A port of 0
  // takes one the system chooses; GetPort() then answers it.
  bool Init(int backlog);
  // Accepts one connection into connection; broadcasts 4522 on success.
  bool Accept(TServerSocket& connection);
  // 5-second linger, half-closes the receiving side, drains what is readable, closes.
  void Shutdown() override;
  // Closes both directions without closing the descriptor, waking a thread that waits on
  // it; its own thread closes it afterwards.
  void Interrupt();

 private:
  std::string fBindAddress = "127.0.0.1";
};
