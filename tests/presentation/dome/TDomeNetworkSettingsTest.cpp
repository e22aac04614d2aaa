// Who may talk to this machine: the listening address with and without a secret, the
// allowed peers, and the secret file's permissions.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "DomeNetworkFixture.h"
#include "presentation/TDomeNetworkSettings.h"

namespace {

TEST(DomeNetworkSettings, WithoutASecretOnlyTheLoopbackAddressListens) {
  struct Case {
    const char* name;
    const char* bind;
    const char* peer;
    const char* secret;
    const char* expectedBind;
    std::vector<std::string> allowed;
  } cases[] = {
      {"no secret", "0.0.0.0", "192.0.2.7", "", "127.0.0.1", {"127.0.0.1", "192.0.2.7"}},
      {"secret, every address", "0.0.0.0", "192.0.2.7", "s", "0.0.0.0", {"127.0.0.1", "192.0.2.7"}},
      {"secret, one address", "192.0.2.1", "localhost", "s", "192.0.2.1", {"127.0.0.1"}},
      {"secret, no address given", "", "", "s", "0.0.0.0", {"127.0.0.1"}},
      {"secret, not an address", "the dome", "no.such.host.invalid", "s", "127.0.0.1", {"127.0.0.1"}},
  };
  for (const Case& c : cases) {
    const TDomeNetworkSettings settings = TDomeNetworkSettings::ForPeer(c.bind, c.peer, c.secret);
    EXPECT_EQ(settings.bindAddress, c.expectedBind) << c.name;
    EXPECT_EQ(settings.allowedPeers, c.allowed) << c.name;
    EXPECT_FALSE(settings.IsAllowedPeer("192.0.2.99")) << c.name;
  }
}

TEST(DomeNetworkSettings, TheSecretFileMustBeTheUsersAlone) {
  testsupport::ScratchFolder folder("dome-secret");
  const std::string path = folder.Write("secret", "  s3cret value \n");
  struct Case {
    mode_t mode;
    bool read;
  } cases[] = {{0600, true}, {0400, true}, {0640, false}, {0604, false}, {0620, false}, {0644, false}};
  for (const Case& c : cases) {
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    std::string problem;
    const std::string secret = ReadDomeSharedSecret(path, problem);
    EXPECT_EQ(secret, c.read ? "  s3cret value" : "") << std::oct << c.mode;
    EXPECT_EQ(problem.empty(), c.read) << std::oct << c.mode;
    EXPECT_EQ(problem.find("s3cret"), std::string::npos);
  }
  std::string problem;
  EXPECT_EQ(ReadDomeSharedSecret(folder.PathTo("missing"), problem), "");
  EXPECT_EQ(problem, "no shared secret file");
  const std::string empty = folder.Write("empty", "\n");
  chmod(empty.c_str(), 0600);
  EXPECT_EQ(ReadDomeSharedSecret(empty, problem), "");
  EXPECT_FALSE(problem.empty());
}

}  // namespace
