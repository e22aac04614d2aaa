#include "platform/LookupMisses.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <tuple>

namespace lookupmisses {
namespace {

// Frames of the chain kept: enough to reach past the string, pane and value-list machinery to
// the code that asked.
constexpr int kFramesKept = 8;

struct Log {
  std::mutex mutex;
  std::vector<Miss> misses;
  std::set<std::tuple<int, std::string, std::vector<std::string>>> seen;
  std::map<const void*, std::string> windows;
  // Preference keys: each read with the callers that first asked for it; each saved.
  std::map<std::string, std::vector<std::string>> preferencesRead;
  std::set<std::string> preferencesSaved;
};

// Never destroyed: an application object ended by an exit handler still notes its lookups
// and its saved preferences, after the statics of this file would be gone.
Log& TheLog() {
  static auto* log = new Log;
  return *log;
}

bool Echo() {
  static const bool echo = [] {
    const char* value = std::getenv("CORVANTIS_LOOKUP_MISSES");
    return value != nullptr && std::strcmp(value, "1") == 0;
  }();
  return echo;
}

std::string ModuleOffset(void* address) {
  Dl_info info{};
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", address);
    return text;
  }
  const char* slash = std::strrchr(info.dli_fname, '/');
  char offset[32];
  // One byte back: the return address may be the first byte of the next line's code.
  std::snprintf(offset, sizeof offset, "+0x%lx",
                static_cast<unsigned long>(static_cast<char*>(address) - static_cast<char*>(info.dli_fbase) - 1));
  return std::string(slash != nullptr ? slash + 1 : info.dli_fname) + offset;
}

// The chain of callers of the lookup that missed, nearest first: past this function, the noting
// function that calls it and the lookup that calls that. Never inlined, so that the frames
// skipped are always those three.
__attribute__((noinline)) std::vector<std::string> Callers() {
  void* frames[kFramesKept + 3];
  const int count = backtrace(frames, kFramesKept + 3);
  std::vector<std::string> callers;
  for (int i = 3; i < count; ++i) callers.push_back(ModuleOffset(frames[i]));
  return callers;
}

// With the log's mutex held.
void Keep(Log& log, Miss miss) {
  if (!log.seen.emplace(int(miss.kind), miss.what, miss.callers).second) return;
  if (Echo()) std::fprintf(stderr, "corvantis: lookup missed: %s\n", Describe(miss).c_str());
  log.misses.push_back(std::move(miss));
}

}  // namespace

void Note(Kind kind, const std::string& what) {
  Miss miss{kind, what, Callers()};
  Log& log = TheLog();
  std::lock_guard lock(log.mutex);
  Keep(log, std::move(miss));
}

std::vector<Miss> Misses() {
  Log& log = TheLog();
  std::lock_guard lock(log.mutex);
  return log.misses;
}

void Forget() {
  Log& log = TheLog();
  std::lock_guard lock(log.mutex);
  log.misses.clear();
  log.seen.clear();
  log.preferencesRead.clear();
  log.preferencesSaved.clear();
}

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::kStringList: return "string list";
    case Kind::kStringItem: return "string list";
    case Kind::kPane: return "pane";
    case Kind::kPicture: return "picture";
    case Kind::kLayout: return "layout";
    case Kind::kTheme: return "theme";
    case Kind::kResource: return "resource";
    case Kind::kPreference: return "preference";
  }
  return "lookup";
}

std::string Describe(const Miss& miss) {
  std::string text = std::string(KindName(miss.kind)) + " " + miss.what + ", asked from";
  for (size_t i = 0; i < miss.callers.size(); ++i) text += (i == 0 ? " " : " < ") + miss.callers[i];
  return text;
}

void NameWindow(const void* window, const std::string& name) {
  Log& log = TheLog();
  std::lock_guard lock(log.mutex);
  log.windows[window] = name;
}

void ForgetWindow(const void* window) {
  Log& log = TheLog();
  std::lock_guard lock(log.mutex);
  log.windows.erase(window);
}

std::string WindowName(const void* window) {
  Log& log = TheLog();
  std::lock_guard lock(log.mutex);
  const auto found = log.windows.find(window);
  return found != log.windows.end() ? found->second : "window made in code";
}

void NotePreferenceRead(const std::string& name) {
  Log& log = TheLog();
  {
    std::lock_guard lock(log.mutex);
    if (log.preferencesRead.count(name) != 0) return;
  }
  // The chain is taken outside the lock: only a key's first read pays for it.
  std::vector<std::string> callers = Callers();
  std::lock_guard lock(log.mutex);
  log.preferencesRead.emplace(name, std::move(callers));
}

void NotePreferenceSaved(const std::string& name) {
  Log& log = TheLog();
  std::lock_guard lock(log.mutex);
  log.preferencesSaved.insert(name);
}

void NotePreferencesNotSaved() {
  Log& log = TheLog();
  std::lock_guard lock(log.mutex);
  for (const auto& [name, callers] : log.preferencesRead)
    if (log.preferencesSaved.count(name) == 0) Keep(log, Miss{Kind::kPreference, "key '" + name + "' (read, and not in the saved preferences)", callers});
}

}  // namespace lookupmisses
