#include "app/DomeNetworkStartUp.h"

#include "app/TPreferencesFields.h"
#include "foundation/strings/LStringBytes.h"
#include "platform/Folders.h"
#include "presentation/DomeNetwork.h"
#include "presentation/TDomeNetworkSettings.h"
#include "presentation/TThreadSafeLogger.h"
#include "presentation/showlets/TVLGShowControl.h"

namespace dome_start_up {

std::string SharedSecretPath() { return GetPreferencesFolderPath() + "/Dome Network Secret"; }

TDomeNetworkSettings SettingsFrom(const TPreferencesFields& preferences, const std::string& secret) {
  TDomeNetworkSettings settings =
      TDomeNetworkSettings::ForPeer(ToStdString(preferences.domeBindAddress), ToStdString(preferences.remoteServerHost), secret);
  if (preferences.domeMessageLimit >= 120) settings.messageLimit = preferences.domeMessageLimit;
  if (preferences.domeMessageDeadline > 0) settings.messageDeadlineMs = preferences.domeMessageDeadline * 1000;
  if (preferences.domeIdleTimeout > 0) settings.idleTimeoutMs = preferences.domeIdleTimeout * 1000;
  if (preferences.tcpConnectTimeout > 0) settings.connectTimeoutMs = preferences.tcpConnectTimeout;
  return settings;
}

void MakeDomeNetworkThreads(const TPreferencesFields& preferences) {
  std::string problem;
  const std::string secret = ReadDomeSharedSecret(SharedSecretPath(), problem);
  SetDomeNetworkSettings(SettingsFrom(preferences, secret));
  TVLGShowControl::SetPort(preferences.showControlPort);
  dome_network::MakeThreads(preferences.tcpConnectionCount, GetStateFolderPath() + "/DomeNetwork.log",
                            preferences.tcpLogging);
  if (secret.empty() && problem != "no shared secret file")
    logWarning("TXApplication::Initialize(): The shared secret is not used: %s.", problem.c_str());
}

}  // namespace dome_start_up
