/*
 * Reads the developer switch from the process environment and builds a window from its layout; a
 * layout whose creation throws an LException is reported on stderr and yields null, so callers
 * must test the result.
 */
#include "layers/universe3d/floaters/UDeveloperWindows.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/LException.h"
#include "render/LWindow.h"

bool UDeveloperWindows::IsSwitchedOn() {
  const char* value = std::getenv(kSwitchVariable);
  return value != nullptr && std::strcmp(value, "1") == 0;
}

LWindow* UDeveloperWindows::OpenWindow(short layoutID, LCommander* superCommander) {
  LWindow* window = nullptr;
  try {
    window = LWindow::CreateLWindow(layoutID, superCommander);
  } catch (const LException& error) {
    std::fprintf(stderr, "developer window %d: %s\n", int(layoutID), error.what());
    return nullptr;
  }
  if (window != nullptr) window->Show();
  return window;
}
