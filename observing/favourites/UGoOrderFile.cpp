/*
 * Keeps the place and display name of each file in a folder as a value list stored in that folder.
 * Read and Write both get the path from Locate, so they work on the same file. Read passes the
 * bytes to ReadBytes, and a null result from either is accepted by LookUp as a list without
 * entries. Store changes only the list in memory; Write has to follow for the change to reach the
 * disk.
 */
#include "observing/favourites/UGoOrderFile.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "document/UOptions.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/valuelists/TValueList.h"
#include "foundation/valuelists/TValueListFormat.h"
#include "platform/LException.h"

namespace {

// The file's name: string list 10203, item 4, with the extension of string list 5001, item
// 2; the key suffixes of a place and a display name: string list 10203, items 2 and 3.
constexpr SInt16 kOrderStrings = 10203, kPlaceSuffixItem = 2, kTitleSuffixItem = 3, kFileNameItem = 4;
constexpr SInt16 kFolderStrings = 5001, kExtensionItem = 2;
// The header line the file is written with: string list 10093, item 7.
constexpr short kHeaderStrings = 10093, kHeaderItem = 7;
// An order file holds two short lines a favourite; anything larger is not one.
constexpr UInt64 kLargestOrderFile = 8u * 1024u * 1024u;

// Works on a copy of the name; "Moon.txt" gives "Moon.txt_Order" for the place and
// "Moon.txt_Title" for the name.
LStr255 Key(const LStr255& fileName, SInt16 suffixItem) {
  LStr255 key(fileName);
  key.Append(LStr255(kOrderStrings, suffixItem));
  return key;
}

}  // namespace

namespace UGoOrderFile {

bool Locate(const LFile& folder, LFile& outFile) {
  if (!folder.RepresentsFolder()) return false;
  // The folder must be set before the next call, which finds it through kCustomLocation. It is not
  // set back afterwards.
  UOptions::SetCustomFolder(folder);
  UOptions::CreateLocalizedLFile(TFolderModel::kCustomLocation, LStr255(), LStr255(kOrderStrings, kFileNameItem),
                                 LStr255(kFolderStrings, kExtensionItem), outFile, false, false);
  const std::string* path = outFile.GetPathPtr();
  return path != nullptr && !path->empty();
}

std::unique_ptr<TValueList> ReadBytes(const void* bytes, long count) {
  if (bytes == nullptr || count <= 0) return nullptr;
  // The stream works on its own copy, so the caller's const bytes are never handed to it.
  std::vector<UInt8> copy(static_cast<const UInt8*>(bytes), static_cast<const UInt8*>(bytes) + count);
  LDataStream stream(copy.data(), SInt32(copy.size()));
  try {
    if (!TValueList::PassedStreamLooksLikeValueList(&stream)) return nullptr;
    // The check reads from the stream, so the list must be read from the start again.
    stream.SetMarker(0, streamFrom_Start);
    return std::make_unique<TValueList>(&stream, 1, nullptr, 1);
  } catch (const LException&) {
    return nullptr;
  }
}

std::unique_ptr<TValueList> Read(const LFile& folder) {
  LFile file;
  if (!Locate(folder, file)) return nullptr;
  const std::string path = *file.GetPathPtr();
  std::error_code error;
  // With the error code passed in, a missing file gives false here instead of an exception.
  if (!std::filesystem::is_regular_file(path, error)) return nullptr;
  const std::uintmax_t length = std::filesystem::file_size(path, error);
  // The size is limited before the buffer is allocated; exactly 8 MB still passes.
  if (error || length == 0 || length > kLargestOrderFile) return nullptr;
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes(static_cast<std::size_t>(length));
  if (!in.read(bytes.data(), std::streamsize(bytes.size()))) return nullptr;
  return ReadBytes(bytes.data(), long(bytes.size()));
}

// Place and title are looked up separately: an entry with place 3 and an empty title sets place to
// 3, leaves title alone and returns false.
bool LookUp(const TValueList* list, const LStr255& fileName, SInt32& place, LStr255& title) {
  place = kUnorderedPlace;
  if (list == nullptr) return false;
  SInt32 stored = 0;
  if (list->GetInt32(Key(fileName, kPlaceSuffixItem), stored)) place = stored;
  LStr255 storedTitle;
  if (!list->Get(Key(fileName, kTitleSuffixItem), storedTitle) || storedTitle.Length() == 0) return false;
  title = storedTitle;
  return true;
}

void Store(TValueList& list, const LStr255& fileName, SInt32 place, const LStr255& title) {
  list.SetInt32(Key(fileName, kPlaceSuffixItem), place, false);
  list.Set(Key(fileName, kTitleSuffixItem), title, false);
}

bool Write(const LFile& folder, TValueList& list) {
  LFile file;
  if (!Locate(folder, file)) return false;
  // The whole text is made in memory before the save begins.
  const std::string text = ValueListText::MakeText(list, kHeaderStrings, kHeaderItem);
  return UFileUtilities::SafeSaveData(file, text.data(), long(text.size())) == noErr;
}

}  // namespace UGoOrderFile
