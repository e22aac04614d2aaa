#include "platform/ClipboardImage.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace {

constexpr unsigned char kPNGSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr auto kPatience = std::chrono::seconds(1);

// The display, the window that receives the selection, and the atoms of one request.
struct Request {
  Display* display = nullptr;
  Window window = 0;
  Atom clipboard = 0, png = 0, property = 0, incremental = 0;

  Request() {
    display = XOpenDisplay(nullptr);
    if (display == nullptr) return;
    clipboard = XInternAtom(display, "CLIPBOARD", False);
    png = XInternAtom(display, "image/png", False);
    property = XInternAtom(display, "CORVANTIS_CLIPBOARD", False);
    incremental = XInternAtom(display, "INCR", False);
    window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, window, PropertyChangeMask);
  }
  ~Request() {
    if (display == nullptr) return;
    if (window != 0) XDestroyWindow(display, window);
    XCloseDisplay(display);
  }
  Request(const Request&) = delete;
  Request& operator=(const Request&) = delete;

  // Waits for an event of the type on the window; false when none came in time.
  bool Await(int type, XEvent& event, std::chrono::steady_clock::time_point until) {
    for (;;) {
      while (XCheckTypedWindowEvent(display, window, type, &event)) {
        if (type != PropertyNotify) return true;
        if (event.xproperty.atom == property && event.xproperty.state == PropertyNewValue) return true;
      }
      if (std::chrono::steady_clock::now() >= until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  // Reads and deletes the property; appends its bytes. False when it is not there or the
  // whole would grow too large.
  bool Take(std::vector<unsigned char>& out, Atom& type) {
    unsigned char* data = nullptr;
    int format = 0;
    unsigned long count = 0, after = 0;
    if (XGetWindowProperty(display, window, property, 0, long(kMostClipboardPNGBytes / 4), True, AnyPropertyType,
                           &type, &format, &count, &after, &data) != Success)
      return false;
    bool ok = after == 0 && (type == incremental || format == 8);
    if (ok && type != incremental) {
      if (out.size() + count > kMostClipboardPNGBytes) ok = false;
      else out.insert(out.end(), data, data + count);
    }
    if (data != nullptr) XFree(data);
    return ok;
  }
};

}  // namespace

bool GetClipboardPNG(std::vector<unsigned char>& png) {
  png.clear();
  Request request;
  if (request.display == nullptr || request.window == 0) return false;
  if (XGetSelectionOwner(request.display, request.clipboard) == None) return false;
  XConvertSelection(request.display, request.clipboard, request.png, request.property, request.window, CurrentTime);
  XFlush(request.display);
  const auto until = std::chrono::steady_clock::now() + kPatience;
  XEvent event;
  if (!request.Await(SelectionNotify, event, until) || event.xselection.property == None) return false;
  Atom type = None;
  if (!request.Take(png, type)) {
    png.clear();
    return false;
  }
  if (type == request.incremental) {
    // A large picture comes in pieces: each new value of the property is the next piece,
    // an empty one ends it.
    for (;;) {
      if (!request.Await(PropertyNotify, event, std::chrono::steady_clock::now() + kPatience)) {
        png.clear();
        return false;
      }
      const std::size_t before = png.size();
      if (!request.Take(png, type)) {
        png.clear();
        return false;
      }
      if (png.size() == before) break;
    }
  }
  if (png.size() < sizeof kPNGSignature || std::memcmp(png.data(), kPNGSignature, sizeof kPNGSignature) != 0) {
    png.clear();
    return false;
  }
  return true;
}
