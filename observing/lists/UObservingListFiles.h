#pragma once
// Where observing lists live and how their files are written. Every list is one value-list
// file in the "Observing Lists" folder of the preferences folder; the first start fills a
// missing folder from the shipped lists of the data folder (Factory/Observing Lists). A
// list's file is always rewritten whole through a temporary file beside it and an exchange,
// so a failed write leaves the old list as it was.
//
// File names of new lists come from a template with a number, never from a list's name; a
// name only reaches the file system as the export's proposed file name, cleaned of folder
// delimiters and leading dots first.

#include "foundation/strings/LString.h"

class LFile;
class TValueList;

namespace ObservingListFiles {

// String lists of the lists: keys, templates and folder names.
constexpr SInt16 kListStrings = 10163;
constexpr SInt16 kExportFileNameItem = 2;  // "@1.txt"
constexpr SInt16 kNameKeyItem = 3;         // the list's name in its file
constexpr SInt16 kNewListNameItem = 4;     // "Observing List @1"
constexpr SInt16 kFolderStrings = 10197;
constexpr SInt16 kFolderItem = 8;          // the folder of the lists
constexpr SInt16 kExportTitleItem = 9;     // first line of the export, "@1" the list's name
// The count of a list's objects (shared with the documents' selections).
constexpr SInt16 kCountStrings = 10087, kCountItem = 4;
// The data folder's folder of shipped defaults (string list 5001 item 7).
constexpr SInt16 kDataFolderStrings = 5001, kFactoryFolderItem = 7;
// Version of the lists' value lists.
constexpr SInt32 kListVersion = 2;
// The highest number a new list's name takes.
constexpr long kMostNewListNumber = 9999;

// The folder of the lists; with create a missing folder is made (and filled from the shipped
// lists). False when it does not exist afterwards.
bool GetFolder(bool create, LFile& folder);
// A new empty file for a list, with the first free number from 1 (no file or folder of that
// name in the folder). False when the folder is missing or no number up to 9999 is free.
bool CreateNewListFile(LFile& file, long& number);
// Writes the list's whole text into the file safely (temporary file, exchange). False when
// the file could not be written; the file then keeps its old contents.
bool WriteListFile(LFile& file, TValueList& list);
// The name the export proposes for the list: the template with the name, cleaned so that it
// names a file in the chosen folder ("/", ":" and "\" removed, no leading dots).
LStr255 ExportFileName(const LStr255& listName);

}  // namespace ObservingListFiles
