#pragma once
// For the log of preference keys the program reads and its saved preferences never hold
// (platform/LookupMisses.h): a mark on the value lists the preferences are read from, by which
// every name asked of the list is noted as read, and the names of a list as saved. A list's
// mark goes with it; a copy of a marked list has none. While any list is marked, the lookups of
// every list take a shared lock to see whether theirs is.

class TValueList;

namespace preferencekeynotes {

void NoteReadsOf(const TValueList* list, bool on);
// Every name the list holds, as the save writes it to its file.
void NoteSaved(const TValueList& list);

}  // namespace preferencekeynotes
