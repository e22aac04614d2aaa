#include "app/DomeNetworkStartUp.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "app/TPreferencesFields.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TProduct.h"
#include "platform/Folders.h"
#include "presentation/DomeNetwork.h"
#include "presentation/TDomeNetworkSettings.h"
#include "presentation/TThreadSafeLogger.h"
#include "presentation/showlets/TVLGShowControl.h"

namespace dome_start_up {

namespace {

// ReadDomeSharedSecret's problem when there is no file at all.
constexpr char kNoSecretFile[] = "no shared secret file";

// A wait of many days in the preferences stays the longest wait a millisecond count holds,
// instead of wrapping round to a negative one (which gives up at once or never).
int MillisecondsOf(SInt32 seconds) {
  return int(std::min<std::int64_t>(seconds, std::numeric_limits<int>::max() / 1000) * 1000);
}

}  // namespace

std::string SharedSecretPath() { return GetPreferencesFolderPath() + "/Dome Network Secret"; }

TDomeNetworkSettings SettingsFrom(const TPreferencesFields& preferences, const std::string& secret) {
  TDomeNetworkSettings settings =
      TDomeNetworkSettings::ForPeer(ToStdString(preferences.domeBindAddress), ToStdString(preferences.remoteServerHost), secret);
  if (preferences.domeMessageLimit >= 120) settings.messageLimit = preferences.domeMessageLimit;
  if (preferences.domeMessageDeadline > 0) settings.messageDeadlineMs = MillisecondsOf(preferences.domeMessageDeadline);
  if (preferences.domeIdleTimeout > 0) settings.idleTimeoutMs = MillisecondsOf(preferences.domeIdleTimeout);
  if (preferences.tcpConnectTimeout > 0) settings.connectTimeoutMs = preferences.tcpConnectTimeout;
  // The show-control program reports to a controlling machine only.
  if (TProduct::GetProduct(true)->GetIsADriftmarkProduct()) {
    const long port = preferences.showControlPort;
    settings.showControlPort = port > 0 && port <= 65535 ? port : TVLGShowControl::kDefaultPort;
  }
  return settings;
}

void MakeDomeNetworkThreads(const TPreferencesFields& preferences) {
  std::string problem;
  const std::string path = SharedSecretPath();
  std::string secret = ReadDomeSharedSecret(path, problem);
  // The first start makes the secret: the other machine of a dome gets a copy of the file.
  if (secret.empty() && problem == kNoSecretFile) {
    if (MakeDomeSharedSecret(path, problem)) {
      secret = ReadDomeSharedSecret(path, problem);
      if (!secret.empty())
        std::fprintf(stderr, "Made the dome network's shared secret, %s: copy it to the other machine of the dome.\n",
                     path.c_str());
    }
  }
  SetDomeNetworkSettings(SettingsFrom(preferences, secret));
  TVLGShowControl::SetPort(preferences.showControlPort);
  dome_network::MakeThreads(preferences.tcpConnectionCount, GetStateFolderPath() + "/DomeNetwork.log",
                            preferences.tcpLogging);
  if (secret.empty()) {
    // Nothing can be authenticated: every message is refused, and the user is told why.
    logWarning("TXApplication::Initialize(): No dome message is taken: %s.", problem.c_str());
    std::fprintf(stderr, "The dome network takes no message: %s (%s).\n", problem.c_str(), path.c_str());
  }
}

}  // namespace dome_start_up
