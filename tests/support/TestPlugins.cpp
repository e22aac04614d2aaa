#include "tests/support/TestPlugins.h"

#include <dlfcn.h>

namespace testsupport {

namespace {

// The loaded library's symbol; the handle is given back at once (the host keeps it loaded).
void* LoadedSymbol(const std::string& libraryPath, const char* name) {
  void* handle = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return nullptr;
  void* symbol = dlsym(handle, name);
  dlclose(handle);
  return symbol;
}

}  // namespace

std::vector<int> TestPluginOperations(const std::string& libraryPath) {
  using LogProc = const std::int32_t* (*)(std::int32_t*);
  auto log = reinterpret_cast<LogProc>(LoadedSymbol(libraryPath, "TestPluginLog"));
  if (log == nullptr) return {};
  std::int32_t count = 0;
  const std::int32_t* operations = log(&count);
  return std::vector<int>(operations, operations + count);
}

std::int32_t TestPluginValue(const std::string& libraryPath, TestPluginValueIndex which) {
  using ValueProc = std::int32_t (*)(std::int32_t);
  auto value = reinterpret_cast<ValueProc>(LoadedSymbol(libraryPath, "TestPluginValue"));
  return value != nullptr ? value(std::int32_t(which)) : -999;
}

void SetTestPluginClickReply(const std::string& libraryPath, std::int32_t request) {
  using ReplyProc = void (*)(std::int32_t);
  if (auto reply = reinterpret_cast<ReplyProc>(LoadedSymbol(libraryPath, "TestPluginSetClickReply")))
    reply(request);
}

}  // namespace testsupport
