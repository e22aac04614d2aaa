#pragma once
// The order file of a favourites folder: a value list beside the favourites ("Description"
// with the stored views' text extension, or the language's variant of it) holding, for each
// file name, its place among its siblings (name + "_Order", counted from 1) and its display
// name (name + "_Title"). Entries of files that have gone stay. A file without a place comes
// after every file that has one (900000).
//
// The file is read as it stands: a missing, damaged or unreadable file orders nothing. It is
// written whole into a temporary file that then takes the old one's place, so a failed write
// leaves the old file as it was.

#include <memory>

#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

class TValueList;

namespace UGoOrderFile {

// The place of a file without an entry.
constexpr SInt32 kUnorderedPlace = 900000;

// The order file of the folder (it need not exist); false when no name can be formed.
bool Locate(const LFile& folder, LFile& outFile);
// The folder's order list; none when the file is missing, damaged or unreadable.
std::unique_ptr<TValueList> Read(const LFile& folder);
// The list read from the bytes of an order file; none when they are not a whole value list.
std::unique_ptr<TValueList> ReadBytes(const void* bytes, long count);

// The entry of the file name (Mac Roman, with its extension): its place (kUnorderedPlace
// when it has none) and, when it has one, its display name (title untouched otherwise).
// True when a display name was found.
bool LookUp(const TValueList* list, const LStr255& fileName, SInt32& place, LStr255& title);
// Stores the place and display name of the file name.
void Store(TValueList& list, const LStr255& fileName, SInt32 place, const LStr255& title);
// Writes the list as the folder's order file, safely; false when it could not be written.
bool Write(const LFile& folder, TValueList& list);

}  // namespace UGoOrderFile
