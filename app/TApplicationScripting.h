#pragma once
// The application as a scripting object: five properties that set preferences, a new sky
// window on request, and nothing at all while the application is still starting (its
// defer-new-document flag is set). The five properties can be set but not read: reading
// them fails with the class library's "unknown object type" error, as does any property the
// application does not know.
//
//   'pElS' elevation speed, 0.1..200: r = s^2 / 200 / 100 raises (10070, 42), r / (r + 1)
//          lowers (10070, 43)
//   'pALS' location animation speed, 0.5..2 (10070, 67)
//   'pALo' animate location changes, a boolean (10070, 66)
//   'pPaS' panning speed, 20..400 (10070, 49)
//   'pPan' pan to a found object, a boolean (10070, 48)
//
// Values arrive as the script's words: a number or a boolean ("true", "false", 1, 0). A word
// of the wrong type fails with the coercion error and stores nothing; numbers out of range
// are clamped.

#include <string>
#include <vector>

#include "platform/MacTypes.h"

class TSkyWindow;
class TXApplication;

// Errors of the scripting layer (the Apple-event numbers scripts know).
constexpr OSErr kScriptCoercionFailed = -1700;
constexpr OSErr kScriptEventNotHandled = -1708;
constexpr OSErr kScriptUnknownObjectType = -1731;

class TApplicationScripting {
 public:
  explicit TApplicationScripting(TXApplication& application) : fApplication(application) {}

  bool PropertyExists(OSType property) const;
  // Fails for every property of this object (none of them is read back).
  OSErr GetProperty(OSType property, std::string& out) const;
  OSErr SetProperty(OSType property, const std::vector<std::string>& value);
  // A new document's sky window; null during start-up or when none could be made.
  TSkyWindow* CreateWindow();

 private:
  TXApplication& fApplication;
};

// The words of a script value read as a number or a boolean; false when they are not one.
bool ScriptNumber(const std::vector<std::string>& words, double& out);
bool ScriptWordNumber(const std::string& word, double& out);
bool ScriptBoolean(const std::vector<std::string>& words, bool& out);
