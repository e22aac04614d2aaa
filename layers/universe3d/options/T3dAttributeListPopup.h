#pragma once
// The list editor of one highlight mode of the 3D galaxy settings: a pop-up of the
// catalogue's filaments (by name, by proper name or by family), groups or galaxy types, each
// checked while the highlight's list holds it. Choosing an item turns it on or off in the
// list (a family makes the filament list its members), and the pop-up then tells its
// listeners with its value message, which is its pane id ('AtLi', 'AtFn', 'AtFa', 'AtGr' or
// 'AtTy').

#include <vector>

#include "framework/LPopupButton.h"
#include "platform/MacTypes.h"

class T3dObjectArrayFilter;
class TStateList;
class TTullyAttribute;

class T3dAttributeListPopup : public LPopupButton {
 public:
  static constexpr OSType class_ID = 'AtPp';
  enum : PaneIDT {
    kFilamentsPane = 'AtLi',
    kFilamentsByNamePane = 'AtFn',
    kFamiliesPane = 'AtFa',
    kGroupsPane = 'AtGr',
    kTypesPane = 'AtTy',
  };
  static constexpr PaneIDT kPanes[] = {kFilamentsPane, kFilamentsByNamePane, kFamiliesPane, kGroupsPane, kTypesPane};

  // A layout's pop-up: the pane id says which list it edits.
  explicit T3dAttributeListPopup(LStream* stream);
  static void RegisterClass();

  // Edits the filter's list from now on: the items are the catalogue's sets of the kind,
  // as loaded now, checked as the list holds them.
  void Attach(T3dObjectArrayFilter* filter);
  // What a click does once the menu answers the item (1 up).
  void Choose(SInt16 item);

  void ClickSelf(const SMouseDownEvent& mouseDown) override;

 private:
  struct Entry {
    SInt32 reference;              // filament, group or family index, or type code
    const TTullyAttribute* family;  // the family of a family's own item, else null
  };
  TStateList* EditedList() const;
  void Fill();
  void ShowMarks();

  T3dObjectArrayFilter* fFilter = nullptr;
  std::vector<Entry> fEntries;  // one an item, in item order
};
