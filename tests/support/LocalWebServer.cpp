/*
 * Answers HTTP or HTTPS requests on a loopback port with replies looked up by path, some of them
 * broken on purpose. The constructor loads a certificate if one is needed, binds a port and starts
 * Loop, which gives each accepted connection a thread running Handle. Handle reads one request,
 * looks up its reply and writes it; the connection closes when its last reference goes. fMutex
 * guards the replies and the recorded paths, and the threads poll fStopping so that the destructor
 * can join them. Register a reply with Serve before its request arrives, or the client gets a 404.
 */
#include "LocalWebServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace testsupport {

namespace {

struct Certificates {
  std::filesystem::path folder;
  std::string authority, server, serverKey, selfSigned, selfSignedKey;
  bool made = false;
};

// A tool the shell can't find also exits non-zero, so a machine without openssl gets false like
// any failed command.
bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// Made once for the test program and removed when it ends.
const Certificates& TestCertificates() {
  static Certificates certificates = [] {
    Certificates c;
    char pattern[] = "/tmp/corvantis-test-ca-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return c;
    c.folder = pattern;
    const std::string f = c.folder.string() + "/";
    c.authority = f + "authority.pem";
    c.server = f + "server.pem";
    c.serverKey = f + "server.key";
    c.selfSigned = f + "self.pem";
    c.selfSignedKey = f + "self.key";
    std::ofstream(f + "names.ext") << "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n";
    const std::string key = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
    // The steps run in order and stop at the first failure: the authority, a key and signing
    // request for the server, the server's certificate signed by the authority, and one that signs
    // itself. made is true only if all four succeed.
    c.made = Run("openssl req -x509" + key + " -keyout '" + f + "authority.key' -out '" + c.authority +
                 "' -days 2 -subj '/CN=Corvantis Test Authority'") &&
             Run("openssl req" + key + " -keyout '" + c.serverKey + "' -out '" + f + "server.csr' -subj '/CN=127.0.0.1'") &&
             Run("openssl x509 -req -in '" + f + "server.csr' -CA '" + c.authority + "' -CAkey '" + f +
                 "authority.key' -CAcreateserial -out '" + c.server + "' -days 2 -extfile '" + f + "names.ext'") &&
             Run("openssl req -x509" + key + " -keyout '" + c.selfSignedKey + "' -out '" + c.selfSigned +
                 "' -days 2 -subj '/CN=127.0.0.1' -addext 'subjectAltName=IP:127.0.0.1'");
    return c;
  }();
  // Registered once the certificates are made, so that it runs before they are destroyed.
  static const bool removedAtExit = [] {
    return std::atexit([] {
             std::error_code error;
             // The error_code form keeps a failed removal from throwing out of the exit handler.
             if (!certificates.folder.empty()) std::filesystem::remove_all(certificates.folder, error);
           }) == 0;
  }();
  (void)removedAtExit;
  return certificates;
}

bool Wait(int fd, short events, int milliseconds) {
  pollfd waiting{fd, events, 0};
  return poll(&waiting, 1, milliseconds) > 0;
}

}  // namespace

struct LocalWebServer::Connection {
  int fd = -1;
  SSL* ssl = nullptr;
  ~Connection() {
    if (ssl != nullptr) {
      // The closing alert travels over fd, so the SSL object goes before the descriptor.
      SSL_shutdown(ssl);
      SSL_free(ssl);
    }
    if (fd >= 0) close(fd);
  }
  // Bytes read, 0 at the end, -1 on an error; waits at most the milliseconds.
  int Read(char* buffer, int size, int milliseconds) {
    // Bytes OpenSSL has already decrypted no longer show up in poll, so they are taken first;
    // waiting on the socket could time out with data at hand.
    if (ssl != nullptr && SSL_pending(ssl) > 0) return SSL_read(ssl, buffer, size);
    // -2 means that nothing came yet and the caller may try again, unlike 0 or -1, which end the
    // request.
    if (!Wait(fd, POLLIN, milliseconds)) return -2;
    if (ssl != nullptr) {
      const int got = SSL_read(ssl, buffer, size);
      if (got > 0) return got;
      return SSL_get_error(ssl, got) == SSL_ERROR_WANT_READ ? -2 : (got == 0 ? 0 : -1);
    }
    return int(recv(fd, buffer, size_t(size), 0));
  }
  bool Write(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      const int count = ssl != nullptr ? SSL_write(ssl, bytes.data() + sent, int(bytes.size() - sent))
                                       : int(send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL));
      if (count <= 0) return false;
      sent += std::size_t(count);
    }
    return true;
  }
};

std::string LocalWebServer::AuthorityFile() {
  const Certificates& c = TestCertificates();
  return c.made ? c.authority : std::string();
}

LocalWebServer::LocalWebServer(Security security) : fSecurity(security) {
  if (security != Security::kPlain) {
    const Certificates& c = TestCertificates();
    // Returning early leaves fListener at -1, so Running() is false and the destructor has no
    // thread to join.
    if (!c.made) return;
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    const bool trusted = security == Security::kTrusted;
    if (context == nullptr ||
        SSL_CTX_use_certificate_file(context, (trusted ? c.server : c.selfSigned).c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_use_PrivateKey_file(context, (trusted ? c.serverKey : c.selfSignedKey).c_str(), SSL_FILETYPE_PEM) != 1) {
      if (context != nullptr) SSL_CTX_free(context);
      return;
    }
    fContext = context;
  }
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener, 32) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (listener >= 0) close(listener);
    return;
  }
  // Set only once everything has worked, as Running() goes by it, and before the thread that polls
  // it starts.
  fListener = listener;
  fPort = ntohs(address.sin_port);
  fThread = std::thread(&LocalWebServer::Loop, this);
}

LocalWebServer::~LocalWebServer() {
  fStopping = true;
  // Loop is joined first because it adds to fWorkers; after that the list can't grow while it is
  // walked. The context goes once no worker can make a session from it.
  if (fThread.joinable()) fThread.join();
  for (std::thread& worker : fWorkers) worker.join();
  if (fListener >= 0) close(fListener);
  if (fContext != nullptr) SSL_CTX_free(static_cast<SSL_CTX*>(fContext));
}

void LocalWebServer::Serve(const std::string& path, const Reply& reply) {
  const std::lock_guard<std::mutex> lock(fMutex);
  fReplies[path] = reply;
}

std::string LocalWebServer::URL(const std::string& path) const {
  return std::string(fSecurity == Security::kPlain ? "http" : "https") + "://127.0.0.1:" + std::to_string(fPort) + path;
}

std::vector<std::string> LocalWebServer::RequestedPaths() {
  const std::lock_guard<std::mutex> lock(fMutex);
  return fPaths;
}

void LocalWebServer::Loop() {
  while (!fStopping) {
    if (!Wait(fListener, POLLIN, 20)) continue;
    const int fd = accept(fListener, nullptr, nullptr);
    if (fd < 0) continue;
    ++fConnections;
    auto connection = std::make_shared<Connection>();
    connection->fd = fd;
    fWorkers.emplace_back(&LocalWebServer::Handle, this, connection);
  }
}

void LocalWebServer::Handle(std::shared_ptr<Connection> connection) {
  using Clock = std::chrono::steady_clock;
  // Bounds the reading of the request: a client that never sends the blank line is dropped once
  // ten seconds have passed.
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  if (fContext != nullptr) {
    connection->ssl = SSL_new(static_cast<SSL_CTX*>(fContext));
    SSL_set_fd(connection->ssl, connection->fd);
    // The socket stays blocking; the handshake is bounded by the client's own time-outs
    // and by a receive time-out here.
    timeval limit{5, 0};
    setsockopt(connection->fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    if (SSL_accept(connection->ssl) != 1) {
      // Freed and cleared here, so that ~Connection does not call SSL_shutdown after a failed
      // handshake.
      SSL_free(connection->ssl);
      connection->ssl = nullptr;
      return;
    }
  }
  std::string request;
  char buffer[2048];
  while (request.find("\r\n\r\n") == std::string::npos) {
    if (fStopping || Clock::now() > deadline) return;
    const int got = connection->Read(buffer, sizeof buffer, 20);
    if (got == -2) continue;
    if (got <= 0) return;
    request.append(buffer, std::size_t(got));
  }
  ++fRequests;
  // The target lies between the first two spaces: "GET /a?x=1 HTTP/1.1" gives "/a?x=1".
  const std::size_t start = request.find(' ') + 1;
  const std::string path = request.substr(start, request.find(' ', start) - start);
  Reply reply;
  {
    const std::lock_guard<std::mutex> lock(fMutex);
    fPaths.push_back(path);
    auto found = fReplies.find(path);
    // An exact match wins; otherwise the query is cut off, so "/a?x=1" gets the reply of "/a".
    // Without a '?' the same lookup is repeated and fails again.
    if (found == fReplies.end()) found = fReplies.find(path.substr(0, path.find('?')));
    if (found != fReplies.end()) reply = found->second;
    else reply = Reply{404, "<html><body>Nothing here</body></html>", Behaviour::kAnswer, ""};
  }
  if (reply.behaviour == Behaviour::kStall) {
    // Holds the connection without a byte until the test ends.
    while (!fStopping) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return;
  }
  // announced goes into Content-Length, body is what is sent. For a body of 100 bytes,
  // kDropHalfWay announces 100 and sends 50, while kMoreThanAnnounced announces 50 and sends 100.
  std::size_t announced = reply.body.size();
  std::string body = reply.body;
  if (reply.behaviour == Behaviour::kDropHalfWay) body.resize(body.size() / 2);
  if (reply.behaviour == Behaviour::kMoreThanAnnounced) announced = body.size() / 2;
  std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " Reply\r\nContent-Type: application/octet-stream\r\n" +
                     "Content-Length: " + std::to_string(announced) + "\r\nConnection: close\r\n";
  if (!reply.location.empty()) head += "Location: " + reply.location + "\r\n";
  connection->Write(head + "\r\n" + body);
}

}  // namespace testsupport
