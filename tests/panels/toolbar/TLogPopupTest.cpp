// The observing-log pane and its menu over a sky view on the Earth at J2000.0, with a log of
// the test's own in place of the enclosures plug-in: entries strictly between the edition's
// earliest date and a week after the sky's date, the 50 newest, newest first, under one
// heading a universal-time day; each command 1199 + the entry's place among them all; a
// chosen entry opens for its object when the object is found, and nothing opens when it is
// not; every entry object made is deleted on every path.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "document/TSituation.h"
#include "foundation/containers/LArray.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/strings/LStringBytes.h"
#include "framework/LMenu.h"
#include "framework/PopUpMenus.h"
#include "framework/UReanimator.h"
#include "location/TPlanetLocation.h"
#include "location/TStationaryLocation.h"
#include "observing/enclosures/TDudiPlugin.h"
#include "observing/enclosures/TEnclosure.h"
#include "panels/toolbar/TLogEnclosureComparator.h"
#include "panels/toolbar/TLogPopup.h"
#include "panels/toolbar/TLogPopupHelper.h"
#include "panels/toolbar/TLogPopupServices.h"
#include "platform/Resources.h"
#include "selection/TSelection.h"
#include "tests/support/selection/NamedSelection.h"
#include "tests/panels/toolbar/ToolbarFixture.h"

namespace toolbartest {
namespace {

// Opening an entry: which object (name and key) it was opened for.
std::vector<std::string> gOpened;

class RecordingEntry : public TLogEnclosure {
 public:
  RecordingEntry(const char* name, UInt32 key, double date) : TLogEnclosure(LStr255(name), key, 0, date) {}
  void OpenEnclosure(TSelection* selection) override {
    gOpened.push_back(ToStdString(fReferenceName) +
                      (selection != nullptr ? "" : " without selection"));
  }
};

// The log: entries by date, each belonging to the object named.
class Log : public TDudiPlugin {
 public:
  Log() : TDudiPlugin(nullptr, false) {}
  struct Entry {
    double date;
    const char* name;
    UInt32 key;
  };
  void BuildListOfLogsAroundDate(double from, double to, LArray& list) override {
    ++fBuilds;
    for (const Entry& e : fEntries) {
      if (!(e.date > from && e.date < to)) continue;
      TEnclosure* item = new RecordingEntry(e.name, e.key, e.date);
      list.AddItem(&item);
    }
    // Another kind of enclosure: skipped, but it counts.
    if (fWithNote) {
      const unsigned char address[] = "https://example.org";
      TEnclosure* note = new TURLEnclosure(LStr255("note"), 7, 0, LStr255("link"), address, 19);
      list.AddItem(&note);
    }
  }
  std::vector<Entry> fEntries;
  bool fWithNote = false;
  int fBuilds = 0;
};

// Finds every object but "Lost" (a plain selection standing for it).
class Finder : public TLogPopupServices {
 public:
  TSelection* MakeSelectionByNameAndKey(TSituation*, const LStr255& name, UInt32) override {
    if (name == LStr255("Lost")) return nullptr;
    ++fMade;
    return new testsupport::NamedSelection("found");
  }
  int fMade = 0;
};

class LogPopup : public ToolbarTest {
 protected:
  void SetUp() override {
    ToolbarTest::SetUp();
    gOpened.clear();
    fSituation->GetTime()->SetJulianDate(kJ2000);
    TDudiPlugin::sOnlyInstance = &fLog;
    TLogPopupServices::Set(&fFinder);
    fLiveBefore = TEnclosure::GetLiveCount();
  }
  void TearDown() override {
    EXPECT_EQ(TEnclosure::GetLiveCount(), fLiveBefore) << "every entry object was deleted";
    TDudiPlugin::sOnlyInstance = nullptr;
    TLogPopupServices::Set(nullptr);
    UPopUpMenus::SetScriptedAnswer(nullptr);
    ToolbarTest::TearDown();
  }
  // The menu's items as "text|command|enabled", separators as "-".
  std::vector<std::string> Items(TLogPopupHelper& helper) {
    LMenu* menu = helper.GetMenu();
    helper.BuildPopup(menu);
    std::vector<std::string> items;
    for (SInt16 i = 1; i <= menu->CountItems(); ++i) {
      const std::string text = menu->GetItemText(i);
      if (text.empty() || text == "-") {
        items.push_back("-");
        continue;
      }
      // Items of command 0 answer the menu's synthetic (negative) commands.
      const CommandT command = std::max<CommandT>(menu->CommandFromIndex(i), 0);
      items.push_back(text + "|" + std::to_string(command) + "|" + (menu->IsItemEnabled(i) ? "on" : "off"));
    }
    return items;
  }

  Log fLog;
  Finder fFinder;
  int fLiveBefore = 0;
};

TEST_F(LogPopup, WithoutThePlugInTheMenuSaysThereAreNoEntries) {
  TDudiPlugin::sOnlyInstance = nullptr;
  TLogPopupHelper helper(fScene);
  const std::vector<std::string> expected = {"No observing-log entries|0|off"};
  EXPECT_EQ(Items(helper), expected);
  EXPECT_FALSE(helper.DoPopup(1200));
}

TEST_F(LogPopup, EntriesOfOneDayShareAHeadingAndAnEarlierDayGetsANewOne) {
  fLog.fEntries = {{kJ2000 - 1.25, "Mars", 4}, {kJ2000 - 0.25, "Vega", 7}, {kJ2000 - 0.3, "Moon", 301}};
  TLogPopupHelper helper(fScene);
  const std::vector<std::string> items = Items(helper);
  // Sorted: Mars (1), Moon (2), Vega (3); newest first. 2000-01-01 at 06:00 and 04:48 UT,
  // 1999-12-31 at 06:00 UT; the location's civil time on the Earth (Greenwich here).
  ASSERT_EQ(items.size(), 6u) << testing::PrintToString(items);
  EXPECT_NE(items[0].find("|0|off"), std::string::npos) << items[0];
  EXPECT_NE(items[1].find("Vega at"), std::string::npos) << items[1];
  EXPECT_NE(items[1].find("|1202|on"), std::string::npos) << items[1];
  EXPECT_EQ(items[1].rfind("    ", 0), 0u) << "indented under its heading";
  EXPECT_NE(items[2].find("Moon at"), std::string::npos) << items[2];
  EXPECT_NE(items[2].find("|1201|on"), std::string::npos);
  EXPECT_EQ(items[3], "-");
  EXPECT_NE(items[4].find("|0|off"), std::string::npos) << items[4];
  EXPECT_NE(items[4], items[0]) << "a heading of its own day";
  EXPECT_NE(items[5].find("Mars at"), std::string::npos);
  EXPECT_NE(items[5].find("|1200|on"), std::string::npos);
}

TEST_F(LogPopup, OnlyEntriesUpToAWeekAfterTheSkysDateAreListed) {
  fLog.fEntries = {{kJ2000 + 6.0, "Six days", 1}, {kJ2000 + 7.5, "Too late", 2}};
  TLogPopupHelper helper(fScene);
  const std::vector<std::string> items = Items(helper);
  ASSERT_EQ(items.size(), 2u) << testing::PrintToString(items);
  EXPECT_NE(items[1].find("Six days"), std::string::npos);
}

TEST_F(LogPopup, TheFiftyNewestOfManyKeepTheirPlaceAmongAll) {
  for (int i = 0; i < 120; ++i) fLog.fEntries.push_back({kJ2000 - 200.0 + i, "Star", UInt32(i)});
  fLog.fWithNote = true;  // another kind of enclosure, dated 0: the first of the list, never shown
  TLogPopupHelper helper(fScene);
  const std::vector<std::string> items = Items(helper);
  std::vector<SInt32> commands;
  for (const std::string& item : items) {
    if (item == "-" || item.find("|off") != std::string::npos) continue;
    commands.push_back(std::stoi(item.substr(item.find('|') + 1)));
  }
  // The note sorts first, so the entries are 2 to 121 and the 50 newest are 72 to 121.
  ASSERT_EQ(commands.size(), 50u);
  EXPECT_EQ(commands.front(), 1199 + 121);
  EXPECT_EQ(commands.back(), 1199 + 72);
  // Choosing any of them opens it.
  EXPECT_TRUE(helper.DoPopup(1199 + 72));
  EXPECT_EQ(gOpened, std::vector<std::string>{"Star"});
}

TEST_F(LogPopup, ChoosingOpensTheEntryForItsObjectAndAnUnfoundObjectDoesNothing) {
  fLog.fEntries = {{kJ2000 - 1.0, "Lost", 9}, {kJ2000 - 0.5, "Vega", 7}};
  TLogPopupHelper helper(fScene);
  EXPECT_TRUE(helper.DoPopup(1200));  // Lost: not found
  EXPECT_TRUE(gOpened.empty());
  EXPECT_TRUE(helper.DoPopup(1201));
  EXPECT_EQ(gOpened, std::vector<std::string>{"Vega"});
  EXPECT_EQ(fFinder.fMade, 1);
  // Commands of no entry of the list.
  for (SInt32 command : {0, 1199, 1202, 5000}) EXPECT_FALSE(helper.DoPopup(command)) << command;
  EXPECT_EQ(fLog.fBuilds, 6) << "the list is asked for afresh each time";
}

TEST_F(LogPopup, AwayFromTheEarthTimesAreUniversalTime) {
  fLog.fEntries = {{kJ2000 - 0.25, "Vega", 7}};
  std::vector<std::string> onEarth;
  {
    TLogPopupHelper helper(fScene);
    onEarth = Items(helper);
  }
  fSituation->SetLocation(new TStationaryLocation, false, false);
  TLogPopupHelper helper(fScene);
  const std::vector<std::string> inSpace = Items(helper);
  ASSERT_EQ(inSpace.size(), 2u);
  EXPECT_NE(inSpace[1], onEarth[1]) << "universal-time format";
}

TEST_F(LogPopup, TheEntriesAreOrderedByDate) {
  TLogEnclosureComparator comparator;
  TLogEnclosure early(LStr255("a"), 1, 0, 1.0), late(LStr255("b"), 1, 0, 2.0);
  TEnclosure* a = &early;
  TEnclosure* b = &late;
  EXPECT_EQ(comparator.Compare(&b, &a, 0, 0), 1);
  EXPECT_EQ(comparator.Compare(&a, &b, 0, 0), -1);
  EXPECT_EQ(comparator.Compare(&a, &a, 0, 0), -1) << "equal dates: -1 both ways";
}

TEST_F(LogPopup, TheIconSitsAtTheLeftCentredVerticallyAtItsOwnSize) {
  struct Case {
    Rect frame;
    SInt32 width, height;
    Rect icon;
  };
  const Case cases[] = {
      {Rect{10, 4, 40, 60}, 16, 18, Rect{16, 4, 34, 20}},   // taller pane: centred
      {Rect{10, 4, 21, 60}, 16, 18, Rect{7, 4, 25, 20}},    // shorter: (11 - 18) / 2 = -3
      {Rect{0, 0, 19, 30}, 16, 18, Rect{0, 0, 18, 16}},     // one pixel over: truncated to 0
  };
  for (const Case& c : cases) {
    const Rect icon = TLogPopup::IconRect(c.frame, c.width, c.height);
    EXPECT_EQ(icon.top, c.icon.top);
    EXPECT_EQ(icon.left, c.icon.left);
    EXPECT_EQ(icon.bottom, c.icon.bottom);
    EXPECT_EQ(icon.right, c.icon.right);
  }
}

TEST_F(LogPopup, AClickPopsTheMenuUpAtThePanesCornerOnlyWithASceneBound) {
  const char* layout = "object 'LogP'\n  pane id='LogP' size=24,24 at=40,50\n";
  LayoutResource resource;
  ASSERT_TRUE(ParseLayoutText(layout, resource));
  LHandleStream stream;
  UReanimator::WriteObjectData(resource.objects[0], stream);
  stream.SetMarker(0, streamFrom_Start);
  auto* pane = new TLogPopup(&stream);
  pane->PutInside(fWindow.get());
  fLog.fEntries = {{kJ2000 - 0.5, "Vega", 7}};
  static int popped = 0;
  static SInt16 itemUnder = -1;
  popped = 0;
  UPopUpMenus::SetScriptedAnswer([](LMenu* menu, Point, SInt16 item) {
    ++popped;
    itemUnder = item;
    return UPopUpMenus::MakeAnswer(menu->GetMenuID(), 2);
  });
  SMouseDownEvent click;
  pane->ClickSelf(click);
  EXPECT_EQ(popped, 0) << "no scene: nothing";
  pane->SetScene(fScene);
  pane->ClickSelf(click);
  EXPECT_EQ(popped, 1);
  EXPECT_EQ(itemUnder, 0) << "the menu's top-left at the point";
  EXPECT_EQ(gOpened, std::vector<std::string>{"Vega"});
}

}  // namespace
}  // namespace toolbartest
