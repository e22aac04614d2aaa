/*
 * Reads the equipment lists and catalogues from files and writes the lists back. One file name per
 * kind is built from string resources and looked for in the user's preferences, the factory folder
 * or the data folder. ReadEquipmentLists remembers in sRefusedKinds the kinds it could not read,
 * and WriteEquipmentLists consults that set so that an unread file is kept or set aside before
 * anything replaces it. The read must therefore come before the write.
 */
#include "app/StartUpEquipment.h"

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "document/UOptions.h"
#include "equipment/TEquipmentCatalogue.h"
#include "equipment/TEquipmentLists.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/UnreadableFile.h"

namespace startup_equipment {

namespace {

constexpr short kEquipmentFolderItem = 3;  // of the kind labels
constexpr short kFileEndings = 10063, kTextEndingItem = 5;
constexpr short kDataFolderNames = 5001, kFactoryFolderItem = 7;

// The kinds whose user file was refused at start-up.
std::set<long> sRefusedKinds;

std::string FileName(long kind) {
  LStr255 name(kEquipmentFileNames, short(kind));
  name.Append(LStr255(kFileEndings, kTextEndingItem));
  return std::string(reinterpret_cast<const char*>(name.ConstTextPtr()), name.Length());
}

std::string FolderName() {
  const LStr255 name(kEquipmentKindLabels, kEquipmentFolderItem);
  return std::string(reinterpret_cast<const char*>(name.ConstTextPtr()), name.Length());
}

bool IsFile(const LFile& file) { return file.FileOrFolderExists() && !file.RepresentsFolder(); }

std::string PathOf(const LFile& file) {
  std::string path;
  file.GetFileSystemPath(path);
  return path;
}

}  // namespace

// True means the path could be formed, not that the file exists: the reader adds IsFile, and the
// writer passes create so that a missing folder is made.
bool UserListFile(long kind, bool create, LFile& file) {
  LFile folder;
  if (!UOptions::GetNamedFolder(TFolderModel::kPreferencesLocation, LStr255(FolderName().c_str()), create, folder))
    return false;
  file = folder;
  return file.AppendFilename(FileName(kind), false);
}

bool DefaultListFile(long kind, LFile& file) {
  LFile factory;
  if (!UOptions::GetNamedFolder(TFolderModel::kDataLocation, kDataFolderNames, kFactoryFolderItem, false, factory))
    return false;
  file = factory;
  if (!file.AppendFilename(FolderName(), false) || !file.FileOrFolderExists()) return false;
  return file.AppendFilename(FileName(kind), false) && IsFile(file);
}

void ReadEquipmentLists() {
  sRefusedKinds.clear();
  for (long kind : EquipmentLists::kReadOrder) {
    LFile file;
    // The factory file stands in only for a missing user file; a user file that exists but is
    // refused gets no fallback.
    if (!UserListFile(kind, false, file) || !IsFile(file)) {
      if (!DefaultListFile(kind, file)) continue;
    }
    std::string reason;
    if (!EquipmentLists::ReadEquipmentFile(kind, file, reason)) {
      std::fprintf(stderr, "Equipment: %s was not read: %s\n", PathOf(file).c_str(), reason.c_str());
      sRefusedKinds.insert(kind);
    }
  }
  ReadEquipmentCatalogues();
}

bool CatalogueFile(long kind, LFile& file) {
  LFile folder;
  if (!UOptions::GetNamedFolder(TFolderModel::kDataLocation, LStr255(FolderName().c_str()), false, folder)) return false;
  file = folder;
  return file.AppendFilename(FileName(kind), false) && IsFile(file);
}

void ReadEquipmentCatalogues() {
  for (long kind : EquipmentCatalogue::kReadOrder) {
    LFile file;
    if (!CatalogueFile(kind, file)) continue;
    std::vector<std::unique_ptr<TEquipment>> items;
    std::string problem;
    // One bad catalogue must not stop the others: an exception is reported and the loop goes on.
    try {
      LFileStream stream(file);
      stream.OpenDataFork(fsRdPerm);
      stream.SetMarker(0, streamFrom_Start);
      if (!EquipmentCatalogue::ReadStream(kind, stream, items, PathOf(file), problem))
        std::fprintf(stderr, "Equipment catalogue: %s\n", problem.c_str());
      stream.CloseDataFork();
    } catch (...) {
      std::fprintf(stderr, "Equipment catalogue: %s could not be read\n", PathOf(file).c_str());
    }
    // Reached after a failed read too, so items collected before the problem are still handed
    // over.
    EquipmentCatalogue::AppendToCatalogue(kind, std::move(items));
  }
}

void WriteEquipmentLists() {
  for (long kind : EquipmentLists::kWriteOrder) {
    LFile file;
    if (!UserListFile(kind, true, file)) continue;
    if (sRefusedKinds.count(kind) != 0) {
      // The unread file is the only copy of that list: keep it unless there is a new one.
      if (EquipmentLists::UserList(kind).empty()) continue;
      // With no user file there is nothing to set aside, as when the refused file was the factory
      // one. If setting aside fails, the old file stays and the new list is not written.
      if (IsFile(file) && KeepUnreadableFileAside(file).empty()) continue;
      // Cleared so that a later write does not set aside the list written below.
      sRefusedKinds.erase(kind);
    }
    if (!EquipmentLists::WriteEquipmentFile(kind, file))
      std::fprintf(stderr, "Equipment: %s could not be written\n", PathOf(file).c_str());
  }
}

}  // namespace startup_equipment
