#pragma once
// The program's internet object for a test (header only: for the test programs that link
// the internet library): made with the given opener in place of the desktop's browser, and
// taken away again, as a render machine has none.

#include "internet/UNetscape.h"

namespace testsupport {

inline void ConnectInternet(UNetscape::BrowserOpener opener) {
  if (gInternetConnection == nullptr) gInternetConnection = new UNetscape;
  UNetscape::SetBrowserOpener(opener);
}

inline void DisconnectInternet() {
  delete gInternetConnection;
  gInternetConnection = nullptr;
  UNetscape::SetBrowserOpener(nullptr);
}

}  // namespace testsupport
