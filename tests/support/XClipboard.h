#pragma once
// The X window system's clipboard for tests of pictures copied between programs: a private
// X server when no display is reachable, and another client that owns the clipboard.

#include <cstddef>
#include <memory>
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

// The first bytes of a PNG file and a little of what follows, `size` bytes in all.
std::vector<unsigned char> PNGBytes(std::size_t size);
