#pragma once
// Counts that a stored list keeps of its own numbered entries ("how many units follow").
// The count is only a claim of the file: a damaged or hostile file may hold any number, and a
// reader that loops down from it would run for as long as the number says. Every numbered
// entry takes an entry of the list, so the entries the list actually holds bound the count.

#include "platform/MacTypes.h"

class LStr255;
class TValueList;

// The count stored under the name, limited to 0 .. the list's number of entries. False (and
// a count of 0) when the name is missing.
bool GetStoredCount(const TValueList& list, const LStr255& name, SInt32& count);
// The same with the name given as item index of string list stringList.
bool GetStoredCount(const TValueList& list, short stringList, short index, SInt32& count);
