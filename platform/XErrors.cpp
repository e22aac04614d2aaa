// Kept out of the batched files: Xlib's macros.
#include "platform/XErrors.h"

#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>
#include <string>

namespace {

std::atomic<unsigned long> sErrorsSeen{0};

int NoteXError(Display* display, XErrorEvent* error) {
  ++sErrorsSeen;
  // Both texts come from Xlib's error database, with no request to the server (which a
  // handler must not make).
  char what[128] = "";
  XGetErrorText(display, error->error_code, what, sizeof what);
  char request[128] = "";
  const std::string code = std::to_string(int(error->request_code));
  XGetErrorDatabaseText(display, "XRequest", code.c_str(), code.c_str(), request, sizeof request);
  std::fprintf(stderr, "X error passed over: %s in %s (minor %d), resource 0x%lx\n", what, request,
               int(error->minor_code), error->resourceid);
  return 0;
}

}  // namespace

void InstallXErrorHandler() { XSetErrorHandler(&NoteXError); }

unsigned long CountXErrorsSeen() { return sErrorsSeen.load(); }
