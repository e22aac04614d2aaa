/*
 * Exchanges PNG pictures with other X programs in both directions. Reading opens a short-lived
 * Request, has the selection's owner convert the picture into a property of an unmapped window,
 * and collects that property whole or in pieces. Writing builds a PNGOwner, which takes the
 * selection and answers requests from its thread until it loses the selection or is destroyed.
 * sOwnerMutex guards the one current owner; reading needs no lock, since it works on its own
 * connection.
 */
#include "platform/ClipboardImage.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <thread>

#include "platform/Image.h"
#include "platform/XErrors.h"

namespace {

constexpr unsigned char kPNGSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Bounds the wait for the first answer and, afresh, for each piece of a picture sent in pieces, so
// a large transfer may take longer in all.
constexpr auto kPatience = std::chrono::seconds(1);

// The display, the window that receives the selection, and the atoms of one request.
struct Request {
  Display* display = nullptr;
  Window window = 0;
  Atom clipboard = 0, png = 0, property = 0, incremental = 0;

  // A failed open leaves display null and the atoms 0, so callers test display before using
  // anything else.
  Request() {
    display = XOpenDisplay(nullptr);
    if (display == nullptr) return;
    InstallXErrorHandler();
    clipboard = XInternAtom(display, "CLIPBOARD", False);
    png = XInternAtom(display, "image/png", False);
    property = XInternAtom(display, "CORVANTIS_CLIPBOARD", False);
    incremental = XInternAtom(display, "INCR", False);
    window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    // Needed for the PropertyNotify events that announce pieces; SelectionNotify arrives without
    // being selected.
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
      // Property events that fail the test below are dropped, among them the PropertyDelete notice
      // that Take itself causes by deleting the property.
      while (XCheckTypedWindowEvent(display, window, type, &event)) {
        if (type != PropertyNotify) return true;
        if (event.xproperty.atom == property && event.xproperty.state == PropertyNewValue) return true;
      }
      // Tested only after the queue is drained, so an event that has already arrived counts even
      // when the time is up.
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
    // The length is in units of four bytes: 64 MiB is 16,777,216 units. Deleting the property on
    // reading also tells an owner sending in pieces to write the next one.
    if (XGetWindowProperty(display, window, property, 0, long(kMostClipboardPNGBytes / 4), True, AnyPropertyType,
                           &type, &format, &count, &after, &data) != Success)
      return false;
    // Bytes left over mean the value exceeds the limit, and a missing property has format 0, so
    // both fail. The INCR marker passes whatever its format, and its content is not appended.
    bool ok = after == 0 && (type == incremental || format == 8);
    if (ok && type != incremental) {
      if (out.size() + count > kMostClipboardPNGBytes) ok = false;
      else out.insert(out.end(), data, data + count);
    }
    if (data != nullptr) XFree(data);
    return ok;
  }
};

// Owns the CLIPBOARD selection on a connection of its own and answers other programs'
// requests for it from its thread.
class PNGOwner {
 public:
  // Each early return leaves fOwning false and no thread running; the caller checks Owning, and
  // the destructor releases whatever was made.
  explicit PNGOwner(std::vector<unsigned char> png) : fPNG(std::move(png)) {
    fDisplay = XOpenDisplay(nullptr);
    if (fDisplay == nullptr) return;
    // A requester may close its window before the answer reaches it (an error the server
    // reports to this connection).
    InstallXErrorHandler();
    // The whole picture goes in one property change.
    const long mostBytes = std::max(XExtendedMaxRequestSize(fDisplay), XMaxRequestSize(fDisplay)) * 4 - 1024;
    // Request sizes count four-byte units, and the extended size is 0 where the server lacks big
    // requests, hence the larger of the two. With 65,535 units the limit is 262,140 - 1,024 =
    // 261,116 bytes.
    if (long(fPNG.size()) > mostBytes) return;
    fClipboard = XInternAtom(fDisplay, "CLIPBOARD", False);
    fPNGAtom = XInternAtom(fDisplay, "image/png", False);
    fTargets = XInternAtom(fDisplay, "TARGETS", False);
    fWindow = XCreateSimpleWindow(fDisplay, DefaultRootWindow(fDisplay), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(fDisplay, fClipboard, fWindow, CurrentTime);
    // Taking a selection reports no failure, so the server is asked who owns it now.
    if (XGetSelectionOwner(fDisplay, fClipboard) != fWindow) return;
    XSync(fDisplay, False);
    // Set before the thread starts: Serve's loop would end at once if it found this false.
    fOwning = true;
    fServer = std::thread([this] { Serve(); });
  }
  // The thread must have ended before the display it uses is closed. Destroying the window also
  // gives up the selection if it is still held.
  ~PNGOwner() {
    fStop = true;
    if (fServer.joinable()) fServer.join();
    if (fDisplay == nullptr) return;
    if (fWindow != 0) XDestroyWindow(fDisplay, fWindow);
    XCloseDisplay(fDisplay);
  }
  PNGOwner(const PNGOwner&) = delete;
  PNGOwner& operator=(const PNGOwner&) = delete;
  bool Owning() const { return fOwning; }
  Window GetWindow() const { return fWindow; }

 private:
  void Serve() {
    pollfd connection{ConnectionNumber(fDisplay), POLLIN, 0};
    while (!fStop && fOwning) {
      // Xlib may already have read events into its own queue, which poll on the socket would not
      // report, so the queue is emptied before each wait.
      while (XPending(fDisplay) > 0) {
        XEvent event;
        XNextEvent(fDisplay, &event);
        if (event.type == SelectionClear) fOwning = false;
        if (event.type == SelectionRequest) Answer(event.xselectionrequest);
      }
      // The 50 ms limit lets the loop notice fStop when no event comes.
      poll(&connection, 1, 50);
    }
  }
  void Answer(const XSelectionRequestEvent& request) {
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = request.display;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    // None tells the requester that it was refused; it stays so for any target other than the two
    // handled below.
    reply.property = None;
    // Old clients name no property: the target's own name is the one to use.
    const Atom property = request.property != None ? request.property : request.target;
    if (request.target == fTargets) {
      const Atom offered[] = {fTargets, fPNGAtom};
      // For format 32 Xlib expects an array of longs, which is the size of an Atom, so the array
      // is passed as it is.
      XChangeProperty(fDisplay, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(offered), 2);
      reply.property = property;
    } else if (request.target == fPNGAtom) {
      XChangeProperty(fDisplay, request.requestor, property, fPNGAtom, 8, PropModeReplace, fPNG.data(),
                      int(fPNG.size()));
      reply.property = property;
    }
    // Sent after the property is written, so that the requester finds the data in place when the
    // notice arrives.
    XSendEvent(fDisplay, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    XFlush(fDisplay);
  }

  // Not changed after construction, so the thread reads it without a lock.
  std::vector<unsigned char> fPNG;
  Display* fDisplay = nullptr;
  Window fWindow = 0;
  Atom fClipboard = 0, fPNGAtom = 0, fTargets = 0;
  // Set by the destroying thread and read by Serve; fOwning goes the other way, cleared by Serve
  // and read by callers.
  std::atomic<bool> fStop{false};
  std::atomic<bool> fOwning{false};
  std::thread fServer;
};

std::mutex sOwnerMutex;
std::unique_ptr<PNGOwner> sOwner;

// The image as a PNG file's bytes, written through a temporary file.
bool EncodePNG(const RGBAImage& image, std::vector<unsigned char>& png) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path folder = fs::temp_directory_path(error);
  if (error) return false;
  std::string name = (folder / "corvantis-clipboard-XXXXXX").string();
  // Creates the file and writes its unique name over the X's, so the string must be modifiable.
  // Only the name is needed from here on.
  const int descriptor = mkstemp(name.data());
  if (descriptor < 0) return false;
  close(descriptor);
  bool ok = WritePNG(name, image);
  if (ok) {
    std::ifstream in(name, std::ios::binary);
    png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    ok = !png.empty() && !in.bad();
  }
  // Removed whether or not the encoding worked; a failure to remove does not change the result.
  fs::remove(name, error);
  return ok;
}

}  // namespace

bool SetClipboardPNG(std::vector<unsigned char> png) {
  if (png.size() < sizeof kPNGSignature || std::memcmp(png.data(), kPNGSignature, sizeof kPNGSignature) != 0)
    return false;
  std::lock_guard<std::mutex> lock(sOwnerMutex);
  // The previous picture is withdrawn and its thread joined before the new owner starts, so it is
  // gone even if the new one fails. Bytes rejected by the signature check above leave it in place.
  sOwner.reset();
  auto owner = std::make_unique<PNGOwner>(std::move(png));
  if (!owner->Owning()) return false;
  sOwner = std::move(owner);
  return true;
}

bool SetClipboardImage(const RGBAImage& image) {
  std::vector<unsigned char> png;
  return !image.IsEmpty() && EncodePNG(image, png) && SetClipboardPNG(std::move(png));
}

bool ClipboardPNGStillOwned() {
  std::lock_guard<std::mutex> lock(sOwnerMutex);
  if (sOwner == nullptr || !sOwner->Owning()) return false;
  // Asked of the server itself: the owner's thread may not have seen the clearing event yet.
  Request request;
  // Without a second connection the owner's own flag, tested above, decides.
  if (request.display == nullptr) return true;
  return XGetSelectionOwner(request.display, request.clipboard) == sOwner->GetWindow();
}

void ClearClipboardPNG() {
  std::lock_guard<std::mutex> lock(sOwnerMutex);
  // Waits for the owner's thread to end, which may take about one poll interval.
  sOwner.reset();
}

bool GetClipboardPNG(std::vector<unsigned char>& png) {
  png.clear();
  Request request;
  if (request.display == nullptr || request.window == 0) return false;
  if (XGetSelectionOwner(request.display, request.clipboard) == None) return false;
  XConvertSelection(request.display, request.clipboard, request.png, request.property, request.window, CurrentTime);
  XFlush(request.display);
  const auto until = std::chrono::steady_clock::now() + kPatience;
  XEvent event;
  // A property of None is the owner's refusal to convert to PNG.
  if (!request.Await(SelectionNotify, event, until) || event.xselection.property == None) return false;
  Atom type = None;
  if (!request.Take(png, type)) {
    png.clear();
    return false;
  }
  // Taking the marker has deleted it, which is the owner's signal to begin sending.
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
      // Pieces of 40,000, 40,000 and 0 bytes give sizes of 40,000, 80,000 and 80,000; the
      // unchanged size ends the loop.
      if (png.size() == before) break;
    }
  }
  // Tested on the assembled bytes, since the owner may have sent something else under the PNG
  // target.
  if (png.size() < sizeof kPNGSignature || std::memcmp(png.data(), kPNGSignature, sizeof kPNGSignature) != 0) {
    png.clear();
    return false;
  }
  return true;
}
