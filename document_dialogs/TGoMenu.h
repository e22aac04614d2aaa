#pragma once
// The Go menu: the stored views (documents and option files) of the data folder's stored-
// views folder, with its sub-folders as submenus. Each folder's optional description file
// orders the items and may retitle them; a file's own name only gives its title, without
// a leading "number_" and a trailing "(...)". Choosing an item shows that view in the front
// window, or applies those options, undoably.

#include <memory>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

class LMenu;
class TCorvantisDoc;

// The commands the Go menu's stored views take, and the rebuild command.
constexpr SInt32 kFirstGoCommand = 11100;
constexpr SInt32 kLastGoCommand = 11498;
constexpr SInt32 cmd_RebuildGoMenu = 7916;

class TGoMenu {
 public:
  // One stored view ever put into the menu: its command, file, file type and title.
  struct TTranslationItem {
    SInt32 fCommand = 0;
    LFile fFile;
    OSType fFileType = 0;
    LStr255 fTitle;
  };

  TGoMenu();
  virtual ~TGoMenu();

  // Lists the stored-views folder in the menu bar's Go menu again; nothing without the
  // menu or the folder.
  void BuildGoMenu();
  // The items after the permanent ones (counted at the first call) go, and the submenu and
  // command counters start again.
  void RemoveDynamicGoMenuItems(LMenu* menu);
  // Appends the folder's stored views and sub-folders to the menu, in the description
  // file's order.
  void DoBuildGoMenu(LMenu* menu, const LFile& folder);
  // name loses a leading "number_" (the number into outOrder; 2147483647 without "_") and
  // everything from the first "(" (the text after it into outExtra).
  static void DeconstructName(LStr255& ioName, LStr255& outExtra, long& outOrder);
  // Shows the stored view of the command in the document's window, or applies its options,
  // undoably; false when no stored view has that command.
  bool HandleMenuItem(long command, TCorvantisDoc* document);

  const std::vector<std::unique_ptr<TTranslationItem>>& GetRecords() const { return fRecords; }

  static SInt16 sLastGoMenuID;
  static SInt32 sLastGoCommand;
  static SInt16 sLastPermanentMenuItemIndex;  // -1 until the first removal

 private:
  std::vector<std::unique_ptr<TTranslationItem>> fRecords;
};

// Made by the application's initialisation.
extern TGoMenu* gGoMenu;
