// Whole dome messages read from a loopback connection, the input written by another thread
// in pieces of random sizes: the first byte chooses whether the receiver holds a shared
// secret and whether it takes the show-control program's unsigned reports (those naming
// reply port 7000: the one way unsigned sections are read), and seeds the cuts; the rest
// is the byte stream. The reader takes messages until
// the stream ends or it refuses one; it never reads outside what it received and never
// waits past the stream's end.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>

#include "FuzzSupport.h"
#include "presentation/TDomeMessageAuthenticator.h"
#include "presentation/TDomeNetworkSettings.h"
#include "presentation/TDomeTCPMessage.h"
#include "presentation/TServerSocket.h"
#include "presentation/TTCPReceiveSlaveThread.h"

namespace {

TServerSocket& Listening() {
  static TServerSocket* listening = [] {
    auto* socket = new TServerSocket;
    socket->SetPort(0);
    if (!socket->Init(4)) std::abort();
    return socket;
  }();
  return *listening;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > fuzzsupport::kMaximumInput) return 0;
  TDomeNetworkSettings settings;
  settings.secret = (data[0] & 1) ? "fuzzing secret" : "";
  settings.showControlPort = (data[0] & 2) ? 7000 : 0;
  settings.messageLimit = 1 << 20;
  settings.messageDeadlineMs = 2000;
  SetDomeNetworkSettings(settings);

  const int client = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(uint16_t(Listening().GetPort()));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) std::abort();

  TDomeReplayGuard replayGuard;
  TThreadSafeQueue<TDomeTCPMessage*> queue;
  TTCPReceiveSlaveThread reader(&queue, &replayGuard);
  if (!Listening().Accept(reader.GetConnection())) {
    std::fprintf(stderr, "DomeMessageStreamFuzzer: the loopback connection was not accepted (%s)\n", std::strerror(errno));
    std::abort();
  }

  std::thread writer([&] {
    std::minstd_rand cuts(data[0]);
    std::size_t at = 1;
    while (at < size) {
      const std::size_t piece = std::min<std::size_t>(size - at, 1 + cuts() % 300);
      if (send(client, data + at, piece, MSG_NOSIGNAL) <= 0) break;
      at += piece;
    }
    shutdown(client, SHUT_WR);
  });
  for (int messages = 0; messages < 10000; ++messages) {
    TDomeTCPMessage message;
    if (!reader.ReceiveDomeMessage(&message)) break;
  }
  reader.GetConnection().Close();  // a writer still sending then fails and stops
  writer.join();
  close(client);
  return 0;
}
