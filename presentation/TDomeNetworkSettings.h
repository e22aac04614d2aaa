#pragma once
// Who may talk to this machine over the dome network, and the limits of what they may send.
// The application fills the settings in at start-up from its preferences and the shared
// secret file; the network's threads read a snapshot whenever they need one.
//
// Every message carries a MAC made with the shared secret (TDomeMessageAuthenticator), and
// a message without a right one is refused: without a secret nothing is taken. The one
// exception is the show-control program's report on a controlling machine, which that
// program cannot sign and which only ever reaches the showlet model. The listening socket
// binds to the loopback address while the other machine of the dome is this one (or
// without a secret), else to the configured address.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TDomeNetworkSettings {
  static constexpr std::int64_t kDefaultMessageLimit = 64LL * 1024 * 1024;  // bytes
  static constexpr int kDefaultMessageDeadline = 30;                       // seconds
  // A controller sends its first message the moment it has connected, so its signature
  // arrives within milliseconds on a dome's network; five seconds leave room for a loaded
  // machine, yet a connection that holds a place without proving it holds the secret is gone
  // before it can keep the controller out for long. (A message already begun is read to its
  // end under the message deadline.)
  static constexpr int kDefaultAuthenticationTime = 5;  // seconds
  // A controller asks for the scene information every second and a half while it draws, live
  // or not: a signed connection silent for ten minutes belongs to a controller that has gone
  // or stopped. Its sender makes a new connection when it next sends.
  static constexpr int kDefaultIdleTimeout = 600;  // seconds
  // One connection a controller sends on, a second while a broken one is being replaced, and
  // a third for the show-control program or a script on the same machine; with the factory
  // pool of five, the one other address always finds two places.
  static constexpr int kDefaultConnectionsPerPeer = 3;

  std::string bindAddress = "127.0.0.1";  // dotted IPv4 text; "0.0.0.0" is every local address
  // Dotted IPv4 addresses whose connections are accepted; every other peer is refused.
  std::vector<std::string> allowedPeers{"127.0.0.1"};
  // The dotted address of the one other machine of the dome this machine obeys or hears
  // (the controlling machine on a render machine, the render machine on a controlling
  // machine); empty when it could not be resolved.
  std::string peerAddress = "127.0.0.1";
  std::string secret;  // empty: nothing can be authenticated, so nothing is taken
  // The port the show-control program on this machine names as its reply port: its unsigned
  // reports are let through to the controller, which applies them to the showlets alone. 0:
  // none are (a render machine).
  long showControlPort = 0;
  std::int64_t messageLimit = kDefaultMessageLimit;       // largest total length accepted, bytes
  int messageDeadlineMs = kDefaultMessageDeadline * 1000;  // to read or send one whole message
  // A connection that has not brought a correctly signed message (or a show-control report)
  // this long after it was accepted is closed; it is also the first to go when a new
  // connection finds no free place.
  int authenticationTimeoutMs = kDefaultAuthenticationTime * 1000;
  int idleTimeoutMs = kDefaultIdleTimeout * 1000;  // a silent signed connection is closed after this
  // Connections one address may hold at once, within the pool (the connection limit).
  int connectionsPerPeer = kDefaultConnectionsPerPeer;
  int connectTimeoutMs = 5000;

  bool IsAllowedPeer(const std::string& address) const;

  // The settings of a machine: the listening address (used only with a secret and another
  // machine than this one as the peer), the one other machine it talks to (a host name or
  // dotted address, resolved here; the render host on a controlling machine, the controlling
  // machine on a render machine), and the secret. The loopback address is always allowed
  // (the show-control program).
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
// Makes the shared secret file when there is none: 32 random bytes as 64 hexadecimal digits
// and a line end, readable and writable by the user alone. A file that is already there
// (another copy of the program made it first) is left as it is. False, with problem saying
// why, when none could be made.
bool MakeDomeSharedSecret(const std::string& path, std::string& problem);
