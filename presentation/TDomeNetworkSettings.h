#pragma once
// Who may talk to this machine over the dome network, and the limits of what they may send.
// The application fills the settings in at start-up from its preferences and the shared
// secret file; the network's threads read a snapshot whenever they need one.
//
// Without a shared secret the listening socket binds to the loopback address only, so that
// one machine can run a controlling machine and a render machine side by side and nothing
// else can reach them. With a secret it binds to the configured address and every message
// carries a MAC (TDomeMessageAuthenticator).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TDomeNetworkSettings {
  static constexpr std::int64_t kDefaultMessageLimit = 64LL * 1024 * 1024;  // bytes
  static constexpr int kDefaultMessageDeadline = 30;                       // seconds
  static constexpr int kDefaultIdleTimeout = 600;                          // seconds

  std::string bindAddress = "127.0.0.1";  // dotted IPv4 text; "0.0.0.0" is every local address
  // Dotted IPv4 addresses whose connections are accepted; every other peer is refused.
  std::vector<std::string> allowedPeers{"127.0.0.1"};
  // The dotted address of the one other machine of the dome this machine obeys or hears
  // (the controlling machine on a render machine, the render machine on a controlling
  // machine); empty when it could not be resolved.
  std::string peerAddress = "127.0.0.1";
  std::string secret;  // empty: messages are not authenticated
  std::int64_t messageLimit = kDefaultMessageLimit;       // largest total length accepted, bytes
  int messageDeadlineMs = kDefaultMessageDeadline * 1000;  // to read or send one whole message
  int idleTimeoutMs = kDefaultIdleTimeout * 1000;          // a silent connection is closed after this
  int connectTimeoutMs = 5000;

  bool IsAllowedPeer(const std::string& address) const;

  // The settings of a machine: the listening address (used only with a secret), the one
  // other machine it talks to (a host name or dotted address, resolved here; the render
  // host on a controlling machine, the controlling machine on a render machine), and the
  // secret. The loopback address is always allowed (the show-control program).
  static TDomeNetworkSettings ForPeer(const std::string& configuredBindAddress, const std::string& peerHost,
                                      const std::string& secret);
};

// The snapshot the threads read, and its replacement (any thread).
std::shared_ptr<const TDomeNetworkSettings> GetDomeNetworkSettings();
void SetDomeNetworkSettings(const TDomeNetworkSettings& settings);

// The dotted IPv4 address of a host name or dotted text; "" when it cannot be resolved.
std::string ResolveIPv4(const std::string& host);

// Reads the shared secret from its file: trailing line ends and spaces are dropped. The file
// must be a regular file of this user that nobody else may read or write; otherwise, or when
// it is missing or empty, the answer is "" and problem says why (never the secret itself).
std::string ReadDomeSharedSecret(const std::string& path, std::string& problem);
