#pragma once
// The lookups that found nothing: a string list, or an item past the end of one, or a single
// string; a pane that a window was asked for and does not hold; a picture (an interface picture,
// an icon, a 'PICT' or 'cicn' resource); a layout, menu or menu bar; a picture of the current
// theme, or the themes themselves; any other numbered resource; and a preference key the
// program reads that its saved preferences do not hold. Each is kept once for each chain of
// callers that asked, in the order first met, so that a run can be checked for misses its
// design does not explain. With CORVANTIS_LOOKUP_MISSES=1 in the environment each is also
// written to the standard error as it is first met. Any thread may note a miss.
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
  std::string what;                  // what was asked for: the list and item, the pane and its window
  std::vector<std::string> callers;  // nearest first
};

// Notes the miss, with the chain of its callers from the caller of the function that notes it,
// unless the same miss was noted from the same chain before.
void Note(Kind kind, const std::string& what);
// The misses noted so far, in the order first met.
std::vector<Miss> Misses();
// Forgets them, and the preference keys read and saved so far (a test's start).
void Forget();
const char* KindName(Kind kind);
// "pane 'Topp' of window 1062, asked from corvantis+0x12 < corvantis+0x34".
std::string Describe(const Miss& miss);

// The name the misses give a window (the layout it was made from), until it goes.
void NameWindow(const void* window, const std::string& name);
void ForgetWindow(const void* window);
std::string WindowName(const void* window);

// Preference keys. A key that the program reads from its preferences and that its saved
// preferences do not hold can only ever be found in the factory file, or not at all: whatever
// the user set is lost by the next start. The lists the preferences are read from note the
// names asked of them (with the callers that first asked); a save notes the names its lists
// hold as it writes them, those it wrote and those it kept from the file. After a save, every
// name read since the log was forgotten and not saved is a miss. Checking against what the save
// wrote, at the save, costs a set insertion a key and needs no list of keys kept by hand.
void NotePreferenceRead(const std::string& name);
void NotePreferenceSaved(const std::string& name);
void NotePreferencesNotSaved();

}  // namespace lookupmisses
