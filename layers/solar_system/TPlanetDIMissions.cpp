// The space missions of the data folder's mission folder: single-file trajectories (".xyz")
// directly in it, and multi-file missions, one folder each inside a group folder, whose
// ".txt" files are the missions' descriptions. The mission bodies read their own files.

#include <exception>
#include <string>
#include <vector>

#include "bodies/TStaticXYZPlanet.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "layers/solar_system/TPlanetDI.h"
#include "platform/Folders.h"
#include "platform/LException.h"

namespace {

constexpr short kMissionFolderStrings = 10122;
constexpr short kMissionFolderItem = 47;

bool HasExtension(const LFile& file, const char* extension) {
  std::string found;
  return file.GetFileExtension(found) && found == extension;  // compared byte for byte
}

}  // namespace

TStaticPlanet* TPlanetDI::NewSpaceMission(const std::string& path, const LStr255& name, bool multiFile) {
  return new TStaticXYZPlanet(path.c_str(), name, multiFile);
}

TStaticPlanet* TPlanetDI::MakeMission(LFile& file, bool multiFile, TStaticPlanet* tree) {
  LStr255 name;
  if (!file.GetPrettyFileName(name)) return nullptr;
  if (tree != nullptr && tree->FindByNameAndType(name, kSpaceMissionType) != nullptr) return nullptr;
  std::string path;
  if (!file.GetFileSystemPath(path)) return nullptr;
  // A mission whose files cannot be made into a body is left out; the others are read.
  try {
    return NewSpaceMission(path, name, multiFile);
  } catch (const LException& error) {
    NoteCatalogueProblem(&file, 0, "mission left out: error " + std::to_string(long(error.GetErrorCode())));
  } catch (const std::exception& error) {
    NoteCatalogueProblem(&file, 0, std::string("mission left out: ") + error.what());
  } catch (...) {
    NoteCatalogueProblem(&file, 0, "mission left out");
  }
  return nullptr;
}

void TPlanetDI::ReadInSpaceMissions(TStaticPlanet* parent) {
  if (parent == nullptr) return;
  const LStr255 name(kMissionFolderStrings, kMissionFolderItem);
  const std::string data = GetDataFolderPath();
  if (name.Length() == 0 || data.empty()) return;
  LFile folder(data);
  folder.AppendRelativePath(std::string(reinterpret_cast<const char*>(name.ConstTextPtr()), name.Length()));
  if (!folder.FileOrFolderExists()) return;
  std::vector<TStaticPlanet*> missions;
  ReadSpaceMissionsFilesFromFolder(folder, parent, missions);
  // In listing order, after the parent's other children.
  for (TStaticPlanet* mission : missions) mission->SetParent(parent);
}

void TPlanetDI::ReadSpaceMissionsFilesFromFolder(LFile& folder, TStaticPlanet* tree,
                                                 std::vector<TStaticPlanet*>& missions) {
  if (!folder.FileOrFolderExists() || !folder.RepresentsFolder()) return;
  std::vector<LFile> entries;
  if (!folder.GetChildren(entries)) return;
  for (LFile& entry : entries) {
    if (entry.RepresentsFolder()) {
      std::vector<LFile> group;
      if (!entry.GetChildren(group)) continue;
      for (LFile& mission : group)
        if (mission.RepresentsFolder()) ReadMultiFileSpaceMission(mission, tree, missions);
    } else if (HasExtension(entry, ".xyz")) {
      if (TStaticPlanet* mission = MakeMission(entry, false, tree)) missions.push_back(mission);
    }
  }
}

void TPlanetDI::ReadMultiFileSpaceMission(LFile& folder, TStaticPlanet* tree, std::vector<TStaticPlanet*>& missions) {
  if (!folder.FileOrFolderExists() || !folder.RepresentsFolder()) return;
  std::vector<LFile> entries;
  if (!folder.GetChildren(entries)) return;
  for (LFile& entry : entries) {
    if (entry.RepresentsFolder() || !HasExtension(entry, ".txt")) continue;
    if (TStaticPlanet* mission = MakeMission(entry, true, tree)) missions.push_back(mission);
  }
}
