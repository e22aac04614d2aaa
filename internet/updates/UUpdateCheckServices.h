#pragma once
// What the update checks ask of the application and of the system, in one place so that the
// application fills in what only it can do (quitting) and tests put their own in place of
// everything that would show, start or quit anything.

#include <string>

#include "internet/UUpdateSignature.h"
#include "platform/MacTypes.h"

class LStr255;

struct UUpdateCheckServices {
  // An alert as UModalDialogs::AskUser shows it (type, string list of the buttons, title,
  // message, three buttons); the answer is UModalDialogs' kAnswerOK, kAnswerCancel or
  // kAnswerOther.
  using Ask = SInt32 (*)(SInt16 alertType, SInt16 list, const LStr255& title, const LStr255& message, SInt16 button1,
                         SInt16 button2, SInt16 button3);
  // Starts a program detached from this one, with no arguments; true when it started.
  using StartProgram = bool (*)(const std::string& path);
  // Ends the program so that the updater can work: at once while the program is still
  // starting, else as the Quit command does, asking about unsaved documents.
  using Quit = void (*)(bool whileStarting);
  // Shows a folder in the file manager.
  using ShowFolder = bool (*)(const std::string& path);
  // The plug-ins folder, where no data update may write.
  using PluginsFolder = std::string (*)();
  // The Julian date now (UT).
  using Now = double (*)();

  Ask ask = nullptr;
  StartProgram startProgram = nullptr;
  Quit quit = nullptr;
  ShowFolder showFolder = nullptr;
  PluginsFolder pluginsFolder = nullptr;
  Now now = nullptr;
  // The key the descriptions must be signed with: the release key unless a test hands its
  // own.
  update_signature::PublicKey key = update_signature::ReleaseKey();
  // Where the descriptions are fetched from, in place of the string lists' addresses (tests,
  // and a staging server named by CORVANTIS_UPDATE_SERVER); empty for the string lists'.
  std::string applicationDescription;
  std::string dataDescription;
  // Where the satellites' element sets are fetched from, in place of the string list's.
  std::string satelliteElements;
  // The edition letter in place of the running edition's (0: the running one's).
  char productChar = 0;

  // The services in force. Unset ones answer as the program's own: the toolkit's alert,
  // posix_spawn in a new session, nothing for quitting, the desktop for folders, no plug-ins
  // folder, the computer's clock.
  static UUpdateCheckServices& Get();
  // Puts everything back to the program's own.
  static void Reset();

  // The answers of the unset services.
  SInt32 AskUser(SInt16 alertType, SInt16 list, const LStr255& title, const LStr255& message, SInt16 button1,
                 SInt16 button2, SInt16 button3) const;
  bool Start(const std::string& path) const;
  void QuitForUpdater(bool whileStarting) const;
  bool Show(const std::string& folder) const;
  std::string Plugins() const;
  double JulianNow() const;
  char Edition() const;

  // The program being started: set by the application's start-up around its automatic check.
  static bool sStarting;
};

// Starts a program with posix_spawn in a session of its own (no shell, no arguments); the
// program's own way of starting the updater.
bool StartDetachedProgram(const std::string& path);
