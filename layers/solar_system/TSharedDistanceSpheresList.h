#pragma once
// A body's own list of distance spheres and groups, shared by every sky window, kept in a
// text file named after the body (its English name, ".txt") in the "Distance Spheres" folder
// of the preferences folder. The first time that folder is missing in a run it is made and
// filled with a copy of the default sphere files of the data folder ("Factory/Distance
// Spheres").
//
// The file is a value list: groups 1, 2, ... (entries "DistanceSpheres1_SphereGroup_k") and
// spheres 1, 2, ... with their labels, all of body number 1; a sphere names its group. The
// reading stops at the first missing number. The list is written back, editable entries only,
// when the body goes at the end of the run, through a temporary file exchanged with the old
// one, so that a failed write leaves the old file whole.

#include <map>
#include <memory>
#include <string>

#include "bodies/TPlanetServices.h"

class LFile;
class TDistanceSphere;
class TDistanceSphereBase;
class TDistanceSphereGroup;
class TValueList;

class TSharedDistanceSpheresList final : public TDistanceSpheresList {
 public:
  using Items = std::map<std::string, TDistanceSphereBase*>;

  TSharedDistanceSpheresList() = default;
  ~TSharedDistanceSpheresList() override;

  // Reads the body's file, when the edition has distance spheres.
  void Init(TStaticPlanet* body) override;
  // Writes the list back to the body's file, when the edition has distance spheres.
  void Shutdown() override;
  // Takes ownership of a sphere or a group (another item is deleted); an entry whose name is
  // taken is deleted too, so that what the caller handed over is never lost track of.
  void AddItem(TDistanceSphereItem* item) override;
  void DeleteItem(TDistanceSphereItem* item) override;

  // Adds an entry; false (the caller keeps it) when its name is taken.
  bool AddItem(TDistanceSphereGroup* group);
  bool AddItem(TDistanceSphere* sphere);
  // Gives a listed entry (top level or a group's sphere) a new name, which its place in the
  // list follows; false, with nothing changed, when the entry is not listed or another entry
  // beside it has that name.
  bool RenameEntry(TDistanceSphereBase* entry, const std::string& name);
  // Whether the entry is one of the list's (top level or a group's sphere).
  bool Holds(const TDistanceSphereBase* entry) const;
  // The top-level entry of the object's name, else the first group's child of that name.
  TDistanceSphereBase* GetItem(const TDistanceSphereBase& object) const;
  // Deletes the top-level entry of that name, else the first group's child of that name;
  // the sky windows that show it (or, for a group, its spheres) drop it first.
  void DeleteEntry(const TDistanceSphereBase& object);
  void ReadFromValueList(const TValueList* list);
  void WriteToValueList(TValueList* list, bool editableOnly) const;
  const Items* GetItems() const { return fItems.get(); }

  // Whether the body's file exists; `file`, when given and the folder exists, gets its path.
  static bool GetDistanceSpheresFile(TStaticPlanet* body, LFile* file);
  // Forgets that the preferences folder was tried this run (tests).
  static void ForgetFolderAttempt();

  // While one lives, GetDistanceSpheresFile finds the sphere folder once and reads its names
  // once, at its first question, and answers each body from those names instead of asking
  // the disk two or three times a body: for reading the whole solar system (some two
  // thousand bodies, a handful of files) while nothing writes the folder. A name the listing
  // holds is still checked on the disk, so that the answer is the one a lone question gets.
  class FolderListing {
   public:
    FolderListing();
    ~FolderListing();
    FolderListing(const FolderListing&) = delete;
    FolderListing& operator=(const FolderListing&) = delete;
  };

 private:
  // Takes the entry (and a group's spheres) out of every situation's list of the body.
  void DropFromSituations(TDistanceSphereBase* entry) const;
  void DeleteShared(TDistanceSphereBase* entry) const;

  std::unique_ptr<Items> fItems;
  TStaticPlanet* fBody = nullptr;  // not owned
  std::string fFile;               // the file read, for the log
};
