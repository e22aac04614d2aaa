#pragma once
// The temporary files a save leaves behind when the program is killed in the middle of it:
// a file beside its target with the temporary extension ("Preferences.txt.download"), or the
// extension and a unique tail ("Launch.txt.download-a1B2c3"), and the enclosure index's
// "Enclosures-<process>.temp". The start-up clears them from the program's own folders.

#include <string>

namespace stale_temporary_files {

// Files untouched for this long are no longer being written by anyone.
constexpr long kQuietSeconds = 10 * 60;

// Removes from folder and its sub-folders (four levels at most; links are not followed) the
// regular files of the program's temporary naming that no running copy is writing: those
// untouched for kQuietSeconds, and enclosure files whose process has ended. Other files stay,
// whatever their age. The number removed.
int RemoveFrom(const std::string& folder, const std::string& temporaryExtension);

// The start-up's sweep of the preferences and user-data folders.
int RemoveFromOwnFolders();

}  // namespace stale_temporary_files
