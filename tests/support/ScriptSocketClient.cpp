/*
 * Sends one line over a Unix socket and returns the first line of the answer without its newline.
 * Failure to connect or send gives an empty string; a timeout or closed connection gives whatever
 * had arrived.
 */
#include "tests/support/ScriptSocketClient.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace testsupport {

std::string AskScriptSocket(const std::string& socketPath, const std::string& line, double seconds) {
  sockaddr_un address{};
  // The path's terminating zero must fit too, hence >= and the + 1 in the copy.
  if (socketPath.size() >= sizeof address.sun_path) return {};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
  const int client = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (client < 0) return {};
  std::string reply;
  if (connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    const std::string sent = line + "\n";
    // MSG_NOSIGNAL turns a closed peer into an error instead of a signal that would end the test
    // process.
    if (send(client, sent.data(), sent.size(), MSG_NOSIGNAL) == ssize_t(sent.size())) {
      const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
      while (reply.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
        pollfd ready{client, POLLIN, 0};
        // Short waits let the loop check the deadline about every 50 ms.
        if (poll(&ready, 1, 50) <= 0) continue;
        char buffer[256];
        const ssize_t got = recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        reply.append(buffer, std::size_t(got));
      }
    }
  }
  close(client);
  if (const std::size_t end = reply.find('\n'); end != std::string::npos) reply.erase(end);
  return reply;
}

}  // namespace testsupport
