#pragma once
// The program's folders on this system, as UTF-8 POSIX paths without a trailing
// slash. An empty path means the folder is missing and could not be made.
//
//   data          $CORVANTIS_DATA, else <executable's folder>/data, else <executable's folder>/../data
//   preferences   $XDG_CONFIG_HOME/corvantis   (default ~/.config/corvantis)
//   state         $XDG_STATE_HOME/corvantis    (default ~/.local/state/corvantis): the logs
//   documents     $XDG_DOCUMENTS_DIR, else ~/Documents, else the home folder
//   movies, pictures, music   from user-dirs.dirs, else ~/Videos, ~/Pictures, ~/Music
//   caches        $XDG_CACHE_HOME/corvantis    (default ~/.cache/corvantis)
//   user data     $XDG_DATA_HOME/corvantis     (default ~/.local/share/corvantis)
//   temporary     $TMPDIR, else /tmp
//
// XDG variables holding relative paths are ignored, as the XDG base-directory rules say.
// The preferences, state, caches and user-data folders are created (mode 0700) when missing.

#include <string>
#include <string_view>

// The running program's file and the folder holding it.
std::string GetExecutablePath();
std::string GetApplicationFolderPath();

// The read-only data folder the program's catalogues, images and shaders come from.
std::string GetDataFolderPath();
// The same search from a given executable folder; when nothing is found and
// tried is given, it receives the places looked at, one per line.
std::string LocateDataFolder(std::string_view executableFolder, std::string* tried = nullptr);
// The message that stops the start-up when GetDataFolderPath() is empty: what is
// missing, where it was looked for, and how to name the folder.
std::string DescribeMissingDataFolder();

std::string GetHomeFolderPath();
std::string GetPreferencesFolderPath();
// Makes GetPreferencesFolderPath() answer this folder (one kept with the data, found at
// start-up), so that every file of the preferences goes there; empty goes back to XDG's.
void SetPreferencesFolderPath(const std::string& path);
// What the program keeps between runs that is neither a preference nor a document: its logs.
std::string GetStateFolderPath();
std::string GetDocumentsFolderPath();
std::string GetCachesFolderPath();
std::string GetUserDataFolderPath();
std::string GetTemporaryFolderPath();
// Creates a new, empty file of a name nobody else holds in folder (its name begins with
// stem), readable and writable by the user only; its path, or empty when none could be made.
std::string CreateUniqueTemporaryFile(std::string const& folder, std::string const& stem);

// The folder an XDG base variable names when it holds an absolute path, else the default
// under the home folder (e.g. ("XDG_CONFIG_HOME", ".config")); empty without a home folder.
std::string GetXDGBaseFolderPath(const char* variable, const char* homeRelativeDefault);
// A user folder from $XDG_CONFIG_HOME/user-dirs.dirs (XDG_MUSIC_DIR="$HOME/Music"), else
// fallbackName under the home folder; empty without a home folder.
std::string GetXDGUserFolderPath(const char* key, const char* fallbackName);

// The user's media folders, as xdg-user-dir names them: XDG_VIDEOS_DIR, XDG_PICTURES_DIR
// and XDG_MUSIC_DIR of user-dirs.dirs, else ~/Videos, ~/Pictures and ~/Music. Never
// created here: the folder may be missing. Empty without a home folder.
std::string GetMoviesFolderPath();
std::string GetPicturesFolderPath();
std::string GetMusicFolderPath();

// Makes the folder and any missing parents (mode 0700 for new ones); true when
// the path is a folder afterwards.
bool CreateFolderPath(const std::string& path);
