/*
 * Keeps a body's spheres and groups in a map by name and moves them between that map and the
 * body's text file. Init finds and reads the file, and Shutdown writes the editable entries back
 * through a temporary file. The list owns its entries while situations show the same objects, so a
 * deletion first takes the entry out of the situations. Spheres with a known group live inside
 * that group rather than in the map, which is why searches look at the top level and then into the
 * groups. A nested count shares one folder listing among FolderListing objects.
 */
#include "layers/solar_system/TSharedDistanceSpheresList.h"

#include <cstdio>
#include <optional>
#include <unordered_set>
#include <vector>

#include "bodies/TStaticPlanet.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "bodies/TDynamicPlanet.h"
#include "layers/solar_system/TDistanceSpheresDelegate.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/files/UFileUtilities.h"
#include "platform/LException.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/solar_system/DistanceSphereFields.h"
#include "layers/solar_system/TDistanceSphere.h"
#include "layers/solar_system/TDistanceSphereGroup.h"

namespace {

// String list 5001: the sphere folder's name (34), and the data folder's subfolder that
// holds the default sphere folder (7).
constexpr SInt16 kSphereFolderStrings = 5001;
constexpr SInt16 kSphereFolderItem = 34;
constexpr SInt16 kFactoryFolderItem = 7;

bool sTriedToCreatePrefFolder = false;

// The sphere folder and its names, while a FolderListing lives: empty until the first
// question, then the folder (when there is one) and the names of everything in it.
struct SphereFolderNames {
  bool read = false;
  bool hasFolder = false;
  std::string folderPath;
  std::unordered_set<std::string> names;
};
int sListingDepth = 0;
std::optional<SphereFolderNames> sListing;

bool EditionHasSpheres() {
  TProduct* product = TProduct::GetProduct(false);
  return product == nullptr || product->HasDistanceSpheresUI();
}

std::string PathOf(const LFile& file) {
  const std::string* path = file.GetPathPtr();
  return path != nullptr ? *path : std::string();
}

}  // namespace

void TSharedDistanceSpheresList::DropFromSituations(TDistanceSphereBase* entry) const {
  const std::vector<TSituation*>* situations = TSituation::GetSituationList();
  if (entry == nullptr || fBody == nullptr || situations == nullptr) return;
  // A group's spheres may be shown as items of their own, so they are gathered along with the
  // group itself.
  std::vector<TDistanceSphereBase*> gone{entry};
  if (auto* group = dynamic_cast<TDistanceSphereGroup*>(entry); group != nullptr && group->GetChildren() != nullptr)
    for (auto const& [name, child] : *group->GetChildren()) gone.push_back(child);
  for (TSituation* situation : *situations) {
    TDistanceSpheresDelegate* shown =
        situation != nullptr ? TDistanceSpheresDelegate::Of(situation->FindPlanet(fBody->GetPlanetID())) : nullptr;
    if (shown == nullptr) continue;
    for (TDistanceSphereBase* item : gone)
      if (shown->Contains(item)) shown->RemoveItem(item, 0);
  }
}

// The situations are cleared before the delete, while the entry can still be examined for its
// spheres; afterwards they would be left with a pointer to a freed object.
void TSharedDistanceSpheresList::DeleteShared(TDistanceSphereBase* entry) const {
  DropFromSituations(entry);
  delete entry;
}

TSharedDistanceSpheresList::~TSharedDistanceSpheresList() {
  if (!fItems) return;
  // A list without a body, such as the one Shutdown reads back, shows in no situation, so its
  // entries are just deleted.
  for (auto const& [name, item] : *fItems) DeleteShared(item);
}

void TSharedDistanceSpheresList::ForgetFolderAttempt() { sTriedToCreatePrefFolder = false; }

// Listings may nest: the first makes the shared store and the last one to go clears it, so an
// inner listing reuses the names already read.
TSharedDistanceSpheresList::FolderListing::FolderListing() {
  if (sListingDepth++ == 0) sListing.emplace();
}

TSharedDistanceSpheresList::FolderListing::~FolderListing() {
  if (--sListingDepth == 0) sListing.reset();
}

namespace {

// The preferences' sphere folder, made (and filled with the default spheres) the first time
// it is missing in a run; false when there is none.
bool FindSphereFolder(LFile& folder) {
  if (!UOptions::GetNamedFolder(TFolderModel::kPreferencesLocation, kSphereFolderStrings, kSphereFolderItem, false,
                                folder)) {
    if (sTriedToCreatePrefFolder) return false;
    // Set before the attempt, so that a folder that cannot be made is tried once a run and not
    // again for the next body.
    sTriedToCreatePrefFolder = true;
    const bool made =
        UOptions::GetNamedFolder(TFolderModel::kPreferencesLocation, kSphereFolderStrings, kSphereFolderItem, true, folder);
    if (made) {
      // The first time, the user's folder starts as a copy of the default spheres.
      LFile factory;
      if (UOptions::GetNamedFolder(TFolderModel::kDataLocation, kSphereFolderStrings, kFactoryFolderItem, false, factory)) {
        LFile defaults(factory);
        if (defaults.AppendRelativeFolderPath(distancesphere::Text(LStr255(kSphereFolderStrings, kSphereFolderItem))) &&
            defaults.FileOrFolderExists())
          UFileUtilities::CopyEntireFolderTree(defaults, folder);
      }
    }
    if (!made) return false;
  }
  return true;
}

}  // namespace

// The result speaks for the file on disk, while file gets the path as soon as the name can be
// used. Shutdown relies on that to save a body that had no file before.
bool TSharedDistanceSpheresList::GetDistanceSpheresFile(TStaticPlanet* body, LFile* file) {
  if (body == nullptr) return false;
  LFile folder;
  if (sListing && sListing->read) {
    if (!sListing->hasFolder) return false;
    folder.SetPath(sListing->folderPath, LFile::kJustSetPath);
  } else {
    const bool found = FindSphereFolder(folder);
    if (sListing) {
      // Noted even when no folder was found, so that the next body gets its answer without another
      // search.
      sListing->read = true;
      sListing->hasFolder = found && !PathOf(folder).empty();
      sListing->folderPath = PathOf(folder);
      std::vector<LFile> children;
      if (sListing->hasFolder) folder.GetChildren(children);
      for (const LFile& child : children) {
        std::string name;
        if (child.GetFileName(name)) sListing->names.insert(name);
      }
    }
    if (!found) return false;
  }
  LFile path(folder);
  const LStr255 english = body->GetEnglishName();
  // English names are plain ASCII; a name that could climb out of the folder gets no file.
  const std::string name = distancesphere::Text(english);
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") return false;
  if (!path.AppendFilename(name + ".txt")) return false;
  if (file != nullptr) *file = path;
  if (sListing && sListing->hasFolder && !sListing->names.contains(name + ".txt")) return false;
  return path.FileOrFolderExists();
}

void TSharedDistanceSpheresList::Init(TStaticPlanet* body) {
  if (!EditionHasSpheres() || body == nullptr) return;
  // Set before the file is looked for, so that a body without a file can still be saved by
  // Shutdown.
  fBody = body;
  LFile file;
  if (!GetDistanceSpheresFile(body, &file)) return;
  fFile = PathOf(file);
  try {
    std::unique_ptr<TValueList> list(TValueList::File2ValueList(file, 1));
    if (list) ReadFromValueList(list.get());
  } catch (const LException&) {
    std::fprintf(stderr, "distance spheres: %s is not a value list; its spheres are not read\n",
                 PathOf(file).c_str());
  }
}

// Groups come before spheres because AddItem looks for a sphere's group among the entries present;
// a sphere read first would settle at the top level, outside its group.
void TSharedDistanceSpheresList::ReadFromValueList(const TValueList* list) {
  if (list == nullptr) return;
  for (long k = 1;; ++k) {
    auto group = std::make_unique<TDistanceSphereGroup>();
    if (!group->ReadFromValueList(list, 1, k)) break;
    // A refused entry stays with the unique_ptr, which deletes it, and reading goes on with the
    // next number.
    if (AddItem(group.get())) group.release();
  }
  for (long j = 1;; ++j) {
    auto sphere = std::make_unique<TDistanceSphere>();
    sphere->Initialize();
    if (!sphere->ReadFromValueList(list, 1, j)) {
      LStr255 text;
      // An entry that is present under number j but could not be read is malformed and is logged;
      // with no entry the list has simply ended.
      if (list->Get(TDistanceSphereBase::EntryName(kSphereField, 1, j), text))
        std::fprintf(stderr, "distance spheres: %s ends at its malformed sphere %ld\n",
                     fFile.empty() ? "the list" : fFile.c_str(), j);
      break;
    }
    if (AddItem(sphere.get())) sphere.release();
  }
}

void TSharedDistanceSpheresList::WriteToValueList(TValueList* list, bool editableOnly) const {
  if (list == nullptr || !fItems || fItems->empty()) return;
  // s and g are the next free sphere and group numbers. A group that starts at s = 1 and returns 3
  // leaves s at 4 and g at 2, so the next sphere is written as number 4.
  long g = 1, s = 1;
  for (auto const& [name, item] : *fItems) {
    if (editableOnly && !item->GetEditable()) continue;
    if (dynamic_cast<const TDistanceSphereGroup*>(item) != nullptr) {
      s += item->WriteToValueList(list, 1, s, g, 1);
      ++g;
    } else {
      s += item->WriteToValueList(list, 1, s, g, 1);
    }
  }
}

bool TSharedDistanceSpheresList::AddItem(TDistanceSphereGroup* group) {
  if (group == nullptr) return false;
  if (!fItems) fItems = std::make_unique<Items>();
  return fItems->emplace(group->GetName(), group).second;
}

bool TSharedDistanceSpheresList::AddItem(TDistanceSphere* sphere) {
  if (sphere == nullptr) return false;
  if (!fItems) fItems = std::make_unique<Items>();
  std::string groupName;
  sphere->GetGroupName(groupName);
  // The probe carries nothing but the name for the lookup. A sphere whose group name is empty,
  // unknown or borne by a lone sphere gets no group here and goes to the top level.
  TDistanceSphereGroup probe;
  probe.SetName(groupName);
  if (auto* group = dynamic_cast<TDistanceSphereGroup*>(GetItem(probe))) return group->AddChild(sphere);
  return fItems->emplace(sphere->GetName(), sphere).second;
}

void TSharedDistanceSpheresList::AddItem(TDistanceSphereItem* item) {
  bool kept = false;
  if (auto* group = dynamic_cast<TDistanceSphereGroup*>(item))
    kept = AddItem(group);
  else if (auto* sphere = dynamic_cast<TDistanceSphere*>(item))
    kept = AddItem(sphere);
  if (!kept) delete item;
}

// Compares addresses, not names, since spheres in different groups may share a name.
bool TSharedDistanceSpheresList::Holds(const TDistanceSphereBase* entry) const {
  if (entry == nullptr || !fItems) return false;
  for (auto const& [name, item] : *fItems) {
    if (item == entry) return true;
    if (auto* group = dynamic_cast<const TDistanceSphereGroup*>(item); group != nullptr && group->GetChildren())
      for (auto const& [childName, child] : *group->GetChildren())
        if (child == entry) return true;
  }
  return false;
}

bool TSharedDistanceSpheresList::RenameEntry(TDistanceSphereBase* entry, const std::string& name) {
  if (entry == nullptr || !fItems) return false;
  const std::string kept = name.substr(0, kLongestSphereName);
  for (auto it = fItems->begin(); it != fItems->end(); ++it) {
    if (it->second == entry) {
      if (it->first == kept) return true;
      if (fItems->count(kept) != 0) return false;
      // The map's key cannot be changed in place, so the entry is taken out and put back under its
      // new name. The return right after matters, as the erase has ended the iterator.
      fItems->erase(it);
      entry->SetName(kept);
      fItems->emplace(entry->GetName(), entry);
      return true;
    }
    if (auto* group = dynamic_cast<TDistanceSphereGroup*>(it->second); group != nullptr && group->GetChildren())
      for (auto const& [childName, child] : *group->GetChildren())
        if (child == entry) return group->RenameChild(childName, kept);
  }
  return false;
}

// A top-level entry hides a group's sphere of the same name; among groups, the map's name order
// decides.
TDistanceSphereBase* TSharedDistanceSpheresList::GetItem(const TDistanceSphereBase& object) const {
  if (object.GetName().empty() || !fItems) return nullptr;
  auto found = fItems->find(object.GetName());
  if (found != fItems->end()) return found->second;
  for (auto const& [name, item] : *fItems)
    if (auto* group = dynamic_cast<const TDistanceSphereGroup*>(item))
      if (TDistanceSphere* child = group->GetChild(object)) return child;
  return nullptr;
}

void TSharedDistanceSpheresList::DeleteEntry(const TDistanceSphereBase& object) {
  if (!fItems) return;
  auto found = fItems->find(object.GetName());
  if (found != fItems->end()) {
    TDistanceSphereBase* entry = found->second;
    // Out of the map before it is freed, so the map holds no pointer to a freed entry.
    fItems->erase(found);
    DeleteShared(entry);
    return;
  }
  for (auto const& [name, item] : *fItems)
    if (auto* group = dynamic_cast<TDistanceSphereGroup*>(item))
      if (TDistanceSphere* child = group->GetChild(object)) {
        DropFromSituations(child);
        group->DeleteChild(object.GetName());
        return;
      }
}

// The match goes by name through DeleteEntry, so an item that is not itself listed still removes
// the entry bearing its name.
void TSharedDistanceSpheresList::DeleteItem(TDistanceSphereItem* item) {
  if (auto* entry = dynamic_cast<TDistanceSphereBase*>(item)) {
    // The object may be the entry itself: keep its name before it goes.
    TDistanceSphereGroup probe;
    probe.SetName(entry->GetName());
    if (dynamic_cast<TDistanceSphere*>(entry) != nullptr) {
      TDistanceSphere sphere;
      sphere.SetName(entry->GetName());
      DeleteEntry(sphere);
    } else {
      DeleteEntry(probe);
    }
  }
}

void TSharedDistanceSpheresList::Shutdown() {
  if (!EditionHasSpheres() || fBody == nullptr) return;
  LFile file;
  // The result is ignored: a file that does not exist yet is fine, and an empty path below is the
  // sign to stop.
  GetDistanceSpheresFile(fBody, &file);
  if (file.GetPathPtr() == nullptr || file.GetPathPtr()->empty()) return;  // no folder: nothing is written
  LFile temporary;
  if (!file.CreateTempFile(temporary) || !temporary.FileOrFolderExists()) {
    std::fprintf(stderr, "distance spheres: no temporary file beside %s; the spheres are not saved\n",
                 PathOf(file).c_str());
    return;
  }
  TValueList list(1, 2);
  WriteToValueList(&list, true);
  const long expected = list.GetNumberOfEntries();
  // The old file is replaced only by a new one that was written (a full disk throws here,
  // and this runs as the body goes) and reads back whole.
  bool written = false;
  try {
    list.WriteToFile(temporary);
    std::unique_ptr<TValueList> check(TValueList::File2ValueList(temporary, 1));
    TSharedDistanceSpheresList reread;
    if (check) reread.ReadFromValueList(check.get());
    TValueList again(1, 2);
    reread.WriteToValueList(&again, true);
    // Equal counts stand for a complete copy. A sphere that came out malformed would end the
    // re-reading early, leave fewer entries and so keep the old file.
    written = check != nullptr && again.GetNumberOfEntries() == expected;
  } catch (const LException&) {
    written = false;
  }
  if (!written || UFileUtilities::ExchangeFiles(temporary, file) != 0) {
    std::fprintf(stderr, "distance spheres: %s could not be written; the old file is kept\n", PathOf(file).c_str());
    temporary.DeleteFile();
    return;
  }
  // After the exchange the temporary path holds the former contents, which are no longer wanted.
  temporary.DeleteFile();
}
