// Whole dome messages read from a loopback connection, the input written by another thread
// in pieces of random sizes: the first byte chooses whether the receiver holds a shared
// secret and whether it takes the show-control program's unsigned reports (those naming
// reply port 7000: the one way unsigned sections are read), and seeds the cuts; the rest
// is the byte stream. The reader takes messages until
// the stream ends or it refuses one; it never reads outside what it received and never
// waits past the stream's end.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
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

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "DomeMessageStreamFuzzer: %s (%s)\n", what, std::strerror(errno));
  std::abort();
}

// libFuzzer's timer signal may interrupt a system call of either thread: an interrupted
// connect goes on by itself and is waited for, an interrupted send is made again. (An
// interrupted connect taken for a failure ended the run with a deadly signal on whatever
// input it was working on.)
void ConnectToLoopback(int client, int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(uint16_t(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return;
  if (errno != EINTR) Fail("the loopback connection could not be made");
  pollfd entry{client, POLLOUT, 0};
  int ready = 0;
  do {
    ready = poll(&entry, 1, -1);
  } while (ready < 0 && errno == EINTR);
  int error = 0;
  socklen_t length = sizeof error;
  if (ready != 1 || getsockopt(client, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
    if (error != 0) errno = error;
    Fail("the interrupted loopback connection did not complete");
  }
}

TServerSocket& Listening() {
  static TServerSocket* listening = [] {
    auto* socket = new TServerSocket;
    socket->SetPort(0);
    if (!socket->Init(4)) Fail("no loopback listening socket");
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
  if (client < 0) Fail("no client socket");
  ConnectToLoopback(client, int(Listening().GetPort()));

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
      const ssize_t sent = send(client, data + at, piece, MSG_NOSIGNAL);
      if (sent < 0 && errno == EINTR) continue;
      if (sent <= 0) break;
      at += std::size_t(sent);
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
