#pragma once
// TFieldPopupHelper: the field-of-view menu of a sky view: the current field, the fields of
// the observer's indicators (telescopes, finders, binoculars, user indicators), the user's
// list of fields of view and the zoom-out limit switch. Choosing an entry sets the view's
// field as one undoable change. The print settings use the same menu, without the limit
// switch, to preselect and read back each pane's entry (installed as their field menu).
//
// The user's list (sFieldList) is kept here for the whole run, read from and written to the
// preferences value list. Fields of view in radians.

#include <memory>
#include <vector>

#include "document_dialogs/TPrintFieldMenu.h"
#include "foundation/strings/LString.h"
#include "ui/popup/TPopupHelper.h"

class TScene;
class TUnit;
class TValueList;

class TFieldPopupHelper : public TPopupHelper, public TPrintFieldMenu {
 public:
  // Commands of the menu.
  static constexpr SInt32 kHeading = 1001;
  static constexpr SInt32 kCurrentField = 1002;
  static constexpr SInt32 kUserListHeading = 1004;
  static constexpr SInt32 kLimitSwitch = 1005;
  // Opens the dialog of the user's fields of view (the display's menu only).
  static constexpr SInt32 kUnitDialog = 1006;
  static constexpr SInt32 kFirstIndicator = 1500;
  static constexpr SInt32 kLastIndicator = 1598;
  static constexpr SInt32 kFirstListEntry = 2000;  // + 1-based position
  static constexpr SInt32 kLastListEntry = 2499;

  TFieldPopupHelper(SInt16 menuID, UInt8 flag, TScene* scene);
  ~TFieldPopupHelper() override;

  void SetAddLimitFOV(bool add) { fAddLimitFOV = add; }
  void BuildPopup(LMenu* menu) override;
  bool DoPopup(SInt32 command) override;

  // The field (width, height) a command stands for; false when it stands for none.
  bool GetMenuCommandFOV(SInt32 command, double& width, double& height);
  bool GetSelectionFOV(SInt16 item, double& width, double& height) override;
  // The last menu item whose width, in degrees with one decimal, equals the field's; -1.
  SInt16 GetMenuItemForFOV(double fieldOfView) override;
  // The first item whose whole text equals the text; -1.
  SInt16 GetMenuItemForEquipment(const LStr255& text) override;
  LMenu* GetMenu() override { return TPopupHelper::GetMenu(); }

  // Installs the print panes' field menu: this menu of the document's scene (menu 131),
  // built without the limit switch.
  static void InstallAsPrintFieldMenu();

  static void ReadFOVs(TValueList* list);
  static void WriteFOVs(TValueList* list);
  static void AddFieldOfView(double radians);

  // Sorted by value, smallest first, once read.
  static std::vector<std::unique_ptr<TUnit>> sFieldList;
  static bool sShowIndicators;
  // Whether the edition offers the zoom-out limit switch (and the 180 and 120 degree
  // defaults), for the reading of the list.
  static bool EditionHasMaxZoomOut();

 private:
  TScene* fScene;  // not owned
  bool fAddLimitFOV = true;
};
