#pragma once
// What the updater does, apart from its window: finds the bundle it was started from and the
// program folder it is for, checks that the user may replace that folder, replaces it, and
// starts the new program.

#include <string>

namespace updater_install {

// The name of the program inside a program folder, and of this updater inside its bundle.
inline constexpr const char* kProgramName = "corvantis";
inline constexpr const char* kUpdaterName = "corvantis-updater";

struct Bundle {
  std::string bundle;         // <parent>/Updaters/<name>.app
  std::string version;        // the version it carries
  std::string payload;        // <bundle>/payload/<program folder>
  std::string target;         // <parent>/<program folder>
};

// The bundle of the updater program at executablePath. False, with why, when the bundle is
// not whole: no version, a version that is not numbers and dots, no single program folder in
// its payload, or no installed program folder of that name beside the updaters folder.
bool LocateBundle(const std::string& executablePath, Bundle& bundle, std::string& why);
// Whether the user may replace the target folder: it and the folder holding it must be
// writable (a system install is the package manager's to update).
bool CanReplace(const Bundle& bundle, std::string& why);
// Copies the payload beside the target, swaps the two by rename and removes the old folder.
// On a failure the old folder stays in place.
bool Install(const Bundle& bundle, std::string& why);
// The program of the (new) target folder, started in a session of its own.
std::string ProgramPath(const Bundle& bundle);
bool StartProgram(const std::string& path);

}  // namespace updater_install
