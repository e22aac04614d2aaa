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

// Frames of the chain kept: enough to reach past the string and pane machinery to the code
// that asked.
constexpr int kFramesKept = 6;

struct Log {
  std::mutex mutex;
  std::vector<Miss> misses;
  std::set<std::tuple<int, std::string, std::vector<std::string>>> seen;
  std::map<const void*, std::string> windows;
};

Log& TheLog() {
  static Log log;
  return log;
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

}  // namespace

void Note(Kind kind, const std::string& what) {
  void* frames[kFramesKept + 2];
  const int count = backtrace(frames, kFramesKept + 2);
  Miss miss{kind, what, {}};
  // Past this function and the one that called it.
  for (int i = 2; i < count; ++i) miss.callers.push_back(ModuleOffset(frames[i]));
  Log& log = TheLog();
  std::lock_guard lock(log.mutex);
  if (!log.seen.emplace(int(kind), miss.what, miss.callers).second) return;
  if (Echo()) std::fprintf(stderr, "corvantis: lookup missed: %s\n", Describe(miss).c_str());
  log.misses.push_back(std::move(miss));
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
}

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::kStringList: return "string list";
    case Kind::kStringItem: return "string list";
    case Kind::kPane: return "pane";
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

}  // namespace lookupmisses
