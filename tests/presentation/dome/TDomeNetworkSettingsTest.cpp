// Who may talk to this machine: the listening address with and without a secret, the
// allowed peers, and the secret file's permissions.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "DomeNetworkFixture.h"
#include "presentation/TDomeNetworkSettings.h"

namespace {

// The loopback address alone listens without a secret, and while the other machine of the
// dome is this one (or unknown) unless an address is configured.
TEST(DomeNetworkSettings, TheLoopbackAddressListensWithoutASecretOrAnotherMachine) {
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
      {"secret, no address given, no peer", "", "", "s", "127.0.0.1", {"127.0.0.1"}},
      {"secret, no address given", "", "192.0.2.7", "s", "0.0.0.0", {"127.0.0.1", "192.0.2.7"}},
      {"secret, the peer is this machine", "0.0.0.0", "127.0.0.1", "s", "127.0.0.1", {"127.0.0.1"}},
      {"secret, the peer is localhost", "0.0.0.0", "localhost", "s", "127.0.0.1", {"127.0.0.1"}},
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

// The first start's secret: 64 hexadecimal digits, the user's alone; a file already there
// (another copy made it first, or the user copied it from the other machine) stays as it is.
TEST(DomeNetworkSettings, AMadeSecretIsRandomTheUsersAloneAndNeverReplacesOne) {
  testsupport::ScratchFolder folder("dome-secret-made");
  const std::string path = folder.PathTo("Dome Network Secret");
  std::string problem;
  ASSERT_TRUE(MakeDomeSharedSecret(path, problem)) << problem;
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  const std::string made = ReadDomeSharedSecret(path, problem);
  EXPECT_TRUE(problem.empty()) << problem;
  ASSERT_EQ(made.size(), 64u);
  EXPECT_EQ(made.find_first_not_of("0123456789abcdef"), std::string::npos);

  EXPECT_TRUE(MakeDomeSharedSecret(path, problem)) << problem;
  EXPECT_EQ(ReadDomeSharedSecret(path, problem), made);
  const std::string other = folder.PathTo("Other");
  ASSERT_TRUE(MakeDomeSharedSecret(other, problem));
  EXPECT_NE(ReadDomeSharedSecret(other, problem), made);
  // Nothing else is left in the folder.
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++files;
  EXPECT_EQ(files, 2u);

  EXPECT_FALSE(MakeDomeSharedSecret(folder.PathTo("no such folder/secret"), problem));
  EXPECT_FALSE(problem.empty());
}

}  // namespace
