// The dialog of the user's fields of view, made from the shipped layout 3402 and opened from
// the field-of-view menu: its rows show the list largest first; the check box puts the
// indicator entries into the menu or takes them out at once and is what the preferences
// then store; Add and Remove leave the list as it is; OK and Cancel close and keep the
// dialog's place.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LCarbonApp.h"
#include "framework/LControl.h"
#include "framework/LMenu.h"
#include "foundation/system/TProduct.h"
#include "panels/toolbar/TFOVUnitDialog.h"
#include "panels/toolbar/TFOVUnitItem.h"
#include "panels/toolbar/TFieldPopupHelper.h"
#include "platform/EventLoop.h"
#include "platform/TextUtils.h"
#include "render/LWindow.h"
#include "tests/panels/toolbar/ToolbarFixture.h"
#include "tests/support/Text.h"
#include "time/TUnit.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/controls/URegistrarUI.h"
#include "ui/fields/TFieldServices.h"

namespace toolbartest {
namespace {

// Drives the field-of-view dialog through its own controls and compares what it does with state
// that lives outside it: the static list and indicator switch in TFieldPopupHelper and the dialog
// place in TFieldServices. The fixture brings up the event loop, the application and the product
// before a window is opened, then loads the default list. A test opens a dialog directly or
// through the menu helper, clicks its panes by ID and runs the event loop before it looks at the
// outcome. Because the list, switch and place are shared, setup and teardown put them back to
// known values.
class Edition : public scenetest::TestEdition {
 public:
  bool HasCobaltFeatures() const override { return true; }
  bool HasMaxZoomOut() const override { return fMaxZoomOut; }
  bool fMaxZoomOut = false;
};

class FOVUnitDialog : public ToolbarTest {
 protected:
  // The application is made before the base fixture's setup and released after its teardown, so it
  // outlives the scene and window that the base fixture handles.
  void SetUp() override {
    LWindow::sMakeSystemWindows = false;
    ASSERT_TRUE(InitEventLoop());
    fApp = std::make_unique<LCarbonApp>();
    ToolbarTest::SetUp();
    fEdition = new Edition;  // the product keeps it
    TProduct::SetProduct(fEdition);
    RegisterUIClasses();
    TFOVUnitDialog::RegisterClass();
    // A default position clears the place an earlier dialog may have left. Without it, the later
    // check that closing stores a place could pass on an old value.
    TFieldServices::Get().SetUnitDialogPosition(WindowPosition());
    TValueList empty(1, 2);
    TFieldPopupHelper::ReadFOVs(&empty);  // the eleven defaults, 0.25 to 90 degrees
  }
  // Pending closes run first, then leftover dialogs are deleted while the base fixture and the
  // application still exist. The position and the indicator switch are reset because they outlive
  // the fixture object.
  void TearDown() override {
    Settle();
    // Dialogs still waiting to close go now.
    for (bool found = true; found;) {
      // The scan starts afresh after each deletion, since deleting a window can change the list
      // being walked; the break leaves the inner loop before its iterator is used again. The outer
      // loop ends after a pass that finds no dialog.
      found = false;
      for (LWindow* window : LWindow::GetWindowList())
        if (auto* dialog = dynamic_cast<TFOVUnitDialog*>(window)) {
          delete dialog;
          found = true;
          break;
        }
    }
    TFieldServices::Get().SetUnitDialogPosition(WindowPosition());
    TFieldPopupHelper::sShowIndicators = true;
    ToolbarTest::TearDown();
    fApp.reset();
  }
  // Hidden dialogs are passed over, so null means that no dialog is on screen, even if a closed
  // one still waits in the window list for its deletion.
  static TFOVUnitDialog* Shown() {
    for (LWindow* window : LWindow::GetWindowList())
      if (auto* dialog = dynamic_cast<TFOVUnitDialog*>(window); dialog != nullptr && dialog->IsVisible())
        return dialog;
    return nullptr;
  }
  // Several passes are made so that work queued during one pass, such as a close, can run in the
  // next.
  static void Settle() {
    for (int i = 0; i < 3; ++i) RunEventLoopOnce(0.0);
  }
  // Gives null both for a missing pane and for a pane that is not a control, so callers check the
  // result before using it. The window itself must not be null.
  static LControl* Control(LWindow* window, PaneIDT id) { return dynamic_cast<LControl*>(window->FindPaneByID(id)); }
  // A failing descriptor call is reported without ending the test, and whatever text was filled in
  // is still returned.
  static std::string Cell(TDataBrowserItem* row, UInt32 column) {
    LStr255 text;
    SInt16 font = 0, truncation = 0, justification = 0;
    FRect rect;
    EXPECT_EQ(row->GetItemDescriptor(column, text, font, truncation, rect, justification), 0);
    return Utf8Text(text);
  }
  // Reads the cells in row order. Positions in the item array start at 1, so the last row is at
  // GetCount().
  static std::vector<std::string> Column(TFOVUnitDialog* dialog, UInt32 column) {
    std::vector<std::string> cells;
    DataBrowserItemArray& rows = dialog->GetDataBrowser()->GetItems();
    for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.GetCount()); ++i) {
      TDataBrowserItem* row = nullptr;
      rows.FetchItemAt(i, row);
      cells.push_back(Cell(row, column));
    }
    return cells;
  }
  // The names are copied into strings, so a list taken before an action can be compared with one
  // taken after it.
  static std::vector<std::string> ListNames() {
    std::vector<std::string> names;
    for (const auto& entry : TFieldPopupHelper::sFieldList) names.push_back(Utf8Text(entry->fUnitName));
    return names;
  }

  std::unique_ptr<LCarbonApp> fApp;
  // Not owned here. The raw pointer lets a test change fMaxZoomOut after the product has been
  // given the edition.
  Edition* fEdition = nullptr;
};

TEST_F(FOVUnitDialog, TheDisplaysMenuEndsWithTheDialogsItemAndThePrintSettingsMenuHasNone) {
  for (const bool limitSwitch : {false, true}) {
    fEdition->fMaxZoomOut = limitSwitch;
    TFieldPopupHelper helper(131, 1, fScene);
    LMenu* menu = helper.GetMenu();
    helper.BuildPopup(menu);
    const SInt16 last = menu->CountItems();
    // The dialog's item is looked up by the item count, so the check holds whether or not the
    // limit switch lengthens the menu.
    EXPECT_EQ(menu->CommandFromIndex(last), TFieldPopupHelper::kUnitDialog) << limitSwitch;
    EXPECT_EQ(MacRomanToUTF8(menu->GetItemText(last)), "Fields of View…");
    EXPECT_TRUE(menu->IsItemEnabled(last));
    EXPECT_EQ(menu->CommandFromIndex(last - 1), limitSwitch ? TFieldPopupHelper::kLimitSwitch : 0);
    double width = 0.0, height = 0.0;
    EXPECT_FALSE(helper.GetMenuCommandFOV(TFieldPopupHelper::kUnitDialog, width, height)) << "it names no field";

    TFieldPopupHelper print(131, 1, fScene);
    // Must come before BuildPopup, which decides what goes into the menu.
    print.SetAddLimitFOV(false);
    print.BuildPopup(print.GetMenu());
    for (SInt16 item = 1; item <= print.GetMenu()->CountItems(); ++item)
      EXPECT_NE(print.GetMenu()->CommandFromIndex(item), TFieldPopupHelper::kUnitDialog);
  }
}

TEST_F(FOVUnitDialog, ChoosingTheItemOpensTheDialogWhereTheUnitDialogsLastClosed) {
  WindowPosition place;
  // The order is top, left, bottom, right: the content should start at top 110 and left 130. The
  // size is not checked.
  place.fRect = QDRect(110, 130, 436, 514);
  TFieldServices::Get().SetUnitDialogPosition(place);
  const auto before = ListNames();
  TFieldPopupHelper helper(131, 1, fScene);
  EXPECT_TRUE(helper.DoPopup(TFieldPopupHelper::kUnitDialog));
  TFOVUnitDialog* dialog = Shown();
  ASSERT_NE(dialog, nullptr);
  Rect content;
  dialog->GetContentRect(content);
  EXPECT_EQ(content.top, 110);
  EXPECT_EQ(content.left, 130);
  EXPECT_EQ(ListNames(), before) << "opening changes nothing";
}

TEST_F(FOVUnitDialog, RowsShowTheListLargestFirstWithTheAnglesShortText) {
  TFOVUnitDialog* dialog = TFOVUnitDialog::Open();
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->GetDataBrowser(), nullptr);
  const std::vector<std::string> names = Column(dialog, TFOVUnitDialog::kNameColumn);
  // Row ten of eleven is 30' and row eleven is 15', the quarter degree that is the smallest
  // default.
  const std::vector<std::string> sizes = Column(dialog, TFOVUnitDialog::kSizeColumn);
  ASSERT_EQ(names.size(), 11u);
  EXPECT_EQ(names.front(), "90°");
  EXPECT_EQ(names.back(), "15'");
  EXPECT_EQ(sizes.front(), "90°");
  EXPECT_EQ(sizes[9], "30'") << "half a degree";
  // A renamed entry keeps its own name and shows its size.
  TFieldPopupHelper::sFieldList.back()->fUnitName = LStr255("Naked eye");
  // A new dialog is opened so that its rows are built from the renamed list. The list runs
  // smallest first, so its back entry is the dialog's top row.
  delete dialog;
  dialog = TFOVUnitDialog::Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Column(dialog, TFOVUnitDialog::kNameColumn).front(), "Naked eye");
  EXPECT_EQ(Column(dialog, TFOVUnitDialog::kSizeColumn).front(), "90°");
  LStr255 text;
  // 2.5 degrees is 2°30'; the 30 minutes are dropped, not rounded up to 3°.
  dialog->UnitSize2String(2.5 * kRadiansPerDegree, text);
  EXPECT_EQ(Utf8Text(text), "2°") << "only the largest part";
}

// What each control does to the list, the indicator switch and the window; steps run in order
// on one dialog that starts with the indicators listed.
struct Step {
  PaneIDT control;
  bool showAfter;     // the indicator switch, and what the preferences then store
  bool dialogOpen;    // after the event loop ran
  const char* what;
};
// The switch starts on and goes off, stays off, on, off, and stays off. The last toggle matters:
// Cancel then meets a value that differs from the one the dialog opened with, which tells keeping
// the switch from restoring it.
constexpr Step kSteps[] = {
    {'Show', false, true, "unchecking takes the indicators out at once"},
    {'AddN', false, true, "Add does not add to the list"},
    {'Show', true, true, "checking puts them back"},
    {'Show', false, true, "and out again"},
    {901, false, false, "Cancel closes and keeps the switch as set"},
};

TEST_F(FOVUnitDialog, TheCheckBoxSwitchesTheIndicatorEntriesAndAddAndRemoveLeaveTheList) {
  const auto before = ListNames();
  TFOVUnitDialog* dialog = TFOVUnitDialog::Open();
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(Control(dialog, TFOVUnitDialog::kShowIndicators), nullptr);
  EXPECT_EQ(Control(dialog, TFOVUnitDialog::kShowIndicators)->GetValue(), 1);
  EXPECT_TRUE(Control(dialog, 'AddN')->IsEnabled());
  EXPECT_FALSE(Control(dialog, 'Remo')->IsEnabled()) << "nothing can be removed";
  for (const Step& step : kSteps) {
    LControl* control = Control(dialog, step.control);
    ASSERT_NE(control, nullptr) << step.what;
    control->SimulateHotSpotClick(1);
    Settle();
    EXPECT_EQ(TFieldPopupHelper::sShowIndicators, step.showAfter) << step.what;
    EXPECT_EQ(ListNames(), before) << step.what;
    EXPECT_EQ(Shown() != nullptr, step.dialogOpen) << step.what;
    // A fresh value list for each step means the boolean read back was written by this step.
    TValueList stored(1, 2);
    TFieldPopupHelper::WriteFOVs(&stored);
    unsigned char show = 2;
    ASSERT_TRUE(stored.GetBoolean(10108, 10, show)) << step.what;
    EXPECT_EQ(show != 0, step.showAfter) << step.what;
    // After the closing step the dialog may already be deleted, so its pointer must not be used
    // for another lookup.
    if (!step.dialogOpen) break;
  }
  EXPECT_FALSE(TFieldServices::Get().GetUnitDialogPosition().IsEmpty()) << "closing keeps the place";
  // A dialog opened now shows the switch as it was left.
  dialog = TFOVUnitDialog::Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Control(dialog, TFOVUnitDialog::kShowIndicators)->GetValue(), 0);
  Control(dialog, 900)->SimulateHotSpotClick(1);
  Settle();
  EXPECT_EQ(Shown(), nullptr) << "OK closes";
  EXPECT_FALSE(TFieldPopupHelper::sShowIndicators);
}

}  // namespace
}  // namespace toolbartest
