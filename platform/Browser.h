#pragma once
// Hands a web address to the user's browser (the desktop's handler of the address's scheme).
// The address is passed as one argument; no shell sees it.

#include <string>

// True when the handler was started.
bool OpenURLInBrowser(const std::string& url);
