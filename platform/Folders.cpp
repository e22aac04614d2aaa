/*
 * Works out where the program's files live from environment variables, the password database and
 * the executable's location. A lookup that fails answers an empty string, which the helpers pass
 * on. The preferences, state, caches and user data paths run through XDGBase and then
 * ProgramFolderIn, which creates the folder, so asking for a path can write to the disk. Only the
 * folder given to SetPreferencesFolderPath is remembered; the others are worked out again at each
 * call.
 */
#include "platform/Folders.h"

#include <fstream>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace {

constexpr const char* kProgramFolderName = "corvantis";
constexpr const char* kDataEnvironmentVariable = "CORVANTIS_DATA";

// stat follows symbolic links, so a link to a folder counts as one.
bool IsFolder(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

// Stops at one character so that the root survives: "/a//" becomes "/a", and "//" becomes "/".
std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The folder named by an XDG variable when it holds an absolute path, else the
// default under the home folder.
std::string XDGBase(const char* variable, const char* homeRelativeDefault) {
  std::string value = Environment(variable);
  if (!value.empty() && value.front() == '/') return WithoutTrailingSlashes(value);
  const std::string home = GetHomeFolderPath();
  if (home.empty()) return {};
  return home + "/" + homeRelativeDefault;
}

std::string ProgramFolderIn(const std::string& base) {
  if (base.empty()) return {};
  std::string path = base + "/" + kProgramFolderName;
  return CreateFolderPath(path) ? path : std::string();
}

// Works on the text alone, without looking at the disk: "/opt/app/prog" gives "/opt/app", "/prog"
// gives "/", and a name without a slash gives an empty string.
std::string ParentFolder(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {};
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

bool CreateFolderPath(const std::string& path) {
  if (path.empty()) return false;
  if (IsFolder(path)) return true;
  std::string partial;
  std::size_t at = 0;
  while (at != std::string::npos) {
    // Searching from at + 1 skips a leading slash. For "/a/b" the first pass tries "/a"; in the
    // second, find answers npos, substr takes the whole path and the loop ends.
    at = path.find('/', at + 1);
    partial = path.substr(0, at);
    if (partial.empty() || IsFolder(partial)) continue;
    // EEXIST is let through because another process may have made the folder since the check. If a
    // plain file holds the name, a later mkdir or the final check still fails.
    if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return IsFolder(path);
}

std::string GetExecutablePath() {
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return {};
    // readlink cuts a long path without an error and adds no terminating zero, so a completely
    // filled buffer may hold a cut path and is doubled and read again.
    if (std::size_t(n) < buffer.size()) return std::string(buffer.data(), std::size_t(n));
    buffer.resize(buffer.size() * 2);
  }
}

std::string GetApplicationFolderPath() { return ParentFolder(GetExecutablePath()); }

std::string LocateDataFolder(std::string_view executableFolder, std::string* tried) {
  // A folder named in the environment is the only one looked at: naming a wrong
  // folder must not silently pick up another installation's data.
  const std::string named = Environment(kDataEnvironmentVariable);
  if (!named.empty()) {
    if (IsFolder(named)) return WithoutTrailingSlashes(named);
    if (tried != nullptr) *tried = named + " (from " + kDataEnvironmentVariable + ")\n";
    return {};
  }
  std::string list;
  if (!executableFolder.empty()) {
    const std::string base(executableFolder);
    // The folder beside the program wins over the one a level up: "/opt/app/bin" tries
    // "/opt/app/bin/data", then "/opt/app/data".
    for (const std::string& candidate : {base + "/data", ParentFolder(base) + "/data"}) {
      if (IsFolder(candidate)) return candidate;
      list += candidate + "\n";
    }
  } else {
    list = "(the program's own folder could not be found)\n";
  }
  if (tried != nullptr) *tried = list;
  return {};
}

std::string GetDataFolderPath() { return LocateDataFolder(GetApplicationFolderPath()); }

std::string DescribeMissingDataFolder() {
  std::string tried;
  // Runs the search again to collect the places, so the answer is empty if the folder has turned
  // up by now.
  if (!LocateDataFolder(GetApplicationFolderPath(), &tried).empty()) return {};
  std::string text = "Corvantis cannot find its data folder, which holds its catalogues, images and shaders.\n";
  text += "It looked for a folder at:\n";
  std::size_t start = 0;
  while (start < tried.size()) {
    const std::size_t end = tried.find('\n', start);
    text += "  " + tried.substr(start, end - start) + "\n";
    start = end == std::string::npos ? tried.size() : end + 1;
  }
  text += std::string("Put the data folder beside the program, or name it in the environment variable ") +
          kDataEnvironmentVariable + ".";
  return text;
}

std::string GetHomeFolderPath() {
  std::string home = Environment("HOME");
  if (!home.empty() && home.front() == '/') return WithoutTrailingSlashes(home);
  // getpwuid answers a pointer to static storage that later calls may overwrite, so the path is
  // copied into a string at once.
  if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr && pw->pw_dir[0] == '/') {
    return WithoutTrailingSlashes(pw->pw_dir);
  }
  return {};
}

namespace {
// A preferences folder kept with the data, when the program found one at start-up.
std::string& PreferencesFolderKeptElsewhere() {
  static std::string path;
  return path;
}
}  // namespace

void SetPreferencesFolderPath(const std::string& path) { PreferencesFolderKeptElsewhere() = path; }

std::string GetPreferencesFolderPath() {
  // A kept folder is returned as it was given: it is neither created nor trimmed of slashes here.
  if (const std::string& kept = PreferencesFolderKeptElsewhere(); !kept.empty()) return kept;
  return ProgramFolderIn(XDGBase("XDG_CONFIG_HOME", ".config"));
}

std::string GetStateFolderPath() { return ProgramFolderIn(XDGBase("XDG_STATE_HOME", ".local/state")); }

std::string GetCachesFolderPath() { return ProgramFolderIn(XDGBase("XDG_CACHE_HOME", ".cache")); }

std::string GetUserDataFolderPath() { return ProgramFolderIn(XDGBase("XDG_DATA_HOME", ".local/share")); }

std::string GetDocumentsFolderPath() {
  const std::string named = Environment("XDG_DOCUMENTS_DIR");
  if (!named.empty() && named.front() == '/' && IsFolder(named)) return WithoutTrailingSlashes(named);
  const std::string home = GetHomeFolderPath();
  if (home.empty()) return {};
  if (IsFolder(home + "/Documents")) return home + "/Documents";
  return IsFolder(home) ? home : std::string();
}

std::string GetXDGBaseFolderPath(const char* variable, const char* homeRelativeDefault) {
  return XDGBase(variable, homeRelativeDefault);
}

std::string GetXDGUserFolderPath(const char* key, const char* fallbackName) {
  const std::string home = GetHomeFolderPath();
  // A missing or unreadable file makes the first getline fail, which leads to the fallback.
  std::ifstream in(XDGBase("XDG_CONFIG_HOME", ".config") + "/user-dirs.dirs");
  const std::string prefix = std::string(key) + "=";
  std::string line;
  while (std::getline(in, line)) {
    // The key must start the line with = directly after it, so comment lines and indented entries
    // are passed over.
    if (line.compare(0, prefix.size(), prefix) != 0) continue;
    std::string value = line.substr(prefix.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // With the home folder "/home/u", the quoted value "$HOME/Music" has lost its quotes above and
    // becomes "/home/u/Music" here.
    if (value.compare(0, 5, "$HOME") == 0) value = home + value.substr(5);
    // A value that is still relative is ignored and the search goes on; the first absolute one
    // wins.
    if (!value.empty() && value.front() == '/') return WithoutTrailingSlashes(value);
  }
  return home.empty() ? std::string() : home + "/" + fallbackName;
}

std::string GetMoviesFolderPath() { return GetXDGUserFolderPath("XDG_VIDEOS_DIR", "Videos"); }

std::string GetPicturesFolderPath() { return GetXDGUserFolderPath("XDG_PICTURES_DIR", "Pictures"); }

std::string GetMusicFolderPath() { return GetXDGUserFolderPath("XDG_MUSIC_DIR", "Music"); }

std::string CreateUniqueTemporaryFile(std::string const& folder, std::string const& stem) {
  if (folder.empty()) return {};
  std::string path = WithoutTrailingSlashes(folder) + "/" + stem + "-XXXXXX";
  // mkstemp overwrites the six X in place, so path must be writable. It picks the name and creates
  // the file in one step, so no other process can take the name in between.
  const int descriptor = ::mkstemp(path.data());
  if (descriptor < 0) return {};
  ::close(descriptor);
  return path;
}

std::string GetTemporaryFolderPath() {
  const std::string named = Environment("TMPDIR");
  if (!named.empty() && named.front() == '/' && IsFolder(named)) return WithoutTrailingSlashes(named);
  return IsFolder("/tmp") ? "/tmp" : std::string();
}
