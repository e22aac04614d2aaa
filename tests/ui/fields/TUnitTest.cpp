// Values with units: their value-list form to 18 decimals and back, the order by value, and
// the dialog in which the user adds entries to a list of them.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "FieldsTestFixture.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LControl.h"
#include "framework/UReanimator.h"
#include "framework/URegistrar.h"
#include "platform/Resources.h"
#include "tests/support/ScratchFolder.h"
#include "time/TUnit.h"
#include "ui/fields/TUnitComparator.h"
#include "ui/fields/TUnitDialog.h"

namespace {

TUnit Unit(double value, const char* name) {
  TUnit unit;
  unit.fUnitValue = value;
  unit.fUnitName = name;
  return unit;
}

TEST(Units, WriteAndReadBackThroughAValueListTo18Decimals) {
  const double kValues[] = {0.1, 1.0 / 3.0, 86400.0, -0.000123456789, 365.2421896698};
  for (double value : kValues) {
    TValueList list(false, 0L);
    const TUnit written = Unit(value, "days");
    ASSERT_TRUE(written.WriteToValueList(&list, LStr255("Step_"), LStr255("_1")));
    // The value is kept as fixed-point text with 18 places.
    LStr255 text;
    // Reads the raw entry under the same prefix, name and suffix as the write, so the stored text
    // itself is checked and not only the round trip.
    ASSERT_TRUE(list.Get(MakeTimeValueName(LStr255("Step_"), kUnitValueName, LStr255("_1")), text));
    // Byte 0 of the Pascal string holds the length, so the characters start at index 1.
    const std::string stored(reinterpret_cast<const char*>(&text[1]), text.Length());
    // Counts the characters after the point: "0.100000000000000000" has 20 characters with the
    // point at index 1, and 20 - 1 - 1 = 18.
    EXPECT_EQ(stored.size() - stored.find('.') - 1, 18u) << stored;
    TUnit read;
    EXPECT_TRUE(read.ReadFromValueList(&list, LStr255("Step_"), LStr255("_1")));
    // The absolute part allows for the last of the 18 places, which matters for small values. The
    // relative part allows for the precision of a double: at 86400 it comes to about 8.6e-11.
    EXPECT_NEAR(read.fUnitValue, value, 1e-18 + std::fabs(value) * 1e-15);
    EXPECT_EQ(read.fUnitName.CompareTo("days"), 0);
  }
  // 0.1 comes back as the same double.
  TValueList list(false, 0L);
  ASSERT_TRUE(Unit(0.1, "h").WriteToValueList(&list, LStr255(""), LStr255("")));
  TUnit read;
  ASSERT_TRUE(read.ReadFromValueList(&list, LStr255(""), LStr255("")));
  EXPECT_EQ(read.fUnitValue, 0.1);
}

TEST(Units, ANameWithoutItsValueReadsFalseAndKeepsTheOldValue) {
  TValueList list(false, 0L);
  // Only the name is stored. The read therefore fails on the value, yet still replaces "seconds"
  // by "minutes": a false result does not mean that the unit is unchanged.
  list.Set(MakeTimeValueName(LStr255("P"), kUnitNameName, LStr255("")), LStr255("minutes"), false);
  TUnit unit = Unit(7.5, "seconds");
  EXPECT_FALSE(unit.ReadFromValueList(&list, LStr255("P"), LStr255("")));
  EXPECT_EQ(unit.fUnitValue, 7.5);
  EXPECT_EQ(unit.fUnitName.CompareTo("minutes"), 0);  // both entries are attempted
}

TEST(Units, TheComparatorOrdersByValueOnly) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double one;
    const char* oneName;
    double two;
    const char* twoName;
    SInt32 order;
  };
  // The names are chosen to mislead: "b" with 1.0 still comes before "a" with 2.0, and "day"
  // equals "week" at the same value. A NaN on either side gives 0, so an order of 0 does not prove
  // equal values.
  const Case kCases[] = {
      {1.0, "day", 1.0, "week", 0}, {1.0, "b", 2.0, "a", -1}, {-3.0, "x", -4.0, "x", 1},
      {nan, "x", 1.0, "x", 0},      {1.0, "x", nan, "x", 0},
  };
  const TUnitComparator& comparator = TUnitComparator::sTimeUnitComparator;
  for (const Case& c : kCases) {
    const TUnit one = Unit(c.one, c.oneName), two = Unit(c.two, c.twoName);
    const TUnit* a = &one;
    const TUnit* b = &two;
    // The items compared are pointers to units, so Compare takes the address of each pointer and
    // the sizes are pointer sizes. CompareToKey takes its item in the same way, but its key is the
    // unit itself.
    EXPECT_EQ(comparator.Compare(&a, &b, sizeof a, sizeof b), c.order) << c.one << " " << c.two;
    EXPECT_EQ(comparator.CompareToKey(&a, sizeof a, &two), c.order);
  }
}

// A unit dialog whose add button counts its hits.
class CountingUnitDialog : public TUnitDialog {
 public:
  explicit CountingUnitDialog(LStream* stream) : TUnitDialog(stream) {}
  void AddButtonHit() override { ++fAdded; }
  int fAdded = 0;
};

// The object's tag must be the one SetUp registers for CountingUnitDialog, and the pane ids 'AddN'
// and 'Remo' are those the test looks up.
constexpr const char* kUnitDialogLayout = R"(
object 'tUnD'
  pane id='Unit' size=260,160 at=120,90
  view
  window attributes=modal title="Steps"
  int32 900 901
  begin
    object 'push'
      pane id='AddN' size=60,20 at=10,120
      control message='AddN'
      text "Add"
    object 'push'
      pane id='Remo' size=60,20 at=80,120
      control message='Remo'
      text "Remove"
    object 'push'
      pane id=900 size=60,20 at=190,120
      control message=900
      text "OK"
  end
)";

class UnitDialog : public fieldstest::FieldsFixture {
 protected:
  // The base comes first, so the counting services are in place before a dialog is made. The
  // resource folder must also be set before the test asks for layout 4100.
  void SetUp() override {
    FieldsFixture::SetUp();
    fScratch = std::make_unique<testsupport::ScratchFolder>("unitdialog");
    std::filesystem::create_directories(fScratch->Path() / "layouts");
    // The stream is a temporary, closed at the end of this statement, so the layout is completely
    // written before it is read.
    std::ofstream(fScratch->Path() / "layouts" / "4100.txt") << kUnitDialogLayout;
    fOldResources = GetResourcesFolder();
    SetResourcesFolder(fScratch->String());
    RegisterAllPPClasses();
    // Ties the layout's tag to the counting subclass, so the window built from the text is one
    // whose add hits can be read.
    URegistrar::RegisterClass<CountingUnitDialog>('tUnD');
  }
  // Undoes SetUp in reverse: the resource folder is pointed back to the old one before the scratch
  // folder object goes.
  void TearDown() override {
    URegistrar::UnregisterClass('tUnD');
    SetResourcesFolder(fOldResources);
    fScratch.reset();
    FieldsFixture::TearDown();
  }
  std::unique_ptr<testsupport::ScratchFolder> fScratch;
  std::string fOldResources;
};

TEST_F(UnitDialog, OpensWithAddEnabledAndRemoveDisabledAndRemembersItsPlace) {
  // Declared before the window, so it is destroyed after it and the dialog never outlives its
  // super commander.
  LCommander top(static_cast<LCommander*>(nullptr));
  std::unique_ptr<LWindow> window(UReanimator::CreateWindow(4100, &top));
  // The cast checks that the registered subclass was really built. The result is only borrowed, as
  // the unique_ptr keeps ownership.
  auto* dialog = dynamic_cast<CountingUnitDialog*>(window.get());
  ASSERT_NE(dialog, nullptr);
  auto* add = dynamic_cast<LControl*>(dialog->FindPaneByID('AddN'));
  auto* remove = dynamic_cast<LControl*>(dialog->FindPaneByID('Remo'));
  ASSERT_NE(add, nullptr);
  ASSERT_NE(remove, nullptr);
  EXPECT_TRUE(add->IsEnabled());
  EXPECT_FALSE(remove->IsEnabled());

  // Sends the button's message without a simulated click. The count of 1 shows that the dialog
  // listens to the button and answers with AddButtonHit.
  add->BroadcastValueMessage();
  EXPECT_EQ(dialog->fAdded, 1);

  EXPECT_TRUE(fServices.GetUnitDialogPosition().IsEmpty());
  const TMessage ok(msg_OK);
  // OK is handed straight to the dialog. The place was empty before, so what is found afterwards
  // was stored by this message.
  dialog->ListenToMessage(&ok);
  Rect content;
  dialog->GetContentRect(content);
  const WindowPosition& place = fServices.GetUnitDialogPosition();
  EXPECT_FALSE(place.IsEmpty());
  EXPECT_EQ(place.fRect.left, content.left);
  EXPECT_EQ(place.fRect.bottom, content.bottom);
  EXPECT_FALSE(place.fStandard);
}

}  // namespace
