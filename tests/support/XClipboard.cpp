/*
 * Plays both ends of a clipboard exchange over X and, where no display answers, starts a server
 * for it. The clients find their server through DISPLAY, so a PrivateXServer that is needed must
 * be made before them and outlive them. Each client has its own connection; the owner answers from
 * a background thread, while the asker works on its caller's thread. A client that could not
 * connect holds a null display, which its later steps check.
 */
#include "tests/support/XClipboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// A server whose last client just left resets and refuses new ones for a moment: try a while.
Display* OpenDisplay() {
  // A hundred tries with 10 ms between them: about a second of waiting before null is returned.
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (Display* display = XOpenDisplay(nullptr)) return display;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return nullptr;
}

}  // namespace

// The thread starts last and is joined before the window and display go, so only one thread at a
// time uses the Xlib connection.
struct ClipboardOwner::Connection {
  explicit Connection(std::vector<unsigned char> bytes) : fBytes(std::move(bytes)) {
    fDisplay = OpenDisplay();
    if (fDisplay == nullptr) return;
    fClipboard = XInternAtom(fDisplay, "CLIPBOARD", False);
    fPNG = XInternAtom(fDisplay, "image/png", False);
    fWindow = XCreateSimpleWindow(fDisplay, DefaultRootWindow(fDisplay), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(fDisplay, fClipboard, fWindow, CurrentTime);
    // Waits until the server has handled the ownership claim, so a client that asks after
    // construction finds this owner.
    XSync(fDisplay, False);
    fServer = std::thread([this] { Serve(); });
  }
  ~Connection() {
    if (fDisplay == nullptr) return;
    fStop = true;
    fServer.join();
    XDestroyWindow(fDisplay, fWindow);
    XCloseDisplay(fDisplay);
  }

  void Serve() {
    while (!fStop) {
      XEvent event;
      // This check does not block when no request is queued, so the outer loop gets back to fStop
      // and the destructor's join can end.
      while (XCheckTypedWindowEvent(fDisplay, fWindow, SelectionRequest, &event)) {
        const XSelectionRequestEvent& request = event.xselectionrequest;
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.display = request.display;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.time = request.time;
        // None tells the requestor that it was refused; it is replaced only once the picture is
        // stored.
        reply.property = None;
        if (request.target == fPNG) {
          // Format 8 makes the length a count of bytes. The data goes in before the notice,
          // because the requestor reads the property when the notice arrives.
          XChangeProperty(fDisplay, request.requestor, request.property, fPNG, 8, PropModeReplace, fBytes.data(),
                          int(fBytes.size()));
          reply.property = request.property;
        }
        XSendEvent(fDisplay, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
        XFlush(fDisplay);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  std::vector<unsigned char> fBytes;
  Display* fDisplay = nullptr;
  Window fWindow = 0;
  Atom fClipboard = 0, fPNG = 0;
  std::atomic<bool> fStop{false};
  std::thread fServer;
};

ClipboardOwner::ClipboardOwner(std::vector<unsigned char> bytes)
    : fConnection(std::make_unique<Connection>(std::move(bytes))) {}
// Defined here because unique_ptr needs the complete Connection to delete it.
ClipboardOwner::~ClipboardOwner() = default;
bool ClipboardOwner::Owns() const { return fConnection->fDisplay != nullptr; }

bool DisplayReachable() {
  Display* display = OpenDisplay();
  if (display == nullptr) return false;
  XCloseDisplay(display);
  return true;
}

ClipboardAskerThatLeaves::ClipboardAskerThatLeaves() : fDisplay(OpenDisplay()) {}

ClipboardAskerThatLeaves::~ClipboardAskerThatLeaves() {
  if (fDisplay != nullptr) XCloseDisplay(static_cast<Display*>(fDisplay));
}

void ClipboardAskerThatLeaves::AskAndCloseTheWindow() {
  auto* display = static_cast<Display*>(fDisplay);
  if (display == nullptr) return;
  const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
  const Atom png = XInternAtom(display, "image/png", False);
  const Atom property = XInternAtom(display, "CORVANTIS_TEST_ASKED", False);
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  // Both requests go in one flush: the server destroys the window before the owner can act.
  XConvertSelection(display, clipboard, png, property, window, CurrentTime);
  XDestroyWindow(display, window);
  XSync(display, False);
}

// Xvfb writes its display number to the descriptor once it accepts clients.
PrivateXServer::PrivateXServer() {
  // fPid stays -1 here, so the destructor touches neither a process nor DISPLAY.
  if (DisplayReachable()) return;
  int fds[2];
  if (pipe(fds) != 0) return;
  fPid = fork();
  if (fPid == 0) {
    // The server dies with the test, and keeps none of the test's output streams open.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    close(fds[0]);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-noreset", "-screen", "0", "64x64x24",
           static_cast<char*>(nullptr));
    // Reached only when exec fails; _exit skips the exit handlers and stream buffers copied from
    // the test.
    _exit(127);
  }
  // With the parent's write end closed, a server that dies early gives end of file below instead
  // of a read that waits for ever.
  close(fds[1]);
  std::string number;
  char c;
  while (fPid > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) return;
  // Copied into a string because setenv may invalidate what getenv returned.
  if (const char* before = getenv("DISPLAY")) {
    fHadDisplay = true;
    fDisplayBefore = before;
  }
  // A server that writes "99" and a newline gives ":99".
  setenv("DISPLAY", (":" + number).c_str(), 1);
  fChangedDisplay = true;
}

PrivateXServer::~PrivateXServer() {
  if (fPid <= 0) return;
  kill(fPid, SIGTERM);
  // Reaps the child, and the server is gone before DISPLAY is given back.
  waitpid(fPid, nullptr, 0);
  if (!fChangedDisplay) return;
  if (fHadDisplay)
    setenv("DISPLAY", fDisplayBefore.c_str(), 1);
  else
    unsetenv("DISPLAY");
}

std::vector<unsigned char> PNGBytes(std::size_t size) {
  std::vector<unsigned char> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The filler is i * 7 modulo 256: index 8 gives 56, index 37 gives 259 - 256 = 3. A size below 8
  // still yields the whole signature.
  for (std::size_t i = bytes.size(); i < size; ++i) bytes.push_back(static_cast<unsigned char>(i * 7));
  return bytes;
}
