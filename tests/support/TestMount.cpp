#include "tests/support/TestMount.h"

#include <dlfcn.h>

namespace testsupport {

namespace {

void* LoadedSymbol(const std::string& libraryPath, const char* name) {
  void* handle = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return nullptr;
  void* symbol = dlsym(handle, name);
  dlclose(handle);
  return symbol;
}

}  // namespace

std::vector<int> TestMountOperations(const std::string& libraryPath) {
  using LogProc = const std::int32_t* (*)(std::int32_t*);
  auto log = reinterpret_cast<LogProc>(LoadedSymbol(libraryPath, "TestMountLog"));
  if (log == nullptr) return {};
  std::int32_t count = 0;
  const std::int32_t* operations = log(&count);
  return std::vector<int>(operations, operations + count);
}

double TestMountState(const std::string& libraryPath, TestMountIndex which) {
  using StateProc = double (*)(std::int32_t);
  auto state = reinterpret_cast<StateProc>(LoadedSymbol(libraryPath, "TestMountState"));
  return state != nullptr ? state(std::int32_t(which)) : -999.0;
}

void TestMountSetDelay(const std::string& libraryPath, std::int32_t ticks) {
  using Proc = void (*)(std::int32_t);
  if (auto proc = reinterpret_cast<Proc>(LoadedSymbol(libraryPath, "TestMountSetDelay"))) proc(ticks);
}

void TestMountSetPosition(const std::string& libraryPath, double rightAscension, double declination) {
  using Proc = void (*)(double, double);
  if (auto proc = reinterpret_cast<Proc>(LoadedSymbol(libraryPath, "TestMountSetPosition"))) proc(rightAscension, declination);
}

void TestMountSetWorks(const std::string& libraryPath, std::int32_t which, bool works) {
  using Proc = void (*)(std::int32_t, std::int32_t);
  if (auto proc = reinterpret_cast<Proc>(LoadedSymbol(libraryPath, "TestMountSetWorks"))) proc(which, works ? 1 : 0);
}

void TestMountReset(const std::string& libraryPath) {
  using Proc = void (*)();
  if (auto proc = reinterpret_cast<Proc>(LoadedSymbol(libraryPath, "TestMountReset"))) proc();
}

}  // namespace testsupport
