#pragma once
// A small web server on 127.0.0.1 (an ephemeral port) for the tests of the network layer and
// the internet object, speaking HTTP or HTTPS. Each path answers as a test tells it: a status
// and a body, a redirection, a stall (the request is read and never answered), a connection
// dropped half-way through the body, or more bytes than announced. Connections are served on
// threads of their own; every wait is bounded and the destructor ends them all.
//
// HTTPS uses a certificate signed by a test authority made at test time (openssl); the test
// tells the download layer to trust AuthorityFile(). A second kind of server shows a
// certificate that no authority signed.

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class LocalWebServer {
 public:
  enum class Security { kPlain, kTrusted, kSelfSigned };
  enum class Behaviour { kAnswer, kStall, kDropHalfWay, kMoreThanAnnounced };

  struct Reply {
    int status = 200;
    std::string body;
    Behaviour behaviour = Behaviour::kAnswer;
    std::string location;  // a Location header (redirections)
  };

  explicit LocalWebServer(Security security = Security::kPlain);
  ~LocalWebServer();
  LocalWebServer(const LocalWebServer&) = delete;
  LocalWebServer& operator=(const LocalWebServer&) = delete;

  // False when the server could not start (no openssl for the certificates, no socket).
  bool Running() const { return fListener >= 0; }
  void Serve(const std::string& path, const Reply& reply);
  // "http://127.0.0.1:<port><path>" or "https://...".
  std::string URL(const std::string& path) const;
  int Port() const { return fPort; }
  int Connections() const { return fConnections.load(); }
  int Requests() const { return fRequests.load(); }
  std::vector<std::string> RequestedPaths();

  // The test authority's certificate (PEM); empty when it could not be made.
  static std::string AuthorityFile();

 private:
  struct Connection;
  void Loop();
  void Handle(std::shared_ptr<Connection> connection);

  Security fSecurity;
  void* fContext = nullptr;  // SSL_CTX
  int fListener = -1;
  int fPort = 0;
  std::atomic<bool> fStopping{false};
  std::atomic<int> fConnections{0};
  std::atomic<int> fRequests{0};
  std::mutex fMutex;
  std::map<std::string, Reply> fReplies;
  std::vector<std::string> fPaths;
  std::vector<std::thread> fWorkers;
  std::thread fThread;
};

}  // namespace testsupport
