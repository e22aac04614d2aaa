/*
 * Finds or makes the lists' folder, makes files for new lists, writes lists and proposes export
 * names. CreateNewListFile does not make the folder, so GetFolder must have been called with
 * create before it on a first start. Shipped lists are copied only into a folder just made, so a
 * list the user deletes does not return.
 */
#include "observing/lists/UObservingListFiles.h"

#include <string>

#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/valuelists/TValueList.h"
#include "foundation/valuelists/TValueListFormat.h"
#include "platform/TextUtils.h"

namespace ObservingListFiles {

namespace {

std::string UTF8(const LStr255& text) { return MacRomanToUTF8(text.ConstTextPtr(), text.Length()); }

// The shipped lists go into a folder just made for the user (first start).
void CopyShippedLists(LFile& folder) {
  LFile factory;
  // Without the factory folder or its lists folder nothing is copied, and the user's new folder
  // simply stays empty.
  if (!UOptions::GetNamedFolder(TFolderModel::kDataLocation, kDataFolderStrings, kFactoryFolderItem, false, factory))
    return;
  LFile shipped(factory);
  if (!shipped.AppendRelativeFolderPath(UTF8(LStr255(kFolderStrings, kFolderItem))) || !shipped.RepresentsFolder())
    return;
  UFileUtilities::CopyEntireFolderTree(shipped, folder);
}

}  // namespace

bool GetFolder(bool create, LFile& folder) {
  if (UOptions::GetNamedFolder(TFolderModel::kPreferencesLocation, kFolderStrings, kFolderItem, false, folder))
    return true;
  if (!create) return false;
  if (!UOptions::GetNamedFolder(TFolderModel::kPreferencesLocation, kFolderStrings, kFolderItem, true, folder))
    return false;
  CopyShippedLists(folder);
  // The folder is looked up again so that the result tells what exists after the copy.
  return UOptions::GetNamedFolder(TFolderModel::kPreferencesLocation, kFolderStrings, kFolderItem, false, folder);
}

bool CreateNewListFile(LFile& file, long& number) {
  LFile folder;
  if (!GetFolder(false, folder)) return false;
  for (long n = 1; n <= kMostNewListNumber; ++n) {
    LStr255 name(kListStrings, kNewListNameItem);
    // Without a place for the number it is appended, since otherwise each attempt would try the
    // same name.
    if (!name.ReplaceArg(1, LStr255(n))) name.Append(n);
    LFile candidate(folder);
    if (!candidate.AppendFilename(UTF8(name), false)) continue;
    // The lowest free number wins, so gaps are filled: with 1 and 3 taken, the new file gets 2.
    if (candidate.FileOrFolderExists()) continue;
    if (!candidate.CreateFile()) continue;
    file = candidate;
    number = n;
    return true;
  }
  return false;
}

bool WriteListFile(LFile& file, TValueList& list) {
  if (file.IsPathEmpty()) return false;
  const std::string text = ValueListText::MakeText(list, ValueListText::kNoHeaderLine, 0);
  return UFileUtilities::SafeSaveData(file, text.data(), long(text.size())) == noErr;
}

LStr255 ExportFileName(const LStr255& listName) {
  LStr255 cleaned;
  for (UInt8 i = 1; i <= listName.Length(); ++i) {
    const unsigned char c = listName[i];
    if (c == '/' || c == ':' || c == '\\' || c < ' ') continue;
    // Dots are dropped only while nothing has been kept yet, so "../a.b" becomes "a.b" and the
    // inner dot survives.
    if (c == '.' && cleaned.Length() == 0) continue;
    cleaned.Append(c);
  }
  LStr255 name(kListStrings, kExportFileNameItem);
  if (!name.ReplaceArg(1, cleaned)) name = cleaned;
  return name;
}

}  // namespace ObservingListFiles
