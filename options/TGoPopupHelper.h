#pragma once
// TGoPopupHelper: the pop-up menu of a group of the options tree that lists the group's
// stored views: the document and option files in the folder "<sort order>_<group name>" of
// the stored-views folder (string list 5001 item 5) of the custom location. Their names are
// "<order>_<name>", listed by order; a name "-" is a separator. Choosing an option file puts
// its settings into the sky window as one undoable change; choosing a document opens it
// into the window.

#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "ui/popup/TPopupHelper.h"

class TCorvantisDoc;
class TGroupItem;

class TGoPopupHelper : public TPopupHelper {
 public:
  static constexpr SInt32 kFirstEntryCommand = 10000;
  static constexpr SInt32 kTitleCommand = 878;
  static constexpr SInt16 kUndoOptionChangesItem = 49;

  struct Entry {
    SInt32 command;
    LFile file;
    OSType type;
    LStr255 name;
  };

  TGoPopupHelper(SInt16 menuNumber, UInt8 flag, const LStr255& groupName, TCorvantisDoc* document, TGroupItem* groupRow);
  ~TGoPopupHelper() override;

  void BuildPopup(LMenu* menu) override;
  // True when at least one entry was applied.
  bool DoPopup(SInt32 command) override;

  // The group's folder (false when there is none).
  bool FindGroupFolder(LFile& outFolder) const;
  const std::vector<Entry>& GetEntries() const { return fEntries; }

  // An order number, an underscore and the name; names without an order number get 0.
  static void DeconstructName(const LStr255& fileName, SInt32& outOrder, LStr255& outName);
  // Puts the option file's settings into the situation of the document as one undoable
  // change. An option file that cannot be read changes nothing and leaves no undo step.
  static bool ApplyOptionFile(TCorvantisDoc* document, const LFile& file);
  // The application's preference switch: after a stored option file, the stored appearance
  // defaults are loaded on top (not on dome editions). On unless the application says.
  static void SetLoadAppearanceDefaults(bool on);

 private:
  std::vector<Entry> fEntries;
  LStr255 fGroupName;
  TCorvantisDoc* fDocument;  // not owned
  TGroupItem* fGroupItem;    // not owned
};
