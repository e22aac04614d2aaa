// The dialogs of the user's time units, made from the shipped layouts 3401 and 3400: rows
// that are copies of the units, added and edited through the sheet, removed with Remove;
// OK replaces the units with the rows, sorted, and Cancel leaves them exactly as they were.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LCarbonApp.h"
#include "framework/LControl.h"
#include "framework/LScrollBar.h"
#include "framework/LScrollerView.h"
#include "framework/UReanimator.h"
#include "layers/TLHList.h"
#include "panels/time/TEditTimeUnitDialog.h"
#include "panels/time/TMultiplierField.h"
#include "panels/time/TTimeController.h"
#include "panels/time/TUnitField.h"
#include "panels/time/TTimeStepControl.h"
#include "panels/time/TTimeUnitComparator.h"
#include "panels/time/TTimeUnitDialog.h"
#include "panels/time/TTimeUnitItem.h"
#include "panels/time/URegistrarTimeStep.h"
#include "platform/EventLoop.h"
#include "platform/Resources.h"
#include "render/LWindow.h"
#include "render/UDesktop.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Text.h"
#include "tests/support/ui/ScriptedMouse.h"
#include "foundation/system/TOstrelOS.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/controls/URegistrarUI.h"
#include "ui/fields/TFieldServices.h"
#include "ui/fields/TFloatField.h"

namespace {


// Drives the dialogs as a user would, with Open() making the dialog, Click() and Enter() pressing
// its buttons, and Settle() running the event loop so that closed windows can go. Rows(), Row()
// and RowNames() read the dialog's own copies, while UnitNames() reads the static list in
// TTimeStepControl; comparing the two shows what has been committed and what has not. That list
// outlives a test, so SetUp and TearDown both clear it.
class UnitDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    LWindow::sMakeSystemWindows = false;
    ASSERT_TRUE(InitEventLoop());
    fApp = std::make_unique<LCarbonApp>();
    SetResourcesFolder(testsupport::SourceFolder() + "/resources");
    RegisterUIClasses();
    RegisterTimeStepClasses();
    TTimeStepControl::ClearTimeUnits();
    TTimeStepControl::ReadTimeUnitsFromValueList(nullptr);  // the seven built-in units
  }
  // The order matters: windows were made with fApp as their commander, so they are deleted and the
  // loop is run before fApp is reset. The loop ends only because deleting a window also takes it
  // out of the window list.
  void TearDown() override {
    while (!LWindow::GetWindowList().empty()) delete LWindow::GetWindowList().back();
    Settle();
    TTimeStepControl::ClearTimeUnits();
    SetResourcesFolder("");
    fApp.reset();
  }
  TTimeUnitDialog* Open() {
    auto* dialog = dynamic_cast<TTimeUnitDialog*>(UReanimator::CreateWindow(TTimeStepControl::kUnitDialogLayout, fApp.get()));
    // The dialog is passed twice, as the listener and as the view whose controls are searched. The
    // controls to link are those that layout 3401 names.
    if (dialog != nullptr) UReanimator::LinkListenerToControls(dialog, dialog, 3401);
    // Null when the layout gives no window or one of another class, so a test that needs a clear
    // failure asserts on the result first.
    return dialog;
  }
  // Only a visible sheet counts, because a closed one may stay in the window list until the loop
  // has run. A null result therefore means that no sheet is showing, not that it has been deleted.
  static TEditTimeUnitDialog* Sheet() {
    for (LWindow* window : LWindow::GetWindowList())
      if (auto* sheet = dynamic_cast<TEditTimeUnitDialog*>(window); sheet != nullptr && sheet->IsVisible()) return sheet;
    return nullptr;
  }
  // Works the control directly, without a mouse position, so it says nothing about which window
  // would have received the click. The fatal assertion leaves only this helper; the calling test
  // runs on.
  static void Click(LWindow* window, PaneIDT id) {
    auto* button = dynamic_cast<LControl*>(window->FindPaneByID(id));
    ASSERT_NE(button, nullptr) << id;
    button->SimulateHotSpotClick(1);
  }
  // Lets the closed dialogs go.
  static void Settle() {
    for (int i = 0; i < 3; ++i) RunEventLoopOnce(0.0);
  }
  // Gives the rows in the browser's current order, counting from 1. An item of another class would
  // come back as null, and Row() and RowNames() dereference each entry without a check.
  static std::vector<TTimeUnitItem*> Rows(TTimeUnitDialog* dialog) {
    std::vector<TTimeUnitItem*> rows;
    DataBrowserItemArray& items = dialog->GetDataBrowser()->GetItems();
    for (ArrayIndexT i = 1; i <= ArrayIndexT(items.GetCount()); ++i) {
      TDataBrowserItem* item = nullptr;
      items.FetchItemAt(i, item);
      rows.push_back(dynamic_cast<TTimeUnitItem*>(item));
    }
    return rows;
  }
  // Compares the whole name, case included, and returns the first match. Null means that no such
  // row exists, which the tests also use to prove a removal or a renaming.
  static TTimeUnitItem* Row(TTimeUnitDialog* dialog, const std::string& name) {
    for (TTimeUnitItem* row : Rows(dialog))
      if (Text(row->GetTimeStep()->fUnitName) == name) return row;
    return nullptr;
  }
  static std::vector<std::string> RowNames(TTimeUnitDialog* dialog) {
    std::vector<std::string> names;
    for (TTimeUnitItem* row : Rows(dialog)) names.push_back(Text(row->GetTimeStep()->fUnitName));
    return names;
  }
  // Reads the committed units, not the rows of an open dialog, in list order.
  static std::vector<std::string> UnitNames() {
    std::vector<std::string> names;
    for (ArrayIndexT n = 1; n <= ArrayIndexT(TTimeStepControl::sTimeUnitList.GetCount()); ++n) {
      TTimeStep* unit = nullptr;
      TTimeStepControl::sTimeUnitList.FetchItemAt(n, unit);
      names.push_back(Text(unit->fUnitName));
    }
    return names;
  }
  // Asks the row for the text it would show in the column; a result of 0 means success. The font,
  // truncation, rectangle and justification are filled in too but not looked at.
  static std::string Cell(TTimeUnitItem* row, UInt32 column) {
    LStr255 text;
    SInt16 font = 0, truncation = 0, justification = 0;
    FRect rect;
    EXPECT_EQ(row->GetItemDescriptor(column, text, font, truncation, rect, justification), 0);
    return Text(text);
  }
  // Fills the sheet and chooses OK.
  static void Enter(TEditTimeUnitDialog* sheet, const char* name, SInt32 lengthUnit, double length) {
    // A missing sheet ends only this helper, before any pane is touched.
    ASSERT_NE(sheet, nullptr);
    sheet->FindPaneByID(TEditTimeUnitDialog::kNamePane)->SetDescriptor(LStr255(name));
    sheet->FindPaneByID(TEditTimeUnitDialog::kLengthUnitPane)->SetValue(lengthUnit);
    // The length is counted in the unit chosen above and not in days: 90.0 with kMinutes is stored
    // in the row as 0.0625 days.
    dynamic_cast<TFloatField*>(sheet->FindPaneByID(TEditTimeUnitDialog::kLengthPane))->SetDoubleValue(length);
    // In both dialogs 900 is OK and 901 is Cancel.
    Click(sheet, 900);
    Settle();
  }

  std::unique_ptr<LCarbonApp> fApp;
};

// In ascending length, the order OK sorts into; the sidereal day comes before the day because it
// is about four minutes shorter.
const std::vector<std::string> kBuiltIn = {"seconds", "minutes", "hours", "days (sidereal)", "days", "lunar months",
                                           "years"};

TEST_F(UnitDialogs, NinetyMinutesAddedLieBetweenTheHourAndTheSiderealDayAfterOK) {
  TTimeUnitDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->GetDataBrowser(), nullptr);
  EXPECT_EQ(RowNames(dialog), kBuiltIn);
  // Remove is available only while a row is selected, and a newly opened dialog has no selection.
  EXPECT_FALSE(dialog->FindPaneByID('Remo')->IsEnabled());
  // The name and length columns fit the list: no horizontal bar under them.
  auto* scroller = dynamic_cast<LScrollerView*>(dialog->GetDataBrowser()->GetSuperView());
  ASSERT_NE(scroller, nullptr);
  EXPECT_FALSE(scroller->GetHorizontalBar()->IsVisible());
  Click(dialog, 'AddN');
  Enter(Sheet(), "ninety minutes", TEditTimeUnitDialog::kMinutes, 90.0);
  EXPECT_EQ(Sheet(), nullptr) << "the sheet closed";
  TTimeUnitItem* added = Row(dialog, "ninety minutes");
  ASSERT_NE(added, nullptr);
  // Unit values are in days: 90 of the 1440 minutes in a day make 0.0625.
  EXPECT_DOUBLE_EQ(added->GetTimeStep()->fUnitValue, 0.0625);
  // The column picks its own unit for display: 0.0625 days times 24 is 1.5 hours, although the
  // length was entered in minutes.
  EXPECT_EQ(Cell(added, 'Dura'), "1.500000 hours");
  EXPECT_EQ(Cell(added, 'Name'), "ninety minutes");
  EXPECT_EQ(UnitNames(), kBuiltIn) << "nothing reaches the units before OK";
  Click(dialog, 900);
  Settle();
  // The new row was added last but is sorted by length: 0.0625 lies above the hour's 0.0417 and
  // below the sidereal day's 0.997.
  EXPECT_EQ(UnitNames(), (std::vector<std::string>{"seconds", "minutes", "hours", "ninety minutes", "days (sidereal)",
                                                   "days", "lunar months", "years"}));
  EXPECT_TRUE(LWindow::GetWindowList().empty()) << "the dialog closed";
}

TEST_F(UnitDialogs, AnExistingUnitIsEditedInHoursWhateverItWasEnteredIn) {
  TTimeUnitDialog* dialog = Open();
  TTimeUnitItem* minutes = Row(dialog, "minutes");
  ASSERT_NE(minutes, nullptr);
  // Stands in for the browser's report of a double click, which opens the sheet filled from this
  // row.
  minutes->HandleNotification(TDataBrowserItem::kNotifyDoubleClicked);
  TEditTimeUnitDialog* sheet = Sheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->FindPaneByID(TEditTimeUnitDialog::kLengthUnitPane)->GetValue(), TEditTimeUnitDialog::kHours);
  auto* length = dynamic_cast<TFloatField*>(sheet->FindPaneByID(TEditTimeUnitDialog::kLengthPane));
  // A minute is 1/1440 of a day; times 24 that gives 1/60 of an hour, about 0.0167.
  EXPECT_NEAR(length->GetDoubleValue(), 1.0 / 60.0, 1e-9);
  Enter(sheet, "quarter", TEditTimeUnitDialog::kMinutes, 15.0);
  EXPECT_EQ(Row(dialog, "minutes"), nullptr);
  // Compares pointers, so it proves that the same row object was altered and not replaced by a new
  // one.
  ASSERT_EQ(Row(dialog, "quarter"), minutes) << "changed in place";
  EXPECT_DOUBLE_EQ(minutes->GetTimeStep()->fUnitValue, 15.0 / 1440.0);
}

TEST_F(UnitDialogs, CancelAfterAddingEditingAndRemovingLeavesTheUnitsExactlyAsBefore) {
  TTimeUnitDialog* dialog = Open();
  Click(dialog, 'AddN');
  Enter(Sheet(), "fortnight", TEditTimeUnitDialog::kDays, 14.0);
  Row(dialog, "hours")->HandleNotification(TDataBrowserItem::kNotifyDoubleClicked);
  Enter(Sheet(), "two hours", TEditTimeUnitDialog::kHours, 2.0);
  dialog->GetDataBrowser()->SelectItem(Row(dialog, "years"));
  EXPECT_TRUE(dialog->FindPaneByID('Remo')->IsEnabled());
  Click(dialog, 'Remo');
  EXPECT_EQ(Row(dialog, "years"), nullptr);
  Click(dialog, 901);
  Settle();
  EXPECT_EQ(UnitNames(), kBuiltIn);
  TTimeStep* hours = nullptr;
  TTimeStepControl::sTimeUnitList.FetchItemAt(3, hours);
  // The name alone would not show that an edit had leaked into the unit's length: "two hours"
  // would have left 2/24 here. Index 3 is the hour because the list counts from 1.
  EXPECT_DOUBLE_EQ(hours->fUnitValue, 1.0 / 24.0);
}

TEST_F(UnitDialogs, RemovingEveryRowAndOKLeavesNoUnits) {
  TTimeUnitDialog* dialog = Open();
  // The rows are fetched anew on each pass, since Remove has just deleted one and pointers from an
  // earlier fetch would be stale.
  while (!Rows(dialog).empty()) {
    dialog->GetDataBrowser()->SelectItem(Rows(dialog).front());
    Click(dialog, 'Remo');
  }
  EXPECT_FALSE(dialog->FindPaneByID('Remo')->IsEnabled()) << "nothing left to remove";
  Click(dialog, 900);
  Settle();
  // An empty list is a valid result of OK: the built-in units do not come back by themselves.
  EXPECT_TRUE(UnitNames().empty());
}

TEST_F(UnitDialogs, NamesDifferingOnlyInCaseSortNextToEachOther) {
  TTimeUnitDialog* dialog = Open();
  // All four are seven days long and entered in mixed order, so only their names can tell them
  // apart.
  for (const char* name : {"Week", "day", "week", "Day"}) {
    Click(dialog, 'AddN');
    Enter(Sheet(), name, TEditTimeUnitDialog::kDays, 7.0);
  }
  TDataBrowser* browser = dialog->GetDataBrowser();
  browser->SetSortColumn('Name');
  browser->ReSort(&browser->GetItems());
  std::vector<std::string> upper;
  for (const std::string& name : RowNames(dialog)) {
    std::string u = name;
    // The cast is needed because toupper is undefined for negative values, which a plain char may
    // hold for letters outside ASCII.
    for (char& c : u) c = char(std::toupper(static_cast<unsigned char>(c)));
    upper.push_back(u);
  }
  // Equal neighbours pass, so "Day" and "day" may stand either way round. A case-sensitive sort
  // would put "Week" before "day" and fail here.
  EXPECT_TRUE(std::is_sorted(upper.begin(), upper.end())) << "by upper-case name";
  // Equal lengths never compare equal by length: the order among them is the run's.
  TTimeUnitComparator comparator;
  comparator.SetDataBrowser(browser);
  browser->SetSortColumn('Dura');
  TTimeUnitItem* a = Row(dialog, "Week");
  TTimeUnitItem* b = Row(dialog, "week");
  EXPECT_EQ(comparator.CompareRows(a, b), -1);
  EXPECT_EQ(comparator.CompareRows(b, a), -1);
}

// The layout's OK without a list would have emptied the user's units; they stay.
TEST_F(UnitDialogs, WithoutAListOKLeavesTheUnitsAsTheyWere) {
  testsupport::ScratchFolder scratch("unit-dialog");
  // The stream below creates a file but not its folder, so the folder has to exist first.
  std::filesystem::create_directories(scratch.Path() / "layouts");
  // The stream is a temporary, closed at the end of this statement, so the layout is completely
  // written before Open() reads it. It holds an OK button and no browser.
  std::ofstream(scratch.Path() / "layouts" / "3401.txt") << R"(
object 'Unit'
  pane id='Unit' size=200,100 at=20,20 hidden
  view
  window attributes=modal,titleBar title="Units"
  int32 900 901
  begin
    object 'push'
      pane id=900 size=80,22 at=100,60
      control message=900
      text "OK"
  end
links 900
)";
  SetResourcesFolder(scratch.String());
  TTimeUnitDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetDataBrowser(), nullptr);
  Click(dialog, 900);
  Settle();
  EXPECT_EQ(UnitNames(), kBuiltIn);
}

TEST_F(UnitDialogs, TheStepControlsDialogEntryOpensItWhereItWasLastClosed) {
  TSituation::SetupToolboxStatics();
  TLHList registry;
  // The registry is a local object, so it has to be taken out again before the test returns. The
  // inner block makes the situation and the control go while it is still installed.
  TLHList::SetApplicationRegistry(&registry);
  {
    auto situation = std::make_unique<TSituation>();
    WindowPosition place;
    // The first two numbers are the top and left checked below; the rectangle is 300 high and 384
    // wide.
    place.fRect = QDRect(120, 140, 420, 524);
    TFieldServices::Get().SetUnitDialogPosition(place);
    SPaneInfo info;
    info.width = 180;
    info.height = 24;
    info.visible = info.enabled = true;
    auto control = std::make_unique<TTimeStepControl>(info, fApp.get(), true, true);
    control->SetSituation(situation.get());
    EXPECT_FALSE(control->DoPopup(TTimeStepControl::cmd_UnitDialog));
    TTimeUnitDialog* dialog = nullptr;
    // The pop-up entry hands back no dialog, so it is looked up among the open windows.
    for (LWindow* window : LWindow::GetWindowList())
      if (auto* d = dynamic_cast<TTimeUnitDialog*>(window)) dialog = d;
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsVisible());
    Rect content;
    dialog->GetContentRect(content);
    EXPECT_EQ(content.top, 120);
    EXPECT_EQ(content.left, 140);
    // Closing keeps its place again.
    Click(dialog, 901);
    Settle();
    EXPECT_FALSE(TFieldServices::Get().GetUnitDialogPosition().IsEmpty());
    // The control goes before the situation it was given.
    control.reset();
  }
  // The services are shared beyond this test, so the remembered place is emptied again for
  // whatever opens the dialog next.
  TFieldServices::Get().SetUnitDialogPosition(WindowPosition());
  TLHList::SetApplicationRegistry(nullptr);
}

// The sheet comes up over its parent, itself a modal dialog, and takes the click on its
// button that reaches it through its window: it used to stay behind the dialog, which alone
// took clicks, so that neither answered.
TEST_F(UnitDialogs, TheSheetOverTheModalDialogTakesTheClicksThatReachItsWindow) {
  TSituation::SetupToolboxStatics();
  TLHList registry;
  TLHList::SetApplicationRegistry(&registry);
  {
    auto situation = std::make_unique<TSituation>();
    SPaneInfo info;
    info.width = 180;
    info.height = 24;
    info.visible = info.enabled = true;
    auto control = std::make_unique<TTimeStepControl>(info, fApp.get(), true, true);
    control->SetSituation(situation.get());
    control->DoPopup(TTimeStepControl::cmd_UnitDialog);
    TTimeUnitDialog* dialog = nullptr;
    for (LWindow* window : LWindow::GetWindowList())
      if (auto* d = dynamic_cast<TTimeUnitDialog*>(window)) dialog = d;
    ASSERT_NE(dialog, nullptr);
    Click(dialog, 'AddN');
    TEditTimeUnitDialog* sheet = Sheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(UDesktop::FetchTopModal(), sheet) << "the sheet is in front of its dialog";
    EXPECT_TRUE(sheet->IsActive());
    EXPECT_FALSE(dialog->IsActive());

    // Cancel, pressed where it lies in the sheet's window and released there: the press goes
    // to the window as the event loop hands it on, the release to the button's tracking.
    auto* cancel = dynamic_cast<LControl*>(sheet->FindPaneByID(901));
    ASSERT_NE(cancel, nullptr);
    Rect frame;
    cancel->CalcPortFrameRect(frame);
    // A Point holds the vertical coordinate first. This is the middle of the button in the
    // window's own coordinates, which HandleClick() takes, while the events need the global copy.
    const Point port{SInt16((frame.top + frame.bottom) / 2), SInt16((frame.left + frame.right) / 2)};
    Point global = port;
    cancel->PortToGlobalPoint(global);
    testsupport::ScriptedMouse mouse;
    // The release is scripted before the press, because the button tracks the mouse inside
    // HandleClick() and needs a release to end that tracking.
    mouse.fSteps.push_back(testsupport::MouseEvent(SDL_MOUSEBUTTONUP, global));
    mouse.fLastH = global.h;
    mouse.fLastV = global.v;
    TOstrelOSHooks* saved = gOS.GetHooks();
    gOS.SetHooks(&mouse);
    SDL_Event down = testsupport::MouseEvent(SDL_MOUSEBUTTONDOWN, global);
    SDL_PushEvent(&down);
    Point where;
    UInt16 result = 0;
    ::TrackMouseLocation(&where, &result);  // the press, as the event loop takes it
    EventRecord press{};
    press.what = mouseDown;
    press.where = global;
    // Goes through the sheet's window, which must find the button under the point; Click() would
    // skip exactly the step being tested.
    sheet->HandleClick(press, port, 1, 1);
    // The scripted mouse is a local object, so the earlier hooks go back before it is destroyed
    // and before the loop runs again.
    gOS.SetHooks(saved);
    Settle();
    EXPECT_EQ(Sheet(), nullptr) << "the click reached the sheet's Cancel";
    // With the sheet gone, the dialog is the front modal window again and can be closed in its
    // turn.
    EXPECT_EQ(UDesktop::FetchTopModal(), dialog);
    Click(dialog, 901);
    Settle();
    control.reset();
  }
  TLHList::SetApplicationRegistry(nullptr);
}

// A window layout places the step control and the flow buttons by their class identifiers.
TEST_F(UnitDialogs, LayoutsMakeTheStepControlAndTheFlowButtons) {
  testsupport::ScratchFolder scratch("step-layout");
  std::filesystem::create_directories(scratch.Path() / "layouts");
  std::ofstream(scratch.Path() / "layouts" / "3950.txt") << R"(
object 'wind'
  pane id='Win1' size=400,100 at=50,60
  view
  window attributes=regular,targetable title="Strip"
  begin
    object 'TiSt'
      pane id='TSte' size=180,24 at=10,10
      view
      bool 1 1
      bool 0 0
    object 'TCon'
      pane id='Forw' size=30,22 at=200,10
      control message='Forw'
      code 'push'
      bool 0
      bool 0
      text "FlowForward.png"
      text ""
      bool 0 0 0
  end
)";
  SetResourcesFolder(scratch.String());
  LWindow* window = UReanimator::CreateWindow(3950, fApp.get());
  ASSERT_NE(window, nullptr) << UReanimator::GetLastError();
  auto* step = dynamic_cast<TTimeStepControl*>(window->FindPaneByID('TSte'));
  ASSERT_NE(step, nullptr);
  EXPECT_TRUE(step->GetDrawsFrame());
  EXPECT_TRUE(step->GetHasPopup());
  // The layout above does not list these two fields inside the control: the control provides them
  // itself.
  auto* multiplier = dynamic_cast<TMultiplierField*>(step->FindPaneByID('Fact'));
  auto* unit = dynamic_cast<TUnitField*>(step->FindPaneByID('Kind'));
  ASSERT_NE(multiplier, nullptr);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(multiplier->GetTimeStepControl(), step);
  // The unit name takes the width from the multiplier to the pop-up.
  SDimension16 m, u;
  multiplier->GetFrameSize(m);
  unit->GetFrameSize(u);
  EXPECT_GT(m.width, 0);
  // The parts fill the control's 180 exactly. The fixed ones take 5 + 4 + 15 + 4 = 28, so the two
  // fields share 152; a multiplier 40 wide would leave 112 for the unit name.
  EXPECT_EQ(5 + m.width + 4 + u.width + 15 + 4, 180);
  auto* forward = dynamic_cast<TTimeController*>(window->FindPaneByID('Forw'));
  ASSERT_NE(forward, nullptr);
  EXPECT_EQ(forward->GetOverlayName(), LStr255("FlowForward.png"));
  // Made from a layout without a situation, the control still takes a received step.
  SetResourcesFolder(testsupport::SourceFolder() + "/resources");  // the key names
  TValueList received(1, 2);
  TTimeStep sent;
  sent.fMultiplier = 7;
  sent.fUnitValue = 1.0 / 24.0;
  sent.fUnitName = LStr255("hours");
  // Writes the step under a key taken from the string list, which is why the shipped resources had
  // to be back in place first.
  sent.WriteToValueList(&received, LStr255(10090, 7), LStr255());
  step->LoadCacheFromValueList(&received);  // a render machine's toolbar
  EXPECT_EQ(step->fTimeStep.fMultiplier, 7.0);
  EXPECT_EQ(Text(step->fTimeStep.fUnitName), "hours");
  // A null list is ignored: the step received before it stays.
  step->LoadCacheFromValueList(nullptr);
  EXPECT_EQ(step->fTimeStep.fMultiplier, 7.0);
}

}  // namespace
