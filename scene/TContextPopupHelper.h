#pragma once
// TContextPopupHelper: the contextual menu of an object of the sky (or of the bare sky
// point when there is none), opened by a right click, a Control-click or a press held
// still on the sky view, and from the object rows of panels and browsers.
//
// The menu has three sections. The sky section (left out when the menu opens outside the
// sky, or when suppressed): select or deselect the object, or, for an object that cannot
// be selected, its constellation; and a submenu of every object near the click grouped by
// kind, at most ten of each kind, the brightest first. Then the object's own items (and
// those of plug-ins), sorted by order number and text, a separator between order groups
// (the thousands). Then what plug-ins append.
//
// Commands of the sky section: 1000 select or deselect the object, 1004 its constellation
// (carried out by the object), 12401 to 12699 the entries of the near-objects submenu
// (12400 plus the entry's position in the sorted list). Other commands go to the object.
//
// The helper owns neither the scene, the object nor the list; the list gets (and owns) the
// comparator that sorts it by kind and magnitude.
//
// The selections' submenu builders see it only as their menu's host (TContextMenuHost).

#include "foundation/geometry/QDPoint.h"
#include "selection/TContextMenuHost.h"
#include "ui/popup/TPopupHelper.h"

class LStr255;
class TScene;
class TSelection;
class TSelectionList;

class TContextPopupHelper : public TPopupHelper, public TContextMenuHost {
 public:
  // Texts of the sky section (string list 10044).
  static constexpr SInt16 kTextList = 10044;
  static constexpr SInt16 kSelectItem = 1;
  static constexpr SInt16 kSelectConstellationItem = 3;
  static constexpr SInt16 kNearObjectsItem = 10;
  static constexpr SInt16 kDeselectItem = 11;
  static constexpr SInt16 kDeselectConstellationItem = 28;
  static constexpr SInt16 kSelectedEntryItem = 29;
  static constexpr SInt16 kEntryItem = 30;

  static constexpr SInt32 kSelectCommand = 1000;
  static constexpr SInt32 kConstellationCommand = 1004;
  static constexpr SInt32 kFirstNearObjectCommand = 12400;  // plus the position, from 1
  static constexpr SInt32 kNearObjectCommandRange = 299;
  static constexpr SInt16 kNearObjectsMenuID = 253;
  static constexpr int kEntriesOfAKind = 10;

  // outsideSky: opened from a panel or browser row (no sky section). The list, when given,
  // is sorted at once by kind and magnitude.
  TContextPopupHelper(SInt16 menuID, UInt8 flag, QDPoint point, TScene* scene, UInt8 outsideSky, TSelection* object,
                      TSelectionList* closeObjects);

  bool DoPopup(SInt32 command) override;
  void BuildPopup(LMenu* menu) override;

  // Leaves the sky section and the object's items out.
  void SetSuppress(bool suppress) { fSuppress = suppress; }
  TScene* GetScene() const override { return fScene; }
  TSelection* GetObject() const { return fObject; }
  QDPoint GetClickPoint() const { return fClickPoint; }
  // Submenus that item builders make are listed here so that their items are found.
  void AddSubmenu(LMenu* submenu) override { fSubmenus.push_back(submenu); }
  void AdoptSubmenu(LMenu* parent, LMenu* submenu, const LStr255& title) override;
  LMenu* MakeSubmenu(SInt16 menuID, const LStr255& title) override;
  void AppendItem(LMenu* menu, const LStr255& text, SInt32 command, bool enabled) override;
  void AppendSeparator(LMenu* menu) override;

 private:
  void BuildSkySection(LMenu* menu);
  void BuildNearObjectsMenu(LMenu* menu);
  void BuildItemSection(LMenu* menu);
  // The constellation holding the object's centre (a new selection the caller deletes);
  // null when there is none.
  TSelection* FindConstellationOfObject() const;

 public:
  // The constellation holding the J2000 direction, as the scene shows it (a new selection the
  // caller deletes); null outside the view or every constellation, or without the layer.
  static TSelection* ConstellationAt(TScene* scene, const TCartesian& j2000);

 private:

  TScene* fScene;                  // not owned
  TSelection* fObject;             // not owned; may be null
  bool fSuppress = false;
  TSelectionList* fCloseObjects;   // not owned; may be null
  QDPoint fClickPoint;
  bool fOutsideSky;
};
