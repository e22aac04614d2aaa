// The graph's popup and its browser: presets listed from the presets folder by their order
// numbers with the numbers hidden, a preset read into the graph, one that cannot be read
// leaving it as it was; the mode and range commands (the range in use keeps the records);
// and the browser's rows, one a charted object, the Delete key no longer charting one.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "GraphViewFixture.h"
#include "analysis/graph_view/TGraphBrowser.h"
#include "analysis/graph_view/TGraphItem.h"
#include "analysis/graph_view/TGraphPopupHelper.h"
#include "document/UOptions.h"
#include "foundation/files/TFilePanelServices.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LMenu.h"
#include "tests/support/PlanetIDs.h"
#include "tests/support/ScratchFolder.h"

namespace graphviewtest {
namespace fs = std::filesystem;

namespace {

// Redirects the preferences to a scratch folder, so presets are saved and listed there and not
// among the user's own. The folder is held in two places, TFolderModel's preferences location and
// UOptions::sPrefsFolder, and both are saved, redirected and put back together.
class GraphPopup : public GraphView {
 protected:
  void SetUp() override {
    GraphView::SetUp();
    if (IsSkipped()) return;
    fSavedPrefs = UOptions::sPrefsFolder;
    TFolderModel::Get().GetLocationFolder(TFolderModel::kPreferencesLocation, fSavedLocation);
    TFolderModel::Get().SetLocationFolder(TFolderModel::kPreferencesLocation, LFile(fPreferences.String()));
    UOptions::sPrefsFolder = LFile(fPreferences.String());
    // A preset list held from an earlier test would name files of another folder, so it is dropped
    // once the new folder is in place, and again in TearDown before the old one returns.
    TGraphPopupHelper::ForgetPresetList();
  }
  void TearDown() override {
    TGraphPopupHelper::ForgetPresetList();
    // The location goes back only when the saved one resolves to a path.
    if (fSavedLocation.GetFileSystemPath(fSavedPath))
      TFolderModel::Get().SetLocationFolder(TFolderModel::kPreferencesLocation, fSavedLocation);
    UOptions::sPrefsFolder = fSavedPrefs;
    GraphView::TearDown();
  }
  // The folder's name comes from string list 5001, item 16. It is created on demand, and an
  // existing one is no error, so callers can write into the result straight away.
  fs::path Presets() {
    const fs::path folder = fs::path(fPreferences.String()) / ToStdString(LStr255(5001, 16));
    fs::create_directories(folder);
    return folder;
  }
  // A preset: a graph of the given mode charting Jupiter, written as the graph writes it.
  void WritePreset(const std::string& name, SInt32 mode) {
    // The fixture's own view is borrowed to write the file: its mode and selections are changed,
    // stored and then set to the Sun and Moon in altitudes. That is the fixture's starting state,
    // not whatever a test had set before, so call this before changing the graph.
    TGraphView* saved = fView;
    saved->GetPrefs().fGraphMode = mode;
    TValueList list(1, 2);
    TGraphingEngine* engine = saved->GetEngine();
    engine->StopChartingAll();
    engine->StartChartingSelection(TPlanetSelection(9));
    saved->WriteToValueList(&list);
    list.WriteToFile(LFile((Presets() / name).string()));
    // The graph as it was: the Sun and the Moon in altitudes.
    engine->StopChartingAll();
    // The Sun is charted before the Moon, as in the scene, because the order decides their
    // selection numbers.
    engine->StartChartingSelection(TPlanetSelection(kSunID));
    engine->StartChartingSelection(TPlanetSelection(kMoonID));
    saved->GetPrefs().fGraphMode = kGraphAltitude;
  }
  // Google Test makes a new fixture object for each test and destroys it after TearDown, so this
  // member outlives the redirection that points at it.
  testsupport::ScratchFolder fPreferences{"graph-presets"};
  LFile fSavedPrefs, fSavedLocation;
  std::string fSavedPath;
};

TEST_F(GraphPopup, PresetsAreListedByTheirOrderNumbersWhichAreHidden) {
  // Number 2 is written before number 1, so the order expected below can come only from the
  // numbers, not from the order of creation.
  WritePreset("2_Jupiter in separations.txt", kGraphSeparation);
  WritePreset("1_Jupiter in distances.txt", kGraphDistance);
  std::ofstream(Presets() / "3_Broken.txt") << "this is no value list {{{";
  // A folder with a fitting name and a file with another extension must both be passed over: five
  // entries in the folder, three presets. The broken file still counts, since its content matters
  // only when it is chosen.
  fs::create_directories(Presets() / "4_Folder.txt");
  std::ofstream(Presets() / "picture.png") << "x";
  // The commands are read through this reference again after the first DoPopup, so the list has to
  // survive the reading of a preset.
  const auto& presets = TGraphPopupHelper::GetPresetList();
  ASSERT_EQ(presets.size(), 3u);
  EXPECT_EQ(ToStdString(presets[0].name), "Jupiter in distances");
  EXPECT_EQ(ToStdString(presets[1].name), "Jupiter in separations");
  EXPECT_EQ(ToStdString(presets[2].name), "Broken");

  TGraphPopupHelper popup(fView);
  // A preset that cannot be read leaves the graph as it is; the command is still the popup's.
  EXPECT_TRUE(popup.DoPopup(presets[2].command));
  EXPECT_EQ(fView->GetPrefs().fGraphMode, kGraphAltitude);
  EXPECT_EQ(fEngine->GetNumberOfSelections(), 2);
  EXPECT_TRUE(popup.DoPopup(presets[0].command));
  EXPECT_EQ(fView->GetPrefs().fGraphMode, kGraphDistance);
  ASSERT_EQ(fEngine->GetNumberOfSelections(), 1);
  const TPlanetSelection jupiter(9);
  // Selection numbers start at 1, unlike the indices of a record's values, which start at 0.
  EXPECT_EQ(fEngine->GetSelectionNumber(&jupiter), 1);
}

TEST_F(GraphPopup, TheMenuListsPresetsModesAndRangesWithTheCurrentOnesChecked) {
  WritePreset("1_Mine.txt", kGraphSeparation);
  TGraphPopupHelper popup(fView);
  LMenu menu(1, LStr255(""));
  popup.BuildPopup(&menu);
  std::vector<std::string> texts;
  // Menu items count from 1 and the vector from 0, so texts[0] is menu item 1.
  for (SInt16 i = 1; i <= menu.CountItems(); ++i) texts.push_back(menu.IsSeparator(i) ? "-" : menu.GetItemText(i));
  ASSERT_GE(texts.size(), 19u);
  EXPECT_EQ(texts[0], "Objects");
  EXPECT_FALSE(menu.IsItemEnabled(1)) << "headings are disabled";
  EXPECT_NE(texts[1].find("Clear All"), std::string::npos);
  // The one preset takes a single entry between Clear All and Save as Preset. A second one would
  // shift every index checked after it.
  EXPECT_NE(texts[2].find("Mine"), std::string::npos);
  EXPECT_NE(texts[3].find("Save as Preset"), std::string::npos);
  EXPECT_EQ(texts[4], "-");
  const SInt16 altitude = menu.IndexFromCommand(1101), separation = menu.IndexFromCommand(1100);
  EXPECT_EQ(menu.GetItemMark(altitude), 18);
  EXPECT_EQ(menu.GetItemMark(separation), 0);
  EXPECT_EQ(menu.GetItemMark(menu.IndexFromCommand(1110)), 18) << "2 days, the range in use";
  EXPECT_EQ(menu.GetItemMark(menu.IndexFromCommand(1108)), 0);
  // Menu order is not the order of the command numbers: 1113 stands below 1122.
  EXPECT_GT(menu.IndexFromCommand(1113), menu.IndexFromCommand(1122));
}

TEST_F(GraphPopup, TheRangeInUseKeepsTheRecordsAndAModeChangeDropsThem) {
  // Drawing makes the engine compute its records, so NeedsUpdate starts out false and a later true
  // comes from a command.
  if (!Draw()) GTEST_SKIP() << "no OpenGL";
  TGraphPopupHelper popup(fView);
  EXPECT_TRUE(popup.DoPopup(1110));  // 2 days, as before
  EXPECT_FALSE(fEngine->NeedsUpdate());
  EXPECT_TRUE(popup.DoPopup(1111));
  EXPECT_EQ(fEngine->GetTimeRange(), 7.0);
  EXPECT_TRUE(fEngine->NeedsUpdate());
  // Drawn again to clear the update that the new range asked for; otherwise the check after the
  // mode change would pass without it.
  ASSERT_TRUE(Draw());
  int modeMessages = 0;
  struct Counter : LListener {
    int* count;
    // The comparison adds 1 for a mode message and 0 for any other.
    void ListenToMessage(const TMessage* m) override { *count += m->GetMessage() == TGraphView::kModeChangedMessage; }
  } counter;
  counter.count = &modeMessages;
  fView->AddListener(&counter);
  EXPECT_TRUE(popup.DoPopup(1106));
  // The listener is a local object, so it is taken off the view before it goes out of scope.
  fView->RemoveListener(&counter);
  EXPECT_EQ(fView->GetPrefs().fGraphMode, kGraphElongation);
  EXPECT_TRUE(fEngine->NeedsUpdate());
  EXPECT_EQ(modeMessages, 1);
  // The result does not tell success: clearing returns false although the selections are gone,
  // while presets, modes and ranges return true.
  EXPECT_FALSE(popup.DoPopup(1121)) << "clear all";
  EXPECT_EQ(fEngine->GetNumberOfSelections(), 0);
}

// Saving: the name becomes a file name of the presets folder, whatever it holds; the file
// lists under that name with its number hidden, and reads back as the graph it stored.
TEST_F(GraphPopup, ASavedPresetsNameIsEscapedIntoAFileOfThePresetsFolder) {
  struct Case {
    const char* name;
    const char* file;
  };
  // Each save adds a file, so a case's number is its place in this table. Separators, colons and
  // the percent sign are escaped wherever they stand, a dot only at the start: "../../outside"
  // becomes "%2E.%2F..%2Foutside". Escaping the percent sign itself keeps the way back to the name
  // unambiguous.
  const Case kCases[] = {
      {"Planets", "1_Planets.txt"},
      {"Sun/Moon", "2_Sun%2FMoon.txt"},
      {"12:00 sky", "3_12%3A00 sky.txt"},
      {".hidden", "4_%2Ehidden.txt"},
      {"../../outside", "5_%2E.%2F..%2Foutside.txt"},
      {"100% sky", "6_100%25 sky.txt"},
      {"a\\b", "7_a%5Cb.txt"},
      {"..", "8_%2E..txt"},
  };
  fView->GetPrefs().fGraphMode = kGraphDistance;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The number passed here is 0, so the two characters of number and underscore are cut from
    // both sides. A tenth case would have a longer prefix and need another cut.
    EXPECT_EQ(TGraphPopupHelper::PresetFileName(0, c.name).substr(2), std::string(c.file).substr(2));
    LFile saved;
    ASSERT_TRUE(TGraphPopupHelper::SavePreset(fView, c.name, &saved));
    std::string path;
    ASSERT_TRUE(saved.GetFileSystemPath(path));
    // The folder is made canonical because the saved path comes back resolved, and a scratch
    // folder reached through a link would compare unequal.
    EXPECT_EQ(fs::path(path), fs::canonical(Presets()) / c.file);
    EXPECT_TRUE(fs::is_regular_file(Presets() / c.file));
  }
  // Nothing beside the presets folder, nothing left over in it.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fPreferences.String())) {
    if (entry.is_directory()) {
      EXPECT_EQ(entry.path(), Presets());
    } else {
      EXPECT_EQ(entry.path().parent_path(), Presets());
      // A temporary file left behind by saving would show up here by its extension.
      EXPECT_EQ(entry.path().extension(), ".txt") << entry.path();
    }
  }
  const auto& presets = TGraphPopupHelper::GetPresetList();
  ASSERT_EQ(presets.size(), std::size(kCases));
  for (std::size_t i = 0; i < presets.size(); ++i) EXPECT_EQ(ToStdString(presets[i].name), kCases[i].name);

  // The mode is moved away from the saved one, so the distance graph expected below can come only
  // from the file.
  fView->GetPrefs().fGraphMode = kGraphAltitude;
  TGraphPopupHelper popup(fView);
  EXPECT_TRUE(popup.DoPopup(presets[1].command));
  EXPECT_EQ(fView->GetPrefs().fGraphMode, kGraphDistance) << "read back as saved";
  EXPECT_EQ(fEngine->GetNumberOfSelections(), 2);
}

TEST_F(GraphPopup, APresetOfTheSameNameIsReplacedInItsPlaceAndBadNamesWriteNothing) {
  fView->GetPrefs().fGraphMode = kGraphSeparation;
  ASSERT_TRUE(TGraphPopupHelper::SavePreset(fView, "Mine"));
  ASSERT_TRUE(TGraphPopupHelper::SavePreset(fView, "Other"));
  fView->GetPrefs().fGraphMode = kGraphMagnitude;
  // The second save under "Mine" must keep number 1 and not add a "3_Mine.txt"; the changed mode
  // tells the new content from the old.
  ASSERT_TRUE(TGraphPopupHelper::SavePreset(fView, "Mine"));
  std::vector<std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(Presets())) files.push_back(entry.path().filename());
  // A directory iterator gives its entries in no fixed order.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"1_Mine.txt", "2_Other.txt"}));
  LFile mine((Presets() / "1_Mine.txt").string());
  std::unique_ptr<TValueList> stored(TValueList::File2ValueList(mine, 1));
  ASSERT_NE(stored, nullptr);
  fView->GetPrefs().fGraphMode = kGraphAltitude;
  fView->ReadFromValueList(stored.get());
  EXPECT_EQ(fView->GetPrefs().fGraphMode, kGraphMagnitude) << "the new state replaced the old";

  // An empty name, and one of 300 characters, longer than the 255 bytes that file systems commonly
  // allow.
  for (const std::string& bad : {std::string(), std::string(300, 'x')}) {
    EXPECT_FALSE(TGraphPopupHelper::SavePreset(fView, bad)) << bad.size();
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(Presets()), fs::directory_iterator()), 2);

  // A preset that is a link to a file elsewhere is not written through.
  const fs::path outside = fs::path(fPreferences.String()) / "outside.txt";
  std::ofstream(outside) << "untouched";
  // With its number hidden the link is listed as "Link", so saving under that name aims at this
  // very entry.
  fs::create_symlink(outside, Presets() / "3_Link.txt");
  EXPECT_FALSE(TGraphPopupHelper::SavePreset(fView, "Link"));
  std::ifstream in(outside);
  std::string text;
  std::getline(in, text);
  EXPECT_EQ(text, "untouched");
}

// The popup's command asks for the name in a save panel; the preset goes into the presets
// folder wherever the panel pointed.
TEST_F(GraphPopup, ThePopupSavesUnderTheNameTypedInThePanel) {
  // Answers at once without showing a panel, and keeps the request so the test can check what was
  // asked.
  struct Panels : TFilePanelServices {
    PanelAnswer RunModalPanel(const PanelRequest& request) override {
      asked = request;
      PanelAnswer answer;
      answer.status = 0;
      answer.confirmed = true;
      // Only the last part of this path may count: its folder is ignored, its extension is not
      // doubled, and its colon is escaped to "%3A".
      answer.chosen = {"/somewhere/else/Evening: planets.txt"};
      return answer;
    }
    PanelRequest asked;
  } panels;
  TFilePanelServices::Install(&panels);
  TGraphPopupHelper popup(fView);
  EXPECT_FALSE(popup.DoPopup(TGraphPopupHelper::kSavePreset));
  // The installed pointer refers to a local object, so it is removed before the checks, where a
  // failed ASSERT would leave the test early.
  TFilePanelServices::Install(nullptr);
  EXPECT_EQ(panels.asked.kind, TFilePanelServices::kSaveFilePanel);
  EXPECT_EQ(fs::canonical(panels.asked.startFolder), fs::canonical(Presets()));
  EXPECT_TRUE(fs::is_regular_file(Presets() / "1_Evening%3A planets.txt"));
  ASSERT_EQ(TGraphPopupHelper::GetPresetList().size(), 1u);
  EXPECT_EQ(ToStdString(TGraphPopupHelper::GetPresetList()[0].name), "Evening: planets");
}

// ---------------------------------------------------------------------------------------
// The browser

class GraphList : public GraphView {
 protected:
  void SetUp() override {
    GraphView::SetUp();
    if (IsSkipped()) return;
    SPaneInfo info = scenetest::PaneOfSize(150, 100);
    // The view was given its scene before this pane existed. The pane needs its ID and its place
    // in the window before SetScene is called a second time, or the view would not find it.
    info.paneID = TGraphView::kGraphBrowserPaneID;
    fBrowser = new TGraphBrowser(info, SViewInfo(), LStr255("Graph"), nullptr);
    fBrowser->PutInside(fWindow.get());
    fBrowser->PlaceInSuperImageAt(420, 0, false);
    fBrowser->Show();
    fView->SetScene(fScene);  // finds its list
  }
  std::vector<TDataBrowserItem*> RowItems() const {
    std::vector<TDataBrowserItem*> rows;
    DataBrowserItemArray& items = fBrowser->GetItems();
    // The item array counts from 1.
    for (ArrayIndexT i = 1; i <= ArrayIndexT(items.GetCount()); ++i) {
      TDataBrowserItem* row = nullptr;
      items.FetchItemAt(i, row);
      rows.push_back(row);
    }
    return rows;
  }
  // The planet IDs of the rows in ascending order, so expected lists must ascend too and the order
  // on screen is not tested. A row that holds no planet gives -1, which makes the comparison fail.
  std::vector<long> Rows() const {
    std::vector<long> ids;
    for (TDataBrowserItem* row : RowItems()) {
      auto* item = dynamic_cast<TGraphItem*>(row);
      auto* planet = item != nullptr ? dynamic_cast<TPlanetSelection*>(item->GetSelection()) : nullptr;
      ids.push_back(planet != nullptr ? planet->GetPlanetID() : -1);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  TGraphBrowser* fBrowser = nullptr;  // the window's
};

TEST_F(GraphList, OneRowAChartedObjectAndTheDeleteKeyStopsChartingIt) {
  ASSERT_EQ(fView->GetBrowser(), fBrowser);
  EXPECT_EQ(Rows(), (std::vector<long>{kSunID, kMoonID}));
  // Charting adds the row at once, with no drawing in between.
  fEngine->StartChartingSelection(TPlanetSelection(9));
  EXPECT_EQ(Rows(), (std::vector<long>{kSunID, kMoonID, 9}));
  for (TDataBrowserItem* row : RowItems()) {
    auto* planet = dynamic_cast<TPlanetSelection*>(static_cast<TGraphItem*>(row)->GetSelection());
    // The Delete key acts on the selected row, so Jupiter's is picked out by its planet ID.
    if (planet->GetPlanetID() == 9) fBrowser->SelectItem(row);
  }
  // The name cell is the row's to draw, beside its swatch.
  LStr255 text;
  SInt16 font = 0, truncation = 0, justification = 0;
  FRect rect;
  EXPECT_EQ(fBrowser->GetSelectedItem()->GetItemDescriptor(kColumnName, text, font, truncation, rect, justification),
            TDataBrowserItem::kNotSupported);
  fBrowser->fDeleteAllowed = false;
  fBrowser->DeleteKeyHit();
  EXPECT_EQ(fEngine->GetNumberOfSelections(), 3) << "deleting not allowed";
  fBrowser->fDeleteAllowed = true;
  fBrowser->DeleteKeyHit();
  EXPECT_EQ(fEngine->GetNumberOfSelections(), 2);
  EXPECT_EQ(Rows(), (std::vector<long>{kSunID, kMoonID}));
}

TEST_F(GraphList, TheSunThatAnElongationGraphPutsFirstIsListedOnceTheGraphIsDrawn) {
  fEngine->StopChartingAll();
  fEngine->StartChartingSelection(TPlanetSelection(testsupport::kMarsID));
  fEngine->StartChartingSelection(TPlanetSelection(testsupport::kJupiterID));
  EXPECT_EQ(Rows(), (std::vector<long>{testsupport::kMarsID, testsupport::kJupiterID}));
  fView->GetPrefs().fGraphMode = kGraphElongation;
  // The mode was written straight into the preferences, so the engine has to be told of it.
  fEngine->PrefsChanged();
  // The engine puts the Sun in while the graph is drawn, so two selections become three and the
  // browser gains its row only now.
  ASSERT_TRUE(Draw());
  ASSERT_EQ(fEngine->GetNumberOfSelections(), 3);
  EXPECT_EQ(Rows(), (std::vector<long>{kSunID, testsupport::kMarsID, testsupport::kJupiterID}));
}

}  // namespace
}  // namespace graphviewtest
