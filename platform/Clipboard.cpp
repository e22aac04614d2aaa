/*
 * Sends each text clipboard call to SDL or to a string held in this process, deciding anew on
 * every call by whether SDL's video is up.
 */
#include "platform/Clipboard.h"

#include <SDL.h>

namespace {

std::string sLocalText;  // the clipboard while SDL's video is not up

bool SystemClipboard() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

bool SetClipboardUTF8(std::string_view text) {
  // Without a NUL, find gives npos and substr keeps the whole text.
  const std::string cText(text.substr(0, text.find('\0')));
  if (!SystemClipboard()) {
    sLocalText = cText;
    return true;
  }
  return SDL_SetClipboardText(cText.c_str()) == 0;
}

bool GetClipboardUTF8(std::string& text) {
  text.clear();
  if (!SystemClipboard()) {
    text = sLocalText;
    return !text.empty();
  }
  char* got = SDL_GetClipboardText();  // "" when there is none; freed with SDL_free
  if (got == nullptr) return false;
  text = got;
  SDL_free(got);
  return !text.empty();
}

bool ClipboardHasText() {
  if (!SystemClipboard()) return !sLocalText.empty();
  return SDL_HasClipboardText() == SDL_TRUE;
}

void ClearClipboardText() {
  // Emptied in both cases, so that an old text cannot reappear once video shuts down.
  sLocalText.clear();
  if (SystemClipboard()) SDL_SetClipboardText("");
}
