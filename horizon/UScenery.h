#pragma once
// The sceneries the program offers: every text file of the scenery folder that reads
// without error, in the order of the folder listing, and the menu of their names (the
// default scenery is in the list but not in the menu). One instance, gScenery, lives from
// the application's initialisation to the end of the program.

#include <memory>
#include <vector>

#include "foundation/strings/LString.h"

class LFile;
class LMenu;
class TSceneryFile;

class UScenery {
 public:
  // Reads the scenery folder (without making it); without one there is no list.
  UScenery();
  virtual ~UScenery();
  UScenery(const UScenery&) = delete;
  UScenery& operator=(const UScenery&) = delete;

  // Appends the file (owned by the list from now on) and, unless it is the default scenery,
  // its pretty name to the menu.
  static void AddFileToCachedList(TSceneryFile* file, std::vector<std::unique_ptr<TSceneryFile>>& list,
                                  std::vector<LStr255>* menu);
  // The first file of the list (gScenery's without one) whose pretty name equals the name
  // byte for byte; null when there is none.
  static TSceneryFile* GetSceneryFile(const LStr255& name, const std::vector<std::unique_ptr<TSceneryFile>>* list);

  bool HasList() const { return fHasList; }
  const std::vector<std::unique_ptr<TSceneryFile>>& GetList() const { return fList; }
  // The menu's items: its placeholder first item stands only while no scenery is in it.
  const std::vector<LStr255>& GetMenuItems() const { return fMenu; }
  // The scenery menu (709) of those items, which the scenery pop-ups show; made on first
  // use and kept by the list.
  LMenu* GetMenu();

 private:
  std::unique_ptr<LMenu> fMacMenu;
  std::vector<LStr255> fMenu;
  LStr255 fTitle;
  std::vector<std::unique_ptr<TSceneryFile>> fList;
  bool fHasList = false;
};

extern UScenery* gScenery;
