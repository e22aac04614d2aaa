#pragma once
// The lookups that found nothing: a string list, or an item past the end of one, or a single
// string; a pane that a window was asked for and does not hold; a picture (an interface picture,
// an icon, a 'PICT' or 'cicn' resource); a layout, menu or menu bar; a picture of the current
// theme, or the themes themselves; any other numbered resource; and a preference key the
// program reads and never writes. Each is kept once for each chain of callers that
// asked, in the order first met, so that a run can be checked for misses its design does not
// explain. With CORVANTIS_LOOKUP_MISSES=1 in the environment each is also written to the
// standard error as it is first met. Any thread may note a miss.
//
// The callers are return addresses, written as the module and the offset in it
// ("corvantis+0x1a2b3c"), which `addr2line -Cfe <module> <offset>` names.

#include <string>
#include <vector>

namespace lookupmisses {

enum class Kind {
  kStringList,
  kStringItem,
  kPane,
  kPicture,
  kLayout,
  kTheme,
  kResource,
  kPreference,
};

struct Miss {
  Kind kind;
  std::string what;                  // the list and item; the pane and its window
  std::vector<std::string> callers;  // nearest first
};

// Notes the miss, with the chain of its callers from the caller of the function that notes it,
// unless the same miss was noted from the same chain before.
void Note(Kind kind, const std::string& what);
// The misses noted so far, in the order first met.
std::vector<Miss> Misses();
// Forgets them, and the preference keys read and written so far (a test's start).
void Forget();
const char* KindName(Kind kind);
// "pane 'Topp' of window 1062, asked from corvantis+0x12 < corvantis+0x34".
std::string Describe(const Miss& miss);

// The name the misses give a window (the layout it was made from), until it goes.
void NameWindow(const void* window, const std::string& name);
void ForgetWindow(const void* window);
std::string WindowName(const void* window);

// Preference keys. A key that the program reads from its preferences and that no save ever
// writes can only ever hold the factory file's value, or nothing: whatever the user set is lost
// at the next start. The preference lists note the names asked of them (with the callers that
// first asked) and the names a save wrote into them; after a save every name read and never
// written since the log was forgotten is a miss. Checking at the save, against what the save
// actually wrote, costs one set insertion for each key and asks nobody to keep a list of keys.
void NotePreferenceRead(const std::string& name);
void NotePreferenceWritten(const std::string& name);
void NotePreferencesNeverWritten();

}  // namespace lookupmisses
