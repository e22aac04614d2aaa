#pragma once
// The X window system's clipboard for tests of pictures copied between programs: a private
// X server when no display is reachable, and another client that owns the clipboard.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// Whether an X display can be opened (the server is given a moment after its last client).
bool DisplayReachable();

// A private Xvfb for the object's life when no display is reachable; DISPLAY names it.
class PrivateXServer {
 public:
  PrivateXServer();
  ~PrivateXServer();
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;

 private:
  int fPid = -1;
  // The DISPLAY the test had before the server came, given back when it goes: a display
  // number left behind may later name another process's server, which the next test would
  // then take for its own.
  bool fChangedDisplay = false;
  bool fHadDisplay = false;
  std::string fDisplayBefore;
};

// A client of its own, as another program, that owns the clipboard and serves `bytes` as
// "image/png" until it is destroyed; other targets are refused.
class ClipboardOwner {
 public:
  explicit ClipboardOwner(std::vector<unsigned char> bytes);
  ~ClipboardOwner();
  ClipboardOwner(const ClipboardOwner&) = delete;
  ClipboardOwner& operator=(const ClipboardOwner&) = delete;
  bool Owns() const;

 private:
  struct Connection;
  std::unique_ptr<Connection> fConnection;
};

// Another program that asks the clipboard's owner for its picture and closes its window in
// the same breath, before any answer can reach it: the owner then writes to a window that is
// gone. One connection for the object's life, so that no later client is given the same
// window number while the answers are on their way.
class ClipboardAskerThatLeaves {
 public:
  ClipboardAskerThatLeaves();
  ~ClipboardAskerThatLeaves();
  ClipboardAskerThatLeaves(const ClipboardAskerThatLeaves&) = delete;
  ClipboardAskerThatLeaves& operator=(const ClipboardAskerThatLeaves&) = delete;
  // Returns once the server has handled both the request and the window's end.
  void AskAndCloseTheWindow();

 private:
  void* fDisplay = nullptr;
};

// The first bytes of a PNG file and a little of what follows, `size` bytes in all.
std::vector<unsigned char> PNGBytes(std::size_t size);
