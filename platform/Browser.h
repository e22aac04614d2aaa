#pragma once
// Hands a web address to the user's browser (the desktop's handler of the address's scheme).
// The address is passed as one argument; no shell sees it.

#include <string>

// True when the handler was started and did not report a failure within a second and a half
// (the page counts as on its way); false when no handler could be started or it failed.
bool OpenURLInBrowser(const std::string& url);
