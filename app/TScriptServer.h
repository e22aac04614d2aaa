#pragma once
// TScriptServer: the program's scripting entry. Scripts of the user who runs the program
// connect to the local socket in the user's runtime folder (ScriptSocket) and send one
// command a line; each gets one reply line: "ok", "ok <value>" or "error <code> <reason>".
// The commands reach the application's and the front sky window's scripting objects:
//
//   get application <property>            set application <property> <value>
//   make window
//   get window <property>                 set window <property> <value...>
//   event window <number> [<keyword> <value...>]
//   read window gaze|radec|time|field     what the view shows now (TSkyWindowScripting::ReadView)
//   click window <pane>                   a click on the window's control of that identifier
//
// Properties and keywords are four-character codes ('pJul', 'Obje'); values are words (a
// number, true or false, a list as several numbers, a name as the rest of the line). Nothing
// here runs a shell command; the one file a script may name is a stored view for the window
// to read. An unknown command is refused with an error reply. The socket is polled between
// events, on the main thread.

#include <memory>
#include <string>

#include "foundation/system/LPeriodical.h"

class ScriptSocket;
class TXApplication;

class TScriptServer : public LPeriodical {
 public:
  explicit TScriptServer(TXApplication& application);
  ~TScriptServer() override;

  // Listens at the path (ScriptSocket::DefaultPath when empty) and starts polling; false with
  // the reason when it cannot.
  bool Start(const std::string& path, std::string& error);
  const std::string& GetPath() const;

  // One command line, answered.
  std::string Answer(const std::string& line);
  void SpendTime(const EventRecord& event) override;

 private:
  TXApplication& fApplication;
  std::unique_ptr<ScriptSocket> fSocket;
};
