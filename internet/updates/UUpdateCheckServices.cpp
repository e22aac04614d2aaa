/*
 * Routes what the update checks need from outside through one shared object. Each method uses its
 * override when one is set and otherwise falls back to the program's own answer, so a field
 * changed through Get takes effect at the next call. StartDetachedProgram is the fallback for
 * starting a program.
 */
#include "internet/updates/UUpdateCheckServices.h"

#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "foundation/system/TProduct.h"
#include "internet/UNetscape.h"
#include "time/UTimeUtilities.h"
#include "ui/alerts/UModalDialogs.h"

extern char** environ;

bool UUpdateCheckServices::sStarting = false;

UUpdateCheckServices& UUpdateCheckServices::Get() {
  static UUpdateCheckServices services;
  return services;
}

// Assigns over the one object, so references from Get stay valid but now see the defaults;
// sStarting, being static, keeps its value.
void UUpdateCheckServices::Reset() { Get() = UUpdateCheckServices(); }

SInt32 UUpdateCheckServices::AskUser(SInt16 alertType, SInt16 list, const LStr255& title, const LStr255& message,
                                     SInt16 button1, SInt16 button2, SInt16 button3) const {
  if (ask != nullptr) return ask(alertType, list, title, message, button1, button2, button3);
  return UModalDialogs::AskUser(alertType, list, title, message, button1, button2, button3, nullptr);
}

bool UUpdateCheckServices::Start(const std::string& path) const {
  return startProgram != nullptr ? startProgram(path) : StartDetachedProgram(path);
}

void UUpdateCheckServices::QuitForUpdater(bool whileStarting) const {
  if (quit != nullptr) quit(whileStarting);
}

bool UUpdateCheckServices::Show(const std::string& folder) const {
  if (showFolder != nullptr) return showFolder(folder);
  return gInternetConnection != nullptr && gInternetConnection->OpenFile(folder);
}

std::string UUpdateCheckServices::Plugins() const { return pluginsFolder != nullptr ? pluginsFolder() : std::string(); }

double UUpdateCheckServices::JulianNow() const { return now != nullptr ? now() : UTimeUtilities::GetComputerJulian(); }

char UUpdateCheckServices::Edition() const {
  if (productChar != 0) return productChar;
  const TProduct* product = TProduct::GetProduct(0);
  return product != nullptr ? product->GetProductChar() : 0;
}

bool StartDetachedProgram(const std::string& path) {
  struct stat st;
  // A relative path would depend on the current folder. The regular-file test is needed because
  // access with X_OK also succeeds for a folder that may be searched.
  if (path.empty() || path[0] != '/' || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
      ::access(path.c_str(), X_OK) != 0)
    return false;
  // argv needs writable characters, hence the copy; it holds the program's path alone.
  std::string program = path;
  std::vector<char*> argv = {program.data(), nullptr};
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A session of its own: the updater outlives the program that started it.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  // posix_spawn returns the error number itself, so errno is not consulted.
  const int error = ::posix_spawn(&pid, program.c_str(), nullptr, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  return error == 0;
}
