/*
 * Runs the updater from start to exit status: it finds the bundle it carries, checks that the
 * program can be replaced, asks the user, installs and starts the result. Each step runs only if
 * the one before succeeded, and a failed one leaves its reason in a string that the next message
 * shows. Every message goes through Ask, which takes a scripted answer before it opens a window.
 */
#include "updater_launcher/UpdaterApplication.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "updater_launcher/UpdaterInstall.h"

namespace {

constexpr int kInstall = 1, kCancel = 0;
constexpr const char* kTitle = "Corvantis Updater";

// The answer of CORVANTIS_ALERT_ANSWERS (its first, as the planetarium reads it) in place
// of the user's: "ok" installs, anything else declines; -1 when unset.
int ScriptedAnswer(const char* text) {
  const char* answers = std::getenv("CORVANTIS_ALERT_ANSWERS");
  if (answers == nullptr || *answers == 0) return -1;
  // The character after "ok" must end the answer: "ok,cancel" installs, "okay" declines.
  const bool ok = std::strncmp(answers, "ok", 2) == 0 && (answers[2] == 0 || answers[2] == ',');
  std::fprintf(stderr, "%s: %s -> %s\n", kTitle, text, ok ? "ok" : "cancel");
  return ok ? kInstall : kCancel;
}

// A window of the message and its buttons; the pressed button's id (the last, Escape, when
// the window cannot be shown).
int Ask(SDL_MessageBoxFlags flags, const std::string& message, const char* install, const char* cancel) {
  const int scripted = ScriptedAnswer(message.c_str());
  // A message without an install button returns kCancel whatever the script says.
  if (scripted >= 0) return install != nullptr ? scripted : kCancel;
  SDL_MessageBoxButtonData buttons[2];
  int count = 0;
  if (install != nullptr) buttons[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kInstall, install};
  // When Quit is the only button, it answers both Return and Escape.
  const Uint32 cancelFlags = Uint32(SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT) |
                             (install == nullptr ? Uint32(SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT) : 0u);
  buttons[count++] = {cancelFlags, kCancel, cancel};
  const SDL_MessageBoxData data = {flags, nullptr, kTitle, message.c_str(), count, buttons, nullptr};
  int pressed = kCancel;
  if (SDL_ShowMessageBox(&data, &pressed) != 0) {
    std::fprintf(stderr, "%s: %s\n(%s)\n", kTitle, message.c_str(), SDL_GetError());
    // With no window the message goes to stderr and counts as declined, so nothing is installed
    // unasked.
    return kCancel;
  }
  return pressed;
}

}  // namespace

int RunUpdaterApplication(int, char**) {
  // SDL needs this before SDL_Init when the program does not start through SDL's own main.
  SDL_SetMainReady();
  // A failure here is only reported; scripted answers and the stderr fallback in Ask still work.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    std::fprintf(stderr, "%s: no window system (%s)\n", kTitle, SDL_GetError());
  updater_install::Bundle bundle;
  std::string why;
  int status = 0;
  if (!updater_install::LocateBundle("/proc/self/exe", bundle, why)) {
    Ask(SDL_MESSAGEBOX_ERROR, "This updater cannot install: " + why + ".", nullptr, "Quit");
    status = 1;
  } else if (!updater_install::CanReplace(bundle, why)) {
    Ask(SDL_MESSAGEBOX_ERROR, "This updater carries Corvantis " + bundle.version + ".\n\n" + why, nullptr, "Quit");
    status = 1;
  } else if (Ask(SDL_MESSAGEBOX_INFORMATION,
                 "This updater carries Corvantis " + bundle.version + ".\n\nInstall replaces the program in\n" +
                     bundle.target + "\nand starts the new version.",
                 "Install", "Cancel") == kInstall) {
    if (!updater_install::Install(bundle, why)) {
      Ask(SDL_MESSAGEBOX_ERROR, "Corvantis " + bundle.version + " was not installed: " + why + ".", nullptr, "Quit");
      status = 1;
    } else if (!updater_install::StartProgram(updater_install::ProgramPath(bundle))) {
      // The installation itself succeeded, so the status stays 0, as it does when the user
      // cancels.
      Ask(SDL_MESSAGEBOX_WARNING, "Corvantis " + bundle.version + " is installed; start it from " + bundle.target + ".",
          nullptr, "Quit");
    }
  }
  SDL_Quit();
  return status;
}
