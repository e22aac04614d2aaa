/*
 * Serves HTTP answers by path on a loopback port, one connection after another on a single thread.
 * The constructor binds a port the system picks and starts Loop, which passes each accepted
 * connection to Handle and closes it afterwards. Handle reads the request head, notes its target
 * and writes the answer registered with Serve, or a 404. fMutex guards the answers and the last
 * target, which the test's thread shares.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace testsupport {

LoopbackHttpServer::LoopbackHttpServer() {
  fListener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  bind(fListener, reinterpret_cast<sockaddr*>(&address), sizeof address);
  listen(fListener, 16);
  socklen_t length = sizeof address;
  // Port 0 let the system choose, so the real port has to be read back before URL() can name it.
  getsockname(fListener, reinterpret_cast<sockaddr*>(&address), &length);
  fPort = ntohs(address.sin_port);
  fThread = std::thread(&LoopbackHttpServer::Loop, this);
}

LoopbackHttpServer::~LoopbackHttpServer() {
  fStopping = true;
  // The join waits for the request in hand, its delay included; the listener closes after it
  // because Loop still polls it.
  fThread.join();
  close(fListener);
}

void LoopbackHttpServer::Serve(const std::string& path, Answer answer) {
  const std::lock_guard<std::mutex> lock(fMutex);
  fAnswers[path] = std::move(answer);
}

std::string LoopbackHttpServer::LastTarget() {
  const std::lock_guard<std::mutex> lock(fMutex);
  return fLastTarget;
}

std::string LoopbackHttpServer::URL(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(fPort) + path;
}

void LoopbackHttpServer::Loop() {
  while (!fStopping) {
    pollfd waiting{fListener, POLLIN, 0};
    if (poll(&waiting, 1, 50) <= 0) continue;
    const int connection = accept(fListener, nullptr, nullptr);
    if (connection < 0) continue;
    Handle(connection);
    close(connection);
  }
}

void LoopbackHttpServer::Handle(int connection) {
  std::string request;
  char buffer[1024];
  while (request.find("\r\n\r\n") == std::string::npos) {
    const ssize_t count = recv(connection, buffer, sizeof buffer, 0);
    if (count <= 0) return;
    request.append(buffer, std::size_t(count));
  }
  ++fRequests;
  const std::size_t pathStart = request.find(' ') + 1;
  const std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
  Answer answer;
  {
    const std::lock_guard<std::mutex> lock(fMutex);
    fLastTarget = path;
    // The path as given, else without its query.
    auto found = fAnswers.find(path);
    if (found == fAnswers.end()) found = fAnswers.find(path.substr(0, path.find('?')));
    if (found != fAnswers.end()) answer = found->second;
    else answer = Answer{404, "<html><body>Not here</body></html>", false, 0};
  }
  // The lock is already released, so Serve and LastTarget go on during the delay, but no other
  // connection is answered.
  if (answer.delayMilliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(answer.delayMilliseconds));
  // A truncated body of 20 bytes is announced as 50 (20 * 2 + 10); the + 10 makes even an empty
  // body fall short.
  const std::size_t announced = answer.truncated ? answer.body.size() * 2 + 10 : answer.body.size();
  std::string response = "HTTP/1.0 " + std::to_string(answer.status) + " Answer\r\nContent-Type: text/calendar\r\n" +
                         "Content-Length: " + std::to_string(announced) + "\r\nConnection: close\r\n\r\n" + answer.body;
  std::size_t sent = 0;
  while (sent < response.size()) {
    const ssize_t count = send(connection, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
    if (count <= 0) return;
    sent += std::size_t(count);
  }
}

}  // namespace testsupport
