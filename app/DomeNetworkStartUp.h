#pragma once
// The dome network as the application starts it: its settings from the preferences and the
// shared secret file, then its threads (made here, started by the document controller).

#include <string>

struct TPreferencesFields;
struct TDomeNetworkSettings;

namespace dome_start_up {

// The shared secret's file in the preferences folder: readable by the user alone, never part
// of a preference list.
std::string SharedSecretPath();
// The settings the preferences and the secret give: the other machine of the dome (the render
// host preference on a controlling machine, the controlling machine on a render machine),
// the listening address, the limits and time-outs.
TDomeNetworkSettings SettingsFrom(const TPreferencesFields& preferences, const std::string& secret);
// Reads the secret, installs the settings and makes the threads with the log file in the
// program's state folder. A secret file that exists but is refused is reported in the log.
void MakeDomeNetworkThreads(const TPreferencesFields& preferences);

}  // namespace dome_start_up
