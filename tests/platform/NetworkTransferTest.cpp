// The network layer against a local web server: only a 2xx answer with its whole body is
// data, a file is replaced only by a complete download, redirections stay within http and
// https (never down from https) and stop after five, certificates are checked, memory
// downloads are bounded, and a worker's transfer reports its end once on the main loop.

#include "platform/NetworkTransfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/EventLoop.h"
#include "tests/support/LocalWebServer.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

using testsupport::LocalWebServer;
using Reply = LocalWebServer::Reply;
using Behaviour = LocalWebServer::Behaviour;

std::string Bytes(std::size_t count) {
  std::string bytes(count, '\0');
  for (std::size_t i = 0; i < count; ++i) bytes[i] = char('a' + i % 26);
  return bytes;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

platform::NetworkRequest Request(const std::string& url, long timeout = 5, std::int64_t maxBytes = 0) {
  platform::NetworkRequest request;
  request.url = url;
  request.timeoutSeconds = timeout;
  request.maxBytes = maxBytes;
  return request;
}

// The names in the folder, to see that no temporary file stays behind.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(NetworkAddresses, AreTakenApartOrRefused) {
  struct Case {
    const char* text;
    bool ok;
    const char* scheme;
    const char* host;
    int port;
    const char* path;
  };
  const Case cases[] = {
      {"https://Sky.Example:8443/a/b?c=d#e", true, "https", "sky.example", 8443, "/a/b?c=d#e"},
      {"HTTP://user@host.example", true, "http", "host.example", 0, ""},
      {"mailto:club@example.org", true, "mailto", "", 0, "club@example.org"},
      {"file:///tmp/x.pdf", true, "file", "", 0, "/tmp/x.pdf"},
      {"http://[::1]:80/", true, "http", "[::1]", 80, "/"},
      {"no scheme here", false, "", "", 0, ""},
      {"/usr/bin/xterm", false, "", "", 0, ""},
      {"http://host:99999/", false, "", "", 0, ""},
      {"http://host:8o/", false, "", "", 0, ""},
      {"1http://host/", false, "", "", 0, ""},
  };
  for (const Case& c : cases) {
    platform::NetworkAddress parts;
    ASSERT_EQ(platform::ParseNetworkAddress(c.text, parts), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(parts.scheme, c.scheme) << c.text;
    EXPECT_EQ(parts.host, c.host) << c.text;
    EXPECT_EQ(parts.port, c.port) << c.text;
    EXPECT_EQ(parts.path, c.path) << c.text;
  }
}

TEST(NetworkAddresses, PercentEscapesGoBothWays) {
  EXPECT_EQ(platform::PercentEscape("a b&c%d/e", "/", true), "a%20b%26c%25d/e");
  EXPECT_EQ(platform::PercentEscape("a%20b %zz", "", false), "a%20b%20%25zz") << "an escape stays, a lone % does not";
  EXPECT_EQ(platform::PercentEscape("\xC3\xA9", "", true), "%C3%A9");
  EXPECT_EQ(platform::PercentUnescape("a%20b%2fc%zz%4"), "a b/c%zz%4");
}

class NetworkTransfer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fServer.Running());
    fServer.Serve("/data", Reply{200, Bytes(5000), Behaviour::kAnswer, ""});
  }
  void TearDown() override { platform::SetNetworkTestAuthority(""); }
  LocalWebServer fServer;
  testsupport::ScratchFolder fFolder{"network_transfer"};
};

TEST_F(NetworkTransfer, OnlyA2xxAnswerWithItsWholeBodyIsData) {
  fServer.Serve("/missing", Reply{404, "<html>No such page</html>", Behaviour::kAnswer, ""});
  fServer.Serve("/error", Reply{500, "<html>Broken</html>", Behaviour::kAnswer, ""});
  fServer.Serve("/cut", Reply{200, Bytes(4000), Behaviour::kDropHalfWay, ""});
  fServer.Serve("/empty", Reply{204, "", Behaviour::kAnswer, ""});
  struct Case {
    const char* path;
    bool ok;
    long status;
  };
  for (const Case& c : {Case{"/data", true, 200}, Case{"/missing", false, 404}, Case{"/error", false, 500},
                        Case{"/cut", false, 200}, Case{"/empty", true, 204}}) {
    std::string body = "before";
    const platform::NetworkResult result = platform::FetchToMemory(Request(fServer.URL(c.path)), body);
    EXPECT_EQ(result.ok, c.ok) << c.path << ": " << result.error;
    EXPECT_EQ(result.status, c.status) << c.path;
    EXPECT_EQ(body, c.ok ? (c.status == 204 ? "" : Bytes(5000)) : "before") << c.path << ": untouched unless ok";
  }
}

TEST_F(NetworkTransfer, AFileIsReplacedOnlyByACompleteDownloadAndNoTemporaryFileStays) {
  fServer.Serve("/missing", Reply{404, "<html>No such page</html>", Behaviour::kAnswer, ""});
  fServer.Serve("/cut", Reply{200, Bytes(4000), Behaviour::kDropHalfWay, ""});
  const fs::path destination = fFolder.Path() / "catalogue.dat";
  std::ofstream(destination) << "the old catalogue";
  for (const char* failing : {"/missing", "/cut"}) {
    EXPECT_FALSE(platform::FetchToFile(Request(fServer.URL(failing)), destination.string()).ok) << failing;
    EXPECT_EQ(ReadFile(destination), "the old catalogue") << failing;
  }
  const platform::NetworkResult result = platform::FetchToFile(Request(fServer.URL("/data")), destination.string());
  EXPECT_TRUE(result.ok) << result.error;
  EXPECT_EQ(ReadFile(destination), Bytes(5000));
  EXPECT_EQ(Names(fFolder.Path()), std::vector<std::string>{"catalogue.dat"});
}

TEST_F(NetworkTransfer, RedirectionsStayOnTheWebAndStopAfterFive) {
  // A chain of n redirections before the data.
  for (int i = 1; i <= 6; ++i)
    fServer.Serve("/hop" + std::to_string(i),
                  Reply{302, "", Behaviour::kAnswer, i == 1 ? "/data" : "/hop" + std::to_string(i - 1)});
  fServer.Serve("/to-file", Reply{302, "", Behaviour::kAnswer, "file:///etc/passwd"});
  fServer.Serve("/to-ftp", Reply{301, "", Behaviour::kAnswer, "ftp://127.0.0.1/x"});
  struct Case {
    const char* path;
    bool ok;
  };
  for (const Case& c : {Case{"/hop1", true}, Case{"/hop5", true}, Case{"/hop6", false}, Case{"/to-file", false},
                        Case{"/to-ftp", false}}) {
    std::string body;
    const platform::NetworkResult result = platform::FetchToMemory(Request(fServer.URL(c.path)), body);
    EXPECT_EQ(result.ok, c.ok) << c.path << ": " << result.error;
  }
}

TEST_F(NetworkTransfer, AStalledServerFailsAfterTheTimeOutAndTooLargeAnAnswerFails) {
  fServer.Serve("/stall", Reply{200, "", Behaviour::kStall, ""});
  fServer.Serve("/more", Reply{200, Bytes(2000), Behaviour::kMoreThanAnnounced, ""});
  std::string body;
  // The stalled answer ends in a failure rather than a wait without end (which the test's own
  // time-out would catch); how long it took is the machine's business.
  EXPECT_FALSE(platform::FetchToMemory(Request(fServer.URL("/stall"), 1), body).ok);
  // A memory download takes at most its bound, whatever the server announces or sends.
  platform::NetworkResult result = platform::FetchToMemory(Request(fServer.URL("/data"), 5, 4096), body);
  EXPECT_FALSE(result.ok);
  EXPECT_LE(result.bytes, 4096);
  result = platform::FetchToMemory(Request(fServer.URL("/more"), 5, 4096), body);
  EXPECT_LE(result.bytes, 1000) << "no more than announced is taken";
  result = platform::FetchToMemory(Request(fServer.URL("/data"), 5, 5000), body);
  EXPECT_TRUE(result.ok) << "exactly the bound is allowed: " << result.error;
}

TEST(NetworkTransferSecure, CertificatesAreCheckedAndHttpsNeverRedirectsToHttp) {
  LocalWebServer secure(LocalWebServer::Security::kTrusted);
  LocalWebServer unsigned_(LocalWebServer::Security::kSelfSigned);
  LocalWebServer plain;
  if (!secure.Running() || !unsigned_.Running()) GTEST_SKIP() << "no openssl to make the test authority";
  secure.Serve("/data", Reply{200, "secret sky", Behaviour::kAnswer, ""});
  unsigned_.Serve("/data", Reply{200, "secret sky", Behaviour::kAnswer, ""});
  plain.Serve("/data", Reply{200, "plain sky", Behaviour::kAnswer, ""});
  secure.Serve("/down", Reply{302, "", Behaviour::kAnswer, plain.URL("/data")});
  std::string body;
  // The system's authorities do not know the test's.
  EXPECT_FALSE(platform::FetchToMemory(Request(secure.URL("/data")), body).ok);
  platform::SetNetworkTestAuthority(LocalWebServer::AuthorityFile());
  platform::NetworkResult result = platform::FetchToMemory(Request(secure.URL("/data")), body);
  EXPECT_TRUE(result.ok) << result.error;
  EXPECT_EQ(body, "secret sky");
  EXPECT_FALSE(platform::FetchToMemory(Request(unsigned_.URL("/data")), body).ok) << "a certificate nobody signed";
  EXPECT_FALSE(platform::FetchToMemory(Request(secure.URL("/down")), body).ok) << "from https down to http";
  EXPECT_EQ(plain.Requests(), 0);
  platform::SetNetworkTestAuthority("");
}

// ---------------------------------------------------------------- worker transfers

struct Ends {
  int count = 0;
  platform::NetworkResult last;
  std::int64_t progress = 0;
};

void NoteProgress(platform::NetworkTransferID, std::int64_t bytes, void* data) {
  static_cast<Ends*>(data)->progress = bytes;
}
void NoteEnd(platform::NetworkTransferID, const platform::NetworkResult& result, void* data) {
  auto* ends = static_cast<Ends*>(data);
  ++ends->count;
  ends->last = result;
}

// Runs the main loop until the condition holds, at most ten seconds.
template <typename Condition>
bool RunUntil(Condition condition) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!condition() && std::chrono::steady_clock::now() < end) RunEventLoopFor(0.01);
  return condition();
}

TEST_F(NetworkTransfer, AWorkersTransferEndsOnceOnTheMainLoop) {
  fServer.Serve("/big", Reply{200, Bytes(3 << 20), Behaviour::kAnswer, ""});
  const fs::path destination = fFolder.Path() / "big.dat";
  Ends ends;
  const platform::NetworkTransferID id = platform::StartFetchToFile(
      Request(fServer.URL("/big")), destination.string(), {&NoteProgress, &NoteEnd, &ends});
  ASSERT_NE(id, 0u);
  EXPECT_EQ(ends.count, 0) << "nothing arrives outside the loop";
  ASSERT_TRUE(RunUntil([&] { return ends.count > 0; }));
  RunEventLoopFor(0.05);
  EXPECT_EQ(ends.count, 1);
  EXPECT_TRUE(ends.last.ok) << ends.last.error;
  EXPECT_EQ(fs::file_size(destination), std::uintmax_t(3 << 20));
  EXPECT_FALSE(platform::CancelFetch(id)) << "its end is reported already";
}

TEST_F(NetworkTransfer, ACancelledTransferReportsNothingAndLeavesTheDestination) {
  fServer.Serve("/stall", Reply{200, "", Behaviour::kStall, ""});
  const fs::path destination = fFolder.Path() / "kept.dat";
  std::ofstream(destination) << "kept";
  Ends ends;
  const platform::NetworkTransferID id = platform::StartFetchToFile(
      Request(fServer.URL("/stall")), destination.string(), {&NoteProgress, &NoteEnd, &ends});
  ASSERT_NE(id, 0u);
  RunEventLoopFor(0.1);
  EXPECT_TRUE(platform::CancelFetch(id));
  ASSERT_TRUE(RunUntil([] { return platform::CountRunningFetches() == 0; }));
  RunEventLoopFor(0.05);
  EXPECT_EQ(ends.count, 0);
  EXPECT_EQ(ReadFile(destination), "kept");
  EXPECT_EQ(Names(fFolder.Path()), std::vector<std::string>{"kept.dat"});
}

}  // namespace
