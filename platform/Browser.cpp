#include "platform/Browser.h"

#include <SDL.h>

bool OpenURLInBrowser(const std::string& url) { return !url.empty() && SDL_OpenURL(url.c_str()) == 0; }
