/*
 * Keeps the process's current network settings and provides what is needed to fill them in:
 * deriving them from a peer and a secret, resolving host names, and reading or making the secret
 * file. The settings are replaced as a whole behind a mutex, and readers hold a shared pointer to
 * a constant copy, so a snapshot stays unchanged while it is used. ForPeer only builds a value;
 * nothing takes effect until SetDomeNetworkSettings publishes it.
 */
#include "presentation/TDomeNetworkSettings.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "foundation/files/LFile.h"

namespace {

std::mutex sSettingsMutex;
std::shared_ptr<const TDomeNetworkSettings> sSettings = std::make_shared<TDomeNetworkSettings>();

// 127.0.0.0/8.
bool IsLoopbackAddress(const std::string& dotted) {
  in_addr parsed{};
  return inet_pton(AF_INET, dotted.c_str(), &parsed) == 1 && (ntohl(parsed.s_addr) >> 24) == 127;
}

}  // namespace

// Compares text, not parsed addresses, so address must be dotted IPv4 written just as in the list;
// a host name does not match its address.
bool TDomeNetworkSettings::IsAllowedPeer(const std::string& address) const {
  return std::find(allowedPeers.begin(), allowedPeers.end(), address) != allowedPeers.end();
}

TDomeNetworkSettings TDomeNetworkSettings::ForPeer(const std::string& configuredBindAddress,
                                                   const std::string& peerHost, const std::string& secret) {
  TDomeNetworkSettings settings;
  settings.secret = secret;
  settings.bindAddress = "127.0.0.1";
  const std::string peer = ResolveIPv4(peerHost);
  // Every copy of the program has a secret of its own from its first start: a dome whose
  // two machines are this one needs no other address, and a copy whose peer is unknown
  // hears nobody but this machine.
  const bool everyAddress = configuredBindAddress.empty() || configuredBindAddress == "0.0.0.0";
  const bool peerHere = peer.empty() || IsLoopbackAddress(peer);
  if (!secret.empty() && !(everyAddress && peerHere)) {
    const std::string bind = configuredBindAddress.empty() ? std::string("0.0.0.0") : configuredBindAddress;
    in_addr parsed{};
    if (inet_pton(AF_INET, bind.c_str(), &parsed) == 1) settings.bindAddress = bind;
  }
  settings.peerAddress = peer;
  if (!peer.empty() && !settings.IsAllowedPeer(peer)) settings.allowedPeers.push_back(peer);
  return settings;
}

std::shared_ptr<const TDomeNetworkSettings> GetDomeNetworkSettings() {
  std::lock_guard<std::mutex> lock(sSettingsMutex);
  return sSettings;
}

void SetDomeNetworkSettings(const TDomeNetworkSettings& settings) {
  // Copied before locking, so readers wait only for the pointer to change.
  auto copy = std::make_shared<const TDomeNetworkSettings>(settings);
  std::lock_guard<std::mutex> lock(sSettingsMutex);
  sSettings = std::move(copy);
}

std::string ResolveIPv4(const std::string& host) {
  if (host.empty()) return "";
  in_addr parsed{};
  if (inet_pton(AF_INET, host.c_str(), &parsed) == 1) return host;
  addrinfo hints{};
  // AF_INET limits the results to sockaddr_in, which makes the cast below valid; only the first
  // result is used.
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return "";
  char text[INET_ADDRSTRLEN] = {};
  const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
  const bool ok = inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) != nullptr;
  freeaddrinfo(found);
  return ok ? std::string(text) : std::string();
}

std::string ReadDomeSharedSecret(const std::string& path, std::string& problem) {
  problem.clear();
  // O_NOFOLLOW makes open fail when the path itself is a symbolic link. The checks below use fstat
  // on the open descriptor, so they describe the very file that is read.
  const int descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0) {
    problem = "no shared secret file";
    return "";
  }
  struct stat status {};
  std::string secret;
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    problem = "the shared secret file is not a regular file";
  } else if (status.st_uid != getuid()) {
    problem = "the shared secret file belongs to another user";
  } else if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    problem = "the shared secret file may be read or written by other users";
  } else if (status.st_size > 4096) {
    problem = "the shared secret file is too large";
  } else {
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(descriptor, buffer, sizeof buffer)) > 0 && secret.size() < 4096) secret.append(buffer, size_t(got));
    while (!secret.empty() && (secret.back() == '\n' || secret.back() == '\r' || secret.back() == ' ' ||
                               secret.back() == '\t'))
      secret.pop_back();
    if (secret.empty()) problem = "the shared secret file is empty";
  }
  close(descriptor);
  if (!problem.empty()) secret.clear();
  return secret;
}

bool MakeDomeSharedSecret(const std::string& path, std::string& problem) {
  problem.clear();
  unsigned char random[32];
  std::size_t got = 0;
  // getrandom may return fewer bytes than asked or be interrupted, so it is repeated until all 32
  // are there.
  while (got < sizeof random) {
    const ssize_t n = getrandom(random + got, sizeof random - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      problem = "no random bytes for a shared secret";
      return false;
    }
    got += std::size_t(n);
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (unsigned char byte : random) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  text += '\n';
  // Written whole beside its place, then linked in: another copy starting at the same moment
  // reads either no file or the whole secret, and the first one made stays.
  std::string temporary = path + LFile::GetTempExtension() + "-XXXXXX";
  // mkostemp replaces the X's in temporary itself, so the later link and unlink use the real name.
  const int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) {
    problem = std::string("the shared secret file could not be made: ") + std::strerror(errno);
    return false;
  }
  bool written = fchmod(descriptor, 0600) == 0;
  for (std::size_t at = 0; written && at < text.size();) {
    const ssize_t n = write(descriptor, text.data() + at, text.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) written = false;
    else at += std::size_t(n);
  }
  written = written && fsync(descriptor) == 0;
  // Saved because close may change errno before the problem text is built.
  const int writeError = errno;
  close(descriptor);
  if (!written) {
    problem = std::string("the shared secret file could not be written: ") + std::strerror(writeError);
    unlink(temporary.c_str());
    return false;
  }
  // link fails with EEXIST where rename would replace the file. That counts as success, so after
  // true the file may hold another copy's secret and not the one generated here; it has to be read
  // back to learn which.
  const bool linked = link(temporary.c_str(), path.c_str()) == 0 || errno == EEXIST;
  const int linkError = errno;
  unlink(temporary.c_str());
  if (!linked) problem = std::string("the shared secret file could not be put in place: ") + std::strerror(linkError);
  return linked;
}
