#pragma once
// STAND-IN for the internet subsystem's opener of addresses as the toolkit reaches it: the
// application installs an opener while its internet connection object exists (the render
// machine's edition has none); tests install one that records the address instead of
// starting a browser. Without an opener nothing is opened.

class LStr255;

class UNetscapeStandIn {
 public:
  // Opens the address (Mac Roman); true when it was handed to the browser.
  using Opener = bool (*)(const LStr255& url);

  static void SetOpener(Opener opener);  // null: no internet connection
  static bool HasConnection();
  // The installed opener's answer; false without one.
  static bool OpenURL(const LStr255& url);
};
