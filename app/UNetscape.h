#pragma once
// The internet connection object: one for the whole run (gInternetConnection), made at start
// unless the edition is a render machine, which has none. Here it opens web addresses in the
// user's browser; the update checks and the downloads build on it.

#include <string>

class LStr255;

class UNetscape {
 public:
  UNetscape();
  virtual ~UNetscape();

  UNetscape(const UNetscape&) = delete;
  UNetscape& operator=(const UNetscape&) = delete;

  // Percent-encodes what may not stand in an address (spaces, quotes, angle brackets and the
  // like, control characters, and every non-ASCII character as its UTF-8 bytes) and hands the
  // address to the browser. True when it was opened; false for an empty address or without a
  // browser.
  bool EncodeAndOpenURL(const LStr255& address);
  // The address as it goes to the browser.
  static std::string EncodeURL(const LStr255& address);

  // Opens a file (UTF-8 path) with the application the desktop gives it, as a file address.
  // True when the handler was started; false for an empty path.
  bool OpenFile(const std::string& path);
  // The file address of a path: absolute, each byte outside the unreserved set percent-encoded.
  static std::string FileURL(const std::string& path);

  // What opens an address (the desktop's browser unless tests install their own; null goes
  // back to the browser).
  using BrowserOpener = bool (*)(const std::string& url);
  static void SetBrowserOpener(BrowserOpener opener);
};

// The program's internet connection object; null in the render machine's edition.
extern UNetscape* gInternetConnection;
