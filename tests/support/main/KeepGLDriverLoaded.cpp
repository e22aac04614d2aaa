#include "tests/support/main/KeepGLDriverLoaded.h"

// The test main links none of the program's libraries, so it asks the compiler itself, as
// platform/AddressSanitizer.h does: clang before 16 answers only __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define CORVANTIS_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVANTIS_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef CORVANTIS_ADDRESS_SANITIZER
#define CORVANTIS_ADDRESS_SANITIZER 0
#endif

#if CORVANTIS_ADDRESS_SANITIZER
#include <dlfcn.h>
#include <link.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <string_view>
#endif

void KeepGLDriverLoaded() {
#if CORVANTIS_ADDRESS_SANITIZER
  void* vendor = dlopen("libEGL_mesa.so.0", RTLD_NOW | RTLD_NODELETE);
  if (vendor == nullptr) return;
  // The driver's folders as Mesa's loader searches them: the variable's, else the "dri"
  // folder beside its own library.
  std::string folders;
  if (const char* paths = std::getenv("LIBGL_DRIVERS_PATH"); paths != nullptr && *paths != '\0') folders = paths;
  char origin[PATH_MAX] = {0};
  if (dlinfo(vendor, RTLD_DI_ORIGIN, origin) == 0) folders += (folders.empty() ? "" : ":") + std::string(origin) + "/dri";
  std::string_view rest = folders;
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string folder(rest.substr(0, colon));
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    if (!folder.empty() && dlopen((folder + "/swrast_dri.so").c_str(), RTLD_NOW | RTLD_NODELETE) != nullptr) return;
  }
#endif
}
