// The enclosures plug-in in the plug-in host over a sky view on the Earth: its items in an
// object's contextual menu and their submenu, its commands, its preferences, adding a log
// entry, marking the objects that have enclosures while drawing, and the remote-telescope
// test.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bodies/PlanetTypes.h"
#include "document/TSituation.h"
#include "foundation/containers/LArray.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LMenu.h"
#include "internet/UNetscape.h"
#include "location/TPlanetLocation.h"
#include "location/TStationaryLocation.h"
#include "observing/enclosures/TDudiPlugin.h"
#include "observing/enclosures/TEnclosure.h"
#include "observing/log/TLogView.h"
#include "plugins/UPlugins.h"
#include "scene/TContextPopupHelper.h"
#include "scene/TPluginHost.h"
#include "scene/TScene.h"
#include "tests/observing/enclosures/EnclosureFixture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptedFilePanels.h"
#include "tests/scene/SceneTestFixture.h"
#include "tests/support/situation/CountingPlanets.h"
#include "time/TFlowingTime.h"

namespace enclosuretest {
namespace fs = std::filesystem;

namespace {

// Edition profiles: the plain one, and one that allows bookmarks.
class BookmarkEdition : public TProduct {
 public:
  // The plain product answers no here, which the preferences test relies on: it stores the drop
  // setting under both products and compares.
  bool AllowBookmarks() const override { return true; }
  bool AllowLogEntries() const override { return true; }
};

class EnclosuresPlugin : public scenetest::SceneTest {
 protected:
  // The folders and the cached paths must be in place before the host makes the plug-in, which
  // opens its index in them. The scene and its location are ready by then too.
  void SetUp() override {
    SceneTest::SetUp();
    fFolders = std::make_unique<testsupport::ScopedFolders>("enclosures-plugin");
    // Paths cached by an earlier test would point at folders that are gone.
    UOptions::ForgetFolders();
    ASSERT_TRUE(UOptions::CacheFolders());
    gAlerts = Alerts();
    // Alerts go to a scripted answer and are recorded in gAlerts, so no test waits for a user.
    UAskUser::SetAskUserProc(&Answer);
    KeyedSelection::RegisterKeyed();
    fRegistry->AddLayerHandler(new CountingPlanetHandler(false));
    fSituation = NewSituation();
    fLocation = new TPlanetLocation(kEarthID);
    fSituation->SetLocation(fLocation, false, false);
    fLocation->SetLatitude(40.0 * kRadiansPerDegree, true, true);
    fScene = NewScene(fSituation, 400, 300);
    TScene::SwitchActiveScene(fScene);
    // The factory hands the host just this one plug-in, so what the host answers in these tests
    // comes from it.
    fHost = std::make_unique<UPlugins>(nullptr, "", nullptr, [](TValueList*) {
      UPlugins::PluginList list;
      list.push_back(std::make_unique<TDudiPlugin>(nullptr));
      return list;
    });
    // The host owns the plug-in; this pointer is good until fHost is reset.
    fPlugin = TDudiPlugin::sOnlyInstance;
    ASSERT_NE(fPlugin, nullptr);
  }
  // The host goes first, so that the plug-in writes its index while the scratch folders still
  // exist. The product is put back last of the shared settings, since a test may have installed
  // its own edition.
  void TearDown() override {
    fHost.reset();
    TScene::SwitchActiveScene(nullptr);
    UAskUser::SetAskUserProc(nullptr);
    UOptions::ForgetFolders();
    fFolders.reset();
    TProduct::SetProduct(nullptr);
    SceneTest::TearDown();
  }
  // The contextual menu of the object: "text|command|on/off" (texts in Mac Roman),
  // separators "-"; a submenu's items follow its item, indented by ">".
  std::vector<std::string> Menu(TSelection* object) {
    TContextPopupHelper helper(131, 1, QDPoint(150, 200), fScene, 0, object, nullptr);
    LMenu* menu = helper.GetMenu();
    helper.BuildPopup(menu);
    std::vector<std::string> items;
    Describe(menu, "", items);
    return items;
  }
  static void Describe(LMenu* menu, const std::string& indent, std::vector<std::string>& items) {
    // Menu items are numbered from 1, up to and including the count.
    for (SInt16 i = 1; i <= menu->CountItems(); ++i) {
      const std::string text = menu->GetItemText(i);
      if (text.empty() || text == "-") {
        items.push_back(indent + "-");
        continue;
      }
      // Items without a command of their own can answer a negative number; these are all shown as
      // 0, so the expected texts need not depend on it.
      const CommandT command = std::max<CommandT>(menu->CommandFromIndex(i), 0);
      items.push_back(indent + text + "|" + std::to_string(command) + "|" + (menu->IsItemEnabled(i) ? "on" : "off"));
      // The submenu's lines come straight after their parent, one ">" deeper.
      if (LMenu* submenu = menu->GetItemSubmenu(i)) Describe(submenu, indent + ">", items);
    }
  }
  // The items of the plug-in: those of its commands and submenu.
  static std::vector<std::string> Ours(const std::vector<std::string>& all) {
    // The filter works on text prefixes: "|1204" takes in commands 12040 to 12049, "|1203" those
    // from 12030, and "|121" the entry commands from 12101 on. Submenu lines are kept by their ">"
    // whatever their command, which is how separators and headings get through.
    std::vector<std::string> ours;
    for (const std::string& item : all)
      if (item.find("|1204") != std::string::npos || item.find("|1203") != std::string::npos ||
          item.find("|121") != std::string::npos || item.rfind(">", 0) == 0 || item.rfind("Observing Log", 0) == 0)
        ours.push_back(item);
    return ours;
  }
  // This puts a record in the database but writes no entry file, so opening such an entry finds
  // its file missing.
  void AddLog(const char* name, UInt32 key, double date) {
    TLogEnclosure entry(LStr255(name), key, 0, date);
    fPlugin->AddEnclosureToDatabase(&entry);
  }

  // Declared before the host, the folders would outlive it even without TearDown, as members are
  // destroyed in reverse order.
  std::unique_ptr<testsupport::ScopedFolders> fFolders;
  std::unique_ptr<UPlugins> fHost;
  TDudiPlugin* fPlugin = nullptr;
  TSituation* fSituation = nullptr;
  TPlanetLocation* fLocation = nullptr;
  TScene* fScene = nullptr;
};

TEST_F(EnclosuresPlugin, AnObjectWithoutEnclosuresGetsTheNewEntryItemAndItsOwnAddress) {
  KeyedSelection vega("Vega#7");
  // The byte C9 is the ellipsis in Mac Roman, and D5 further down is the apostrophe.
  EXPECT_EQ(Ours(Menu(&vega)), (std::vector<std::string>{"Add Observing-Log Entry\xC9|12045|on"}));
  vega.fAddress = "https://example.org/vega";
  const std::vector<std::string> all = Menu(&vega);
  EXPECT_NE(std::find(all.begin(), all.end(), "Open This Object\xD5s Own Web Page|12030|on"), all.end());
  testsupport::NamedSelection unselectable("unselectable", false, false);
  // An object that cannot be selected gets none of the plug-in's items, not even the one for a new
  // entry.
  EXPECT_TRUE(Ours(Menu(&unselectable)).empty());
}

TEST_F(EnclosuresPlugin, ThreeEntriesMakeASubmenuInDateOrderAndTheirCommandsOpenThem) {
  // The entries are added out of date order, so an order taken from the records would fail below.
  AddLog("Vega", 7, 2451547.0);
  AddLog("Vega", 7, 2451545.5);
  AddLog("Vega", 7, 2451546.0);
  KeyedSelection vega("Vega#7");
  const std::vector<std::string> ours = Ours(Menu(&vega));
  // Seven lines: the parent item, then in the submenu the new-entry item, a separator, the heading
  // and three entries.
  ASSERT_EQ(ours.size(), 7u) << ::testing::PrintToString(ours);
  EXPECT_EQ(ours[0].substr(0, ours[0].find('|')), "Observing Log (3)");
  EXPECT_EQ(ours[1], ">Add Observing-Log Entry\xC9|12045|on");
  EXPECT_EQ(ours[2], ">-");
  EXPECT_EQ(ours[3], ">Entries|0|off");
  std::vector<std::string> names;
  for (double date : {2451545.5, 2451546.0, 2451547.0}) {
    LStr255 name;
    // The expected text is taken from the enclosure's own name for that date, so the test does not
    // fix a date format; the menu sets four spaces before it.
    TLogEnclosure(LStr255("Vega"), 7, 0, date).GetName(name);
    names.push_back("    " + std::string(reinterpret_cast<const char*>(name.ConstTextPtr()), name.Length()));
  }
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(ours[std::size_t(4 + i)], ">" + names[std::size_t(i)] + "|" + std::to_string(12101 + i) + "|on");

  // Choosing an entry opens it: its file is missing, so the user is asked (and says cancel:
  // the entry leaves the database).
  gAlerts.answers = {UAskUser::kCancelAnswer};
  // The entry commands count from 12101 in the menu's date order, so 12102 is the entry of
  // 2451546.0.
  EXPECT_TRUE(fHost->DoContextualPopup(&vega, fScene, 0, 0, 12102));
  ASSERT_EQ(gAlerts.lists, std::vector<SInt16>{10032});
  EXPECT_EQ(vega.GetNumberOfLogEntries(fSituation), 2);
  // The numbers are worked out afresh from the remaining entries: with two left, 12103 is past the
  // end and is refused.
  EXPECT_FALSE(fHost->DoContextualPopup(&vega, fScene, 0, 0, 12103)) << "there are only two now";
}

TEST_F(EnclosuresPlugin, TheEntryCommandOfALinkIsNotTaken) {
  const unsigned char address[] = "https://example.org";
  TURLEnclosure link(LStr255("Vega"), 7, 0, LStr255("page"), address, 19);
  fPlugin->AddEnclosureToDatabase(&link);
  KeyedSelection vega("Vega#7");
  // 12101 would be the first entry, but the object has a link and no log entry, so the command is
  // left untaken and no alert appears.
  EXPECT_FALSE(fHost->DoContextualPopup(&vega, fScene, 0, 0, 12101));
  EXPECT_TRUE(gAlerts.lists.empty());
}

TEST_F(EnclosuresPlugin, TheMarkersCommandTogglesAndNamesWhatItWillDo) {
  std::vector<std::string> texts;
  std::vector<UInt16> marks;
  // The rounds see the markers off, on and off again. The command is given after the first two
  // only, so the markers end as they began.
  for (int i = 0; i < 3; ++i) {
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 name = {0};
    fHost->FindCommandStatus(TDudiPlugin::kLogMarkersCommand, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled);
    texts.emplace_back(reinterpret_cast<const char*>(name + 1), name[0]);
    marks.push_back(mark);
    if (i < 2) {
      // The command is carried out although the answer is false, which lets it pass on to other
      // takers.
      EXPECT_FALSE(fPlugin->ObeyCommand(TDudiPlugin::kLogMarkersCommand, nullptr)) << "goes on";
    }
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"Show Log Markers", "Hide Log Markers", "Show Log Markers"}));
  EXPECT_EQ(marks, (std::vector<UInt16>{0, 18, 0}));
  EXPECT_FALSE(fPlugin->GetShowLogMarkers());
}

TEST_F(EnclosuresPlugin, DropsAreStoredAsAllowedOnlyWhereTheEditionAllowsBookmarks) {
  TValueList preferences(0, 2);
  fPlugin->WritePrefsToValueList(&preferences);
  // Starting from 1 shows that the 0 was really read from the list and is not a leftover.
  unsigned char drops = 1;
  ASSERT_TRUE(preferences.GetBoolean(10108, 21, drops));
  EXPECT_EQ(drops, 0) << "the plain edition allows no bookmarks";
  TProduct::SetProduct(new BookmarkEdition);
  // The same list is written again; the value must follow the product in force at the time of
  // writing.
  fPlugin->WritePrefsToValueList(&preferences);
  ASSERT_TRUE(preferences.GetBoolean(10108, 21, drops));
  EXPECT_EQ(drops, 1);
  // The write above stored the markers as off, so setting this item by hand shows that reading
  // takes it from the list.
  preferences.SetBoolean(10108, 22, 1, 0);
  fPlugin->ReadPrefsFromValueList(&preferences);
  EXPECT_TRUE(fPlugin->GetShowLogMarkers());
}

TEST_F(EnclosuresPlugin, AddingAnEntryWritesItsFileAndASecondInTheSameMinuteOnlyAsks) {
  KeyedSelection vega("Vega#7");
  EXPECT_TRUE(fHost->DoContextualPopup(&vega, fScene, 0, 0, TDudiPlugin::kAddLogEntryCommand));
  EXPECT_EQ(vega.GetNumberOfLogEntries(fSituation), 1);
  double date = fSituation->GetTime()->GetJulianDate();
  // Entries are filed under local time, so the situation's Julian date has to be shifted by the
  // location first; the unshifted date could name another file or day.
  fLocation->AdjustTimeToLocal(date);
  LFile file;
  TLogEnclosure::StaticGetFile(file, 0, date, 7);
  ASSERT_FALSE(file.IsPathEmpty());
  // The list read from the file is the caller's to delete, as is the selection made from it below.
  std::unique_ptr<TValueList> list(TValueList::File2ValueList(file, 1));
  ASSERT_NE(list, nullptr);
  // A new entry starts with these default values, written to the file before the user has changed
  // anything.
  const TLogView::Fields fields = TLogView::ReadFields(*list);
  EXPECT_EQ(fields.minutes, 20);
  EXPECT_EQ(fields.seeing, 3);
  EXPECT_EQ(fields.transparency, 4);
  std::unique_ptr<TSelection> object(TSelection::CreateSelection(list.get(), 1));
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(object->AreEqual(&vega));
  EXPECT_TRUE(gAlerts.lists.empty()) << "the file is there: opening asks nothing";

  // The situation's time is not moved on between the two commands, so the second would need the
  // same file name, made of minute and key. It counts as taken, but only brings up the alert.
  EXPECT_TRUE(fHost->DoContextualPopup(&vega, fScene, 0, 0, TDudiPlugin::kAddLogEntryCommand));
  EXPECT_EQ(gAlerts.lists, std::vector<SInt16>{10266});
  EXPECT_EQ(vega.GetNumberOfLogEntries(fSituation), 1) << "no second entry";
}

TEST_F(EnclosuresPlugin, ObjectsWithEnclosuresAreMarkedWithoutReadingARecord) {
  AddLog("Vega", 7, 1.0);
  PDrawSetup setup{};
  // A setup answer of 0 tells the caller that there is nothing to do for the frame; 1 asks for the
  // step per object.
  EXPECT_EQ(TDudiPlugin::EnclosureDrawTimeSetup(&setup), 0) << "markers are off";
  fPlugin->ObeyCommand(TDudiPlugin::kLogMarkersCommand, nullptr);
  EXPECT_EQ(TDudiPlugin::EnclosureDrawTimeSetup(&setup), 1);
  // The host collects the active functions here, so this has to come after the markers are
  // switched on and before objects are passed through.
  fHost->SetupDrawTimeFunctions(fScene);
  ASSERT_TRUE(fHost->HasActiveDrawTimeFunctions());
  const std::size_t reads = TDudiPlugin::sRecordReads;
  // Key 7 has an entry and key 8 has none, so the answer must differ between them.
  for (SInt32 key : {7, 8}) {
    PDrawTimeObject object;
    fHost->InitializeDrawTimeObject(object);
    object.objectID = key;
    EXPECT_EQ(fHost->DoDrawTimeFunctions(fScene, &object, false), key == 7) << key;
  }
  // The marks came from the keys alone: the count of records read has not moved.
  EXPECT_EQ(TDudiPlugin::sRecordReads, reads);
}

TEST_F(EnclosuresPlugin, HoldingTheMarkerKeyMarksLikeTheMarkersCommand) {
  AddLog("Vega", 7, 1.0);
  PDrawSetup setup{};
  // The field taken is the answer to the key itself, and marking is what the setup then answers.
  // The steps share one state: j goes down and marks, k is ignored and the marking stays, and J
  // going up ends it although j had begun it.
  struct Step {
    char key;
    bool down;
    bool taken;
    std::int32_t marking;
  };
  // The key in either case; another key changes nothing; letting go ends the marking.
  constexpr Step kSteps[] = {{'j', true, true, 1}, {'k', false, false, 1}, {'J', false, true, 0},
                             {'J', true, true, 1}, {'j', false, true, 0}, {'x', true, false, 0}};
  for (const Step& step : kSteps) {
    // The markers command is not given in this test, so any marking comes from the held key.
    EXPECT_EQ(fHost->PeekAtMarkerKey(step.key, step.down), step.taken) << step.key;
    EXPECT_EQ(TDudiPlugin::EnclosureDrawTimeSetup(&setup), step.marking) << step.key << step.down;
  }
  fHost->PeekAtMarkerKey('J', true);
  fHost->SetupDrawTimeFunctions(fScene);
  PDrawTimeObject object;
  fHost->InitializeDrawTimeObject(object);
  object.objectID = 7;
  EXPECT_TRUE(fHost->DoDrawTimeFunctions(fScene, &object, false));
  // The key is let go again, so that no held state is left behind.
  fHost->PeekAtMarkerKey('J', false);
}

TEST_F(EnclosuresPlugin, TheMarkerColourIsKeptWithThePluginPreferences) {
  TValueList preferences(0, 2);
  fHost->SetMarkerColour(RGBColor{1000, 2000, 3000});
  fPlugin->WritePrefsToValueList(&preferences);
  RGBColor stored{};
  ASSERT_TRUE(preferences.GetRGB(10108, 23, &stored));
  EXPECT_EQ(stored.red, 1000);
  EXPECT_EQ(stored.blue, 3000);
  // Another colour is set in between, so that the value 2000 checked next can only have come from
  // reading the list.
  fHost->SetMarkerColour(RGBColor{65535, 0, 0});
  fPlugin->ReadPrefsFromValueList(&preferences);
  EXPECT_EQ(fHost->GetMarkerColour().green, 2000);
  // A list without the colour leaves the host's as it is.
  TValueList empty(0, 2);
  fPlugin->ReadPrefsFromValueList(&empty);
  EXPECT_EQ(fHost->GetMarkerColour().green, 2000);
}

TEST_F(EnclosuresPlugin, AFoundLinkPublishesItsObjectsDirection) {
  struct Case {
    TCartesian direction;
    UInt16 flags;  // bit 0: the direction's z is positive
  };
  // Both directions have length 1: 0.36 + 0.2304 + 0.4096 in the first, 0.09 + 0.01 + 0.9 in the
  // second. They differ in the sign of z, so both values of the flag are tried.
  const Case kCases[] = {{TCartesian(0.6, -0.48, -0.64), 0}, {TCartesian(-0.3, 0.1, std::sqrt(0.9)), 1}};
  for (const Case& c : kCases) {
    // The key holds x and y but not the sign of z, which is why the link has to carry it in its
    // flags.
    const UInt32 key = TSelection::MakeKeyFromXYZFloat(c.direction);
    const unsigned char address[] = "https://example.org/far";
    TURLEnclosure link(LStr255("Far Object"), key, 0, LStr255("Notes on the far one"), address, 23);
    link.fFlags = c.flags;
    fPlugin->AddEnclosureToDatabase(&link);
    // Cleared in each round, so a direction left from the previous case cannot pass for a new one.
    gDudiFoundCartesian = TCartesian();
    fHost->FindFromStart();
    Str255 name = {0};
    // The search text is part of the link's title, while the name handed back is that of the
    // object.
    ASSERT_TRUE(fHost->FindNext(LStr255("far one"), name));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(name + 1), name[0]), "Far Object");
    // The key keeps 16 bits of x and y.
    EXPECT_NEAR(gDudiFoundCartesian.x, c.direction.x, 1e-4);
    EXPECT_NEAR(gDudiFoundCartesian.y, c.direction.y, 1e-4);
    // The size of z has to be worked out from the rounded x and y, which adds to their error, so
    // the tolerance is ten times wider.
    EXPECT_NEAR(gDudiFoundCartesian.z, c.direction.z, 1e-3);
    // Taken out again, so the next round's search can only find its own link.
    fPlugin->RemoveEnclosureFromDatabase(&link);
  }
}

TEST_F(EnclosuresPlugin, TheImportCommandBringsInTheEntriesOfAFolderOnce) {
  // An entry made here, its file copied away (as from another machine's log) and removed.
  KeyedSelection vega("Vega#7");
  ASSERT_TRUE(fHost->DoContextualPopup(&vega, fScene, 0, 0, TDudiPlugin::kAddLogEntryCommand));
  LArray list(sizeof(TEnclosure*));
  fPlugin->BuildList(7, list);
  ASSERT_EQ(list.GetCount(), 1u);
  TEnclosure* made = nullptr;
  list.FetchItemAt(1, &made);
  // BuildList makes the enclosures for its caller; the unique_ptr takes this one over, as the
  // array holds the pointer only.
  std::unique_ptr<TLogEnclosure> entry(dynamic_cast<TLogEnclosure*>(made));
  ASSERT_NE(entry, nullptr);
  LFile file;
  entry->GetFile(file, 0);
  testsupport::ScratchFolder elsewhere("imported-log");
  fs::create_directories(elsewhere.Path() / "2026_12_17");
  // The copy has to be made before the removal below, which deletes the entry's file along with
  // its record.
  fs::copy_file(*file.GetPathPtr(), elsewhere.Path() / "2026_12_17" / fs::path(*file.GetPathPtr()).filename());
  // A file that is no entry lies beside the day folder; it must neither stop the import nor be
  // counted.
  std::ofstream(elsewhere.Path() / "readme.txt") << "not an entry\n";
  // The link leads back to the folder being imported. An import that followed it would go round in
  // circles or meet the same entry more than once.
  fs::create_directory_symlink(elsewhere.Path(), elsewhere.Path() / "2026_12_17" / "back up");
  fPlugin->RemoveEnclosureFromDatabase(entry.get());
  ASSERT_FALSE(file.FileOrFolderExists());
  ASSERT_EQ(vega.GetNumberOfLogEntries(fSituation), 0);

  Boolean enabled = false, usesMark = false;
  UInt16 mark = 0;
  fHost->FindCommandStatus(TDudiPlugin::kImportLogCommand, enabled, usesMark, mark, nullptr);
  EXPECT_TRUE(enabled);
  ScriptedFilePanels panels;
  struct Step {
    int imported, present;
  };
  // The second import finds the entry in the log already and adds nothing.
  for (const Step step : {Step{1, 0}, Step{0, 1}}) {
    gAlerts = Alerts();
    // The panel's answer is queued before the command, which asks for the folder while it runs.
    panels.QueueChoice(elsewhere.Path().string());
    EXPECT_TRUE(fHost->ObeyCommand(TDudiPlugin::kImportLogCommand, nullptr));
    // The number stays at one in both rounds: the first import adds the entry, the second
    // recognises it.
    EXPECT_EQ(vega.GetNumberOfLogEntries(fSituation), 1);
    ASSERT_EQ(gAlerts.messages.size(), 1u);
    // The message is searched for its counts, such as ": 1 new, 0" in the first round and ": 0
    // new, 1" in the second, so the words around them may change.
    EXPECT_NE(gAlerts.messages[0].find(": " + std::to_string(step.imported) + " new, " + std::to_string(step.present)),
              std::string::npos)
        << gAlerts.messages[0];
  }
  EXPECT_TRUE(file.FileOrFolderExists()) << "the entry's file is back in its day folder";
  // Cancelling the panel imports nothing and says nothing.
  gAlerts = Alerts();
  panels.QueueCancel();
  // A cancelled panel still counts as the command having been taken.
  EXPECT_TRUE(fHost->ObeyCommand(TDudiPlugin::kImportLogCommand, nullptr));
  EXPECT_TRUE(gAlerts.messages.empty());
}

// The request page opens in the browser: only where the edition has the internet object.
TEST_F(EnclosuresPlugin, ARemoteTelescopeServesPlacesOnTheEarthBelow1000MetresWhereTheBrowserIsReached) {
  // The global is put back at the end because it will otherwise point at the local connection
  // after this test returns.
  UNetscape* const before = gInternetConnection;
  UNetscape connection;
  gInternetConnection = &connection;
  // The limit is tried from both sides: 999 metres is accepted and 1000 is already too high.
  fLocation->SetElevation(999.0, 0);
  EXPECT_TRUE(TDudiPlugin::RemoteTelescopeAvailable(fScene));
  gInternetConnection = nullptr;
  EXPECT_FALSE(TDudiPlugin::RemoteTelescopeAvailable(fScene)) << "a render machine has no internet object";
  gInternetConnection = &connection;
  fLocation->SetElevation(1000.0, 0);
  EXPECT_FALSE(TDudiPlugin::RemoteTelescopeAvailable(fScene));
  // The connection is set again by now, so the refusal must come from the location, which is no
  // longer one on a planet. From here on fLocation is not the scene's location.
  fSituation->SetLocation(new TStationaryLocation, false, false);
  EXPECT_FALSE(TDudiPlugin::RemoteTelescopeAvailable(fScene));
  gInternetConnection = before;
}

}  // namespace
}  // namespace enclosuretest
