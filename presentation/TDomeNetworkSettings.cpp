#include "presentation/TDomeNetworkSettings.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>

namespace {

std::mutex sSettingsMutex;
std::shared_ptr<const TDomeNetworkSettings> sSettings = std::make_shared<TDomeNetworkSettings>();

}  // namespace

bool TDomeNetworkSettings::IsAllowedPeer(const std::string& address) const {
  return std::find(allowedPeers.begin(), allowedPeers.end(), address) != allowedPeers.end();
}

TDomeNetworkSettings TDomeNetworkSettings::ForPeer(const std::string& configuredBindAddress,
                                                   const std::string& peerHost, const std::string& secret) {
  TDomeNetworkSettings settings;
  settings.secret = secret;
  settings.bindAddress = "127.0.0.1";
  if (!secret.empty()) {
    const std::string bind = configuredBindAddress.empty() ? std::string("0.0.0.0") : configuredBindAddress;
    in_addr parsed{};
    if (inet_pton(AF_INET, bind.c_str(), &parsed) == 1) settings.bindAddress = bind;
  }
  const std::string peer = ResolveIPv4(peerHost);
  settings.peerAddress = peer;
  if (!peer.empty() && !settings.IsAllowedPeer(peer)) settings.allowedPeers.push_back(peer);
  return settings;
}

std::shared_ptr<const TDomeNetworkSettings> GetDomeNetworkSettings() {
  std::lock_guard<std::mutex> lock(sSettingsMutex);
  return sSettings;
}

void SetDomeNetworkSettings(const TDomeNetworkSettings& settings) {
  auto copy = std::make_shared<const TDomeNetworkSettings>(settings);
  std::lock_guard<std::mutex> lock(sSettingsMutex);
  sSettings = std::move(copy);
}

std::string ResolveIPv4(const std::string& host) {
  if (host.empty()) return "";
  in_addr parsed{};
  if (inet_pton(AF_INET, host.c_str(), &parsed) == 1) return host;
  addrinfo hints{};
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
