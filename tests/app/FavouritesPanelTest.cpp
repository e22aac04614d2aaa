// The favourites of a sky window in the running program: document rows show where and when
// their stored sky is as opening it sets it, read in idle time one row a tick and only once
// drawn; a selected favourite opens half a second later into the window's document as one
// undoable step; the full-reset check box rewrites only documents it can rewrite whole.
// Time is driven through the reader's and the opener's ticks on a clock of the test's own.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "framework/LEditText.h"
#include "OlderDocumentFile.h"
#include "document/TMultiUndoer.h"
#include "foundation/files/FileExtensions.h"
#include "foundation/geometry/FRect.h"
#include "location/TLocation.h"
#include "location/TPlanetLocation.h"
#include "observing/favourites/TCVFDataReader.h"
#include "observing/favourites/TDelayedFileOpener.h"
#include "observing/favourites/TGoFileBrowser.h"
#include "observing/favourites/TGoFileItem.h"
#include "observing/favourites/TGoFolderItem.h"
#include "observing/favourites/TGoFilePanel.h"
#include "observing/favourites/TGoMediaFileDataReader.h"
#include "observing/favourites/TGoMediaItem.h"
#include "observing/favourites/TFavouriteMovieRecord.h"
#include "app/TXApplication.h"
#include "app/TDocDropper.h"
#include "framework/LDragAndDrop.h"
#include "scene/TSceneViewServices.h"
#include "platform/Image.h"
#include "render/TOpenGLDrawer.h"
#include "scene/TScene.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptedFilePanels.h"
#include "app/AlertScript.h"
#include "foundation/files/NavigationServices.h"
#include "render/LCommander.h"
#include "tests/support/TestMedia.h"
#include "tests/support/Text.h"
#include "time/OstrelDateTimeRec.h"
#include "time/TFlowingTime.h"
#include "time/UTimeFormatting.h"
#include "time/UTimeUtilities.h"
#include "ui/alerts/UModalDialogs.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowserServices.h"

namespace fs = std::filesystem;

namespace {

double gNow = 1000.0;
double TestClock() { return gNow; }
std::vector<std::string> gAsked;
SInt32 Answer(SInt16, const LStr255& text, const LStr255&, SInt16, SInt16, SInt16) {
  gAsked.push_back(Text(text));
  return UModalDialogs::kAnswerOK;
}

struct StoredSky {
  const char* name;
  double latitude, longitude;  // radians
  double julianDate;           // UT
  FlowT flow;
  const char* flowText;
};

class FavouritesPanel : public ApplicationTest {
 protected:
  FavouritesPanel() : ApplicationTest("favourites") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    // The user's favourites are kept with the preferences.
    fFavourites = fFolders->PreferencesPath("Stored Views");
    fs::create_directories(fFavourites);
    ASSERT_NE(StartAndTakeTopScene(), nullptr);
    fDocument = TCorvantisDoc::GetTopDocument();
    ASSERT_NE(fDocument, nullptr);
    fBrowser = dynamic_cast<TGoFileBrowser*>(fDocument->GetWindow()->FindPaneByID(TGoFilePanel::kBrowserPaneID));
    ASSERT_NE(fBrowser, nullptr) << "the sky window's favourites tab holds the favourites browser";
    EXPECT_EQ(fBrowser->GetDocument(), fDocument);
    fExtension = Text(gCorvantisExtension);
    gNow = 1000.0;
    gAsked.clear();
    TDelayedFileOpener::SetClock(&TestClock);
    TGoItem::SetAskProc(&Answer);
  }
  void TearDown() override {
    TDelayedFileOpener::Cancel();
    TDelayedFileOpener::SetClock(nullptr);
    TGoItem::SetAskProc(nullptr);
    ApplicationTest::TearDown();
  }

  TSituation* Situation() const { return fDocument->GetSituation(); }

  // The window's sky as the stored sky, saved as a favourite (a copy: the document keeps its
  // own file); its path.
  std::string Store(const StoredSky& sky) { return StoreIn(fFavourites, sky); }
  std::string StoreIn(const std::string& folder, const StoredSky& sky) {
    auto* here = new TPlanetLocation(kEarthID);
    here->SetLatitude(sky.latitude, true, false);
    here->SetLongitude(sky.longitude, false, true, false);
    Situation()->SetLocation(here, false, false);
    Situation()->GetTime()->SetJulianDirect(sky.julianDate, true);
    Situation()->GetTime()->SetFlowState(sky.flow);
    const std::string path = folder + "/" + sky.name + fExtension;
    LFile file(path);
    EXPECT_TRUE(fDocument->DoAESaveCopy(file, 'xDOC'));
    return path;
  }
  TGoFileItem* Row(const std::string& name) {
    for (ArrayIndexT i = 1; i <= ArrayIndexT(fBrowser->GetItems().GetCount()); ++i) {
      TDataBrowserItem* row = nullptr;
      fBrowser->GetItems().FetchItemAt(i, row);
      auto* item = dynamic_cast<TGoFileItem*>(row);
      if (item != nullptr && Text(item->GetName()) == name) return item;
    }
    return nullptr;
  }
  // What the browser asks a row for while it draws it.
  static std::string Cell(TGoFileItem* row, DataBrowserPropertyID column) {
    LStr255 text;
    SInt16 font = 0, truncation = 0, justification = 0;
    FRect rect;
    row->GetItemDescriptor(column, text, font, truncation, rect, justification);
    row->PostGetDescriptor(column);
    return Text(text);
  }
  // One tick of the reader.
  static void ReaderTick() {
    if (TCVFDataReader::sSingleInstance != nullptr) TCVFDataReader::sSingleInstance->SpendTime(EventRecord{});
  }
  // Time passes on the opener's clock; it ticks every 0.2 seconds meanwhile.
  static void Pass(double seconds) {
    for (double t = 0; t < seconds; t += TDelayedFileOpener::kTickSeconds) {
      gNow += TDelayedFileOpener::kTickSeconds;
      if (TDelayedFileOpener::sOnlyInstance != nullptr) TDelayedFileOpener::sOnlyInstance->SpendTime(EventRecord{});
    }
  }
  static std::string PathOfRow(const TGoItem* row) {
    std::string path;
    row->GetFile().GetFileSystemPath(path);
    return path;
  }
  SInt32 UndoSteps() const { return Situation()->GetUndoer()->GetCount(); }
  std::string ShownFile() const { return fDocument->GetFile() != nullptr ? *fDocument->GetFile()->GetPathPtr() : ""; }

  // Ends this run and starts the user's next one; the new window's browser.
  void StartAgain() {
    TDelayedFileOpener::Cancel();
    ASSERT_NE(EndAndStartAgain(), nullptr);
    fDocument = TCorvantisDoc::GetTopDocument();
    ASSERT_NE(fDocument, nullptr);
    fBrowser = dynamic_cast<TGoFileBrowser*>(fDocument->GetWindow()->FindPaneByID(TGoFilePanel::kBrowserPaneID));
    ASSERT_NE(fBrowser, nullptr);
  }

  TCorvantisDoc* fDocument = nullptr;
  TGoFileBrowser* fBrowser = nullptr;
  std::string fFavourites, fExtension;
};

// Places in both hemispheres, a date before the Gregorian reform, time flowing either way.
constexpr StoredSky kSkies[] = {
    {"Reykjavik", 1.1216, -0.3829, 2460000.25, kFlowForward, "Forward"},
    {"Hobart", -0.7491, 2.5693, 2451545.75, kFlowBackward, "Backward"},
    {"Byzantium", 0.7163, 0.5018, 2000000.5, kFlowStopped, "Stopped"},
};

}  // namespace

TEST_F(FavouritesPanel, DocumentRowsShowThePlaceAndTimeThatOpeningThemSets) {
  if (!StartedUp()) return;
  for (const StoredSky& sky : kSkies) Store(sky);
  fBrowser->BuildFromGoFolder();
  for (const StoredSky& sky : kSkies) {
    SCOPED_TRACE(sky.name);
    TGoFileItem* row = Row(sky.name);
    ASSERT_NE(row, nullptr);
    Cell(row, TGoFileItem::kLocationColumn);
    ReaderTick();
    EXPECT_EQ(Cell(row, TGoFileItem::kFlowColumn), sky.flowText);

    // What the row shows is what the window shows once the favourite is open.
    row->OpenFileWithUndo();
    LStr255 place, date, time;
    Situation()->GetLocation()->GetLocationName(place, true);
    OstrelDateTimeRec civil{};
    UTimeUtilities::Julian2Civil(Situation()->GetTime()->GetJulianDate(), civil);
    UTimeFormatting::Civil2String(civil, date, time, 1, UTimeFormatting::kLocalTimeFormat);
    EXPECT_NEAR(Situation()->GetTime()->GetJulianDate(), sky.julianDate, 1e-6);
    EXPECT_EQ(Situation()->GetTime()->GetFlowState(), sky.flow);
    EXPECT_EQ(Cell(row, TGoFileItem::kLocationColumn), Text(place));
    EXPECT_EQ(Cell(row, TGoFileItem::kDateColumn), Text(date));
    EXPECT_EQ(Cell(row, TGoFileItem::kTimeColumn), Text(time));
    EXPECT_FALSE(Cell(row, TGoFileItem::kRateColumn).empty());
  }
  EXPECT_NE(Cell(Row("Hobart"), TGoFileItem::kLocationColumn), Cell(Row("Reykjavik"), TGoFileItem::kLocationColumn));
}

// The name column carries each favourite's name, icon and folder triangle: the column menus
// (which name every column, the narrow info column too) offer it greyed, choosing it anyway
// leaves it shown, and a window opened after an earlier run stored it hidden shows it.
TEST_F(FavouritesPanel, TheNameColumnStaysShownWhateverTheColumnsMenuOrAnEarlierRunSays) {
  if (!StartedUp()) return;
  Store(kSkies[0]);
  fBrowser->BuildFromGoFolder();
  ASSERT_NE(Row(kSkies[0].name), nullptr);
  LCommander::SwitchTarget(fBrowser);  // as a click on the list does
  ASSERT_EQ(LCommander::GetTarget(), fBrowser);
  // The column menus' items (View > Columns, the header's contextual menu) are the columns'
  // menu titles.
  for (ArrayIndexT i = 1; i <= ArrayIndexT(fBrowser->GetColumns().GetCount()); ++i)
    EXPECT_GT(fBrowser->GetColumnAt(i)->fMenuTitle.Length(), 0) << "column " << i << " is named in the menus";
  TColumnInfo* name = fBrowser->FindColumn(TGoItem::kNameColumn);
  ASSERT_NE(name, nullptr);
  const CommandT command = 6300 + SInt32(fBrowser->GetColumns().FetchIndexOf(name));
  Boolean enabled = true, usesMark = false;
  UInt16 mark = noMark;
  Str255 text = {0};
  fBrowser->ProcessCommandStatus(command, enabled, usesMark, mark, text);
  EXPECT_FALSE(enabled) << "the name column's item is greyed";
  EXPECT_EQ(mark, checkMark);
  fBrowser->ProcessCommand(command);
  EXPECT_TRUE(name->fVisible) << "the name column cannot be hidden";
  EXPECT_NE(Cell(Row(kSkies[0].name), TGoItem::kNameColumn), "");

  // An earlier run that let the user hide it stored it hidden.
  TValueList* preferences = TDataBrowserServices::Get().GetPreferences();
  ASSERT_NE(preferences, nullptr);
  LStr255 key;
  name->MakePreferenceKey(TColumnInfo::kVisibilityKey, key);
  const Boolean allowed = preferences->fAllowNewEntries;
  preferences->fAllowNewEntries = true;
  preferences->SetBoolean(key, false, 0);
  preferences->fAllowNewEntries = allowed;
  ASSERT_TRUE(fApp->ObeyCommand(cmd_New, nullptr));
  TCorvantisDoc* second = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(second, fDocument);
  auto* browser = dynamic_cast<TGoFileBrowser*>(second->GetWindow()->FindPaneByID(TGoFilePanel::kBrowserPaneID));
  ASSERT_NE(browser, nullptr);
  ASSERT_NE(browser->FindColumn(TGoItem::kNameColumn), nullptr);
  EXPECT_TRUE(browser->FindColumn(TGoItem::kNameColumn)->fVisible) << "shown in the new window";
}

// Favourites are the user's files: a data folder the user cannot write to (an installed
// program's) holds only what it ships. What the data folder holds, the favourites an earlier
// version wrote there among them, is taken into the user's own folder once and listed from
// there; a new favourite goes there too, and the data folder is left as it was.
TEST_F(FavouritesPanel, FavouritesOfTheDataFolderAreTakenInOnceAndNewOnesGoWithTheUsersFiles) {
  if (!StartedUp()) return;
  const std::string shipped = fFolders->DataPath("Stored Views");
  fs::create_directories(shipped + "/Winter");
  const std::string earlier = StoreIn(shipped, kSkies[0]);
  StoreIn(shipped + "/Winter", kSkies[1]);
  fs::remove_all(fFavourites);
  StartAgain();
  if (HasFatalFailure()) return;

  TGoFileItem* row = Row(kSkies[0].name);
  ASSERT_NE(row, nullptr) << "the earlier version's favourite is listed";
  EXPECT_EQ(PathOfRow(row), fFavourites + "/" + kSkies[0].name + fExtension) << "from the user's folder";
  EXPECT_TRUE(fs::is_regular_file(fFavourites + "/Winter/" + std::string(kSkies[1].name) + fExtension));
  EXPECT_TRUE(fs::is_regular_file(earlier)) << "the data folder is left as it was";
  EXPECT_FALSE(fs::exists(fs::path(fFavourites).parent_path() / "Stored Views.incomplete"));

  ASSERT_TRUE(fDocument->ObeyCommand(7911, nullptr));  // File > Add to Favourites
  const std::string added = fFavourites + "/" + Text(LStr255(300, 1)) + fExtension;
  EXPECT_TRUE(fs::is_regular_file(added)) << added;
  EXPECT_FALSE(fs::exists(shipped + "/" + Text(LStr255(300, 1)) + fExtension));

  // Taken in once: what the user deletes from their folder does not come back.
  fs::remove(fFavourites + "/" + std::string(kSkies[0].name) + fExtension);
  StartAgain();
  if (HasFatalFailure()) return;
  EXPECT_EQ(Row(kSkies[0].name), nullptr);
  EXPECT_NE(Row(Text(LStr255(300, 1))), nullptr);
}

TEST_F(FavouritesPanel, OpeningIsOneUndoStepAndUndoBringsThePreviousSkyBack) {
  if (!StartedUp()) return;
  Store(kSkies[1]);
  Situation()->GetTime()->SetJulianDirect(2455000.5, true);
  fBrowser->BuildFromGoFolder();
  const SInt32 steps = UndoSteps();
  Row("Hobart")->OpenFileWithUndo();
  EXPECT_NEAR(Situation()->GetTime()->GetJulianDate(), kSkies[1].julianDate, 1e-6);
  EXPECT_EQ(UndoSteps(), steps + 1);
  Str255 title{};
  fDocument->GetWindow()->GetDescriptor(title);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(title + 1), title[0]), "Hobart");
  EXPECT_EQ(Text(Row("Hobart")->GetName()), "Hobart") << "the row's name is back after the opening note";
  ASSERT_TRUE(fDocument->ObeyCommand(cmd_Undo, nullptr));
  EXPECT_NEAR(Situation()->GetTime()->GetJulianDate(), 2455000.5, 1e-6);
}

TEST_F(FavouritesPanel, TheReaderReadsOnlyDrawnRowsOneATickTheLastDrawnFirst) {
  if (!StartedUp()) return;
  for (const StoredSky& sky : kSkies) Store(sky);
  Store({"Unseen", 0.5, 0.5, 2451545.0, kFlowStopped, "Stopped"});
  fBrowser->BuildFromGoFolder();
  const std::string notRead = Text(LStr255(10282, 3));
  const long before = TCVFDataReader::GetFilesRead();
  // Drawn in this order: Reykjavik, Hobart, Byzantium.
  for (const char* name : {"Reykjavik", "Hobart", "Byzantium"}) Cell(Row(name), TGoFileItem::kDateColumn);
  EXPECT_EQ(TCVFDataReader::GetFilesRead(), before) << "nothing is read while drawing";
  ReaderTick();
  EXPECT_EQ(TCVFDataReader::GetFilesRead(), before + 1);
  EXPECT_NE(Cell(Row("Byzantium"), TGoFileItem::kLocationColumn), notRead) << "the last drawn first";
  EXPECT_EQ(Cell(Row("Reykjavik"), TGoFileItem::kLocationColumn), notRead);
  ReaderTick();
  ReaderTick();
  ReaderTick();
  EXPECT_EQ(TCVFDataReader::GetFilesRead(), before + 3);
  EXPECT_NE(Cell(Row("Reykjavik"), TGoFileItem::kLocationColumn), notRead);
  EXPECT_FALSE(Row("Unseen")->GetDataRequested());
  EXPECT_FALSE(TCVFDataReader::sSingleInstance->IsIdling()) << "an empty queue stops the ticks";

  // Rows of a browser that goes are not read.
  fBrowser->BuildFromGoFolder();
  Cell(Row("Hobart"), TGoFileItem::kDateColumn);
  EXPECT_TRUE(TCVFDataReader::sSingleInstance->IsIdling());
  TCVFDataReader::sSingleInstance->RemoveItemsForDataBrowser(fBrowser);
  EXPECT_TRUE(TCVFDataReader::sSingleInstance->GetQueue().empty());
}

TEST_F(FavouritesPanel, ASelectedFavouriteOpensHalfASecondLaterUnlessSomethingCancelsIt) {
  if (!StartedUp()) return;
  const std::string reykjavik = Store(kSkies[0]);
  const std::string hobart = Store(kSkies[1]);
  const std::string byzantium = Store(kSkies[2]);
  fs::create_directories(fFavourites + "/Trips");
  fBrowser->BuildFromGoFolder();
  const SInt32 steps = UndoSteps();

  // Three selections within half a second: only the last opens.
  fBrowser->SelectItem(Row("Reykjavik"));
  Pass(0.2);
  fBrowser->SelectItem(Row("Hobart"));
  Pass(0.2);
  fBrowser->SelectItem(Row("Byzantium"));
  Pass(0.4);
  EXPECT_EQ(UndoSteps(), steps) << "not before half a second";
  Pass(0.2);
  EXPECT_EQ(ShownFile(), byzantium);
  EXPECT_EQ(UndoSteps(), 1) << "the opening alone: what the window did before belonged to its earlier file";
  EXPECT_EQ(TDelayedFileOpener::sOnlyInstance, nullptr);

  // Selected, then double-clicked within the half second: opened once.
  fBrowser->SelectItem(Row("Hobart"));
  Pass(0.2);
  Row("Hobart")->HandleNotification(TDataBrowserItem::kNotifyDoubleClicked);
  Pass(1.0);
  EXPECT_EQ(ShownFile(), hobart);
  EXPECT_EQ(UndoSteps(), 1);

  // A folder selected after a document: nothing opens.
  fBrowser->SelectItem(Row("Reykjavik"));
  TDataBrowserItem* trips = nullptr;
  fBrowser->GetItems().FetchItemAt(ArrayIndexT(fBrowser->GetItems().GetCount()), trips);
  ASSERT_NE(dynamic_cast<TGoFolderItem*>(trips), nullptr);
  fBrowser->SelectItem(trips);
  Pass(1.0);
  EXPECT_EQ(ShownFile(), hobart);

  // A row removed before the half second: nothing opens, nothing is touched.
  fBrowser->SelectItem(Row("Reykjavik"));
  fBrowser->RemoveItem(Row("Reykjavik"));
  EXPECT_EQ(TDelayedFileOpener::sOnlyInstance, nullptr);
  Pass(1.0);
  EXPECT_EQ(ShownFile(), hobart);
  EXPECT_EQ(UndoSteps(), 1);
  EXPECT_TRUE(fs::exists(reykjavik));

  // Hobart was opened once: its one undo step brings back Byzantium's sky, not Hobart's.
  ASSERT_TRUE(fDocument->ObeyCommand(cmd_Undo, nullptr));
  EXPECT_NEAR(Situation()->GetTime()->GetJulianDate(), kSkies[2].julianDate, 1e-6);
}

TEST_F(FavouritesPanel, AFavouriteWhoseFileHasGoneIsNotOpened) {
  if (!StartedUp()) return;
  const std::string path = Store(kSkies[0]);
  Situation()->GetTime()->SetJulianDirect(2455000.5, true);
  fBrowser->BuildFromGoFolder();
  const SInt32 steps = UndoSteps();
  fs::remove(path);
  Row("Reykjavik")->HandleNotification(TDataBrowserItem::kNotifyDoubleClicked);
  EXPECT_NEAR(Situation()->GetTime()->GetJulianDate(), 2455000.5, 1e-6);
  EXPECT_EQ(UndoSteps(), steps);
  EXPECT_NE(ShownFile(), path);
}

TEST_F(FavouritesPanel, TheResetCheckBoxRewritesWholeDocumentsSafelyAndRefusesOlderOnes) {
  if (!StartedUp()) return;
  const std::string present = Store(kSkies[0]);
  const std::string older = fFavourites + "/Older" + fExtension;
  WriteOlderDocumentFile(*fDocument, older);
  fBrowser->BuildFromGoFolder();
  TGoFileItem* row = Row("Reykjavik");
  ASSERT_TRUE(row->GetResetFlag());
  row->SetCheckboxValue(TGoItem::kResetColumn, false);
  EXPECT_FALSE(row->GetResetFlag());
  // Read back as a document reads it: the stored sky and the setting.
  LFile file(present);
  bool olderForm = false;
  std::unique_ptr<TValueList> list = TCorvantisDoc::ReadStoredValueList(file, &olderForm);
  ASSERT_NE(list, nullptr);
  unsigned char reset = 1;
  EXPECT_TRUE(list->GetBoolean(10086, 13, reset));
  EXPECT_EQ(reset, 0);
  row->OpenFileWithUndo();
  EXPECT_NEAR(Situation()->GetTime()->GetJulianDate(), kSkies[0].julianDate, 1e-6) << "the rest of the file is whole";

  const std::string bytes = testsupport::ReadFileBytes(older);
  gAsked.clear();
  Row("Older")->SetCheckboxValue(TGoItem::kResetColumn, false);
  EXPECT_TRUE(Row("Older")->GetResetFlag());
  EXPECT_EQ(testsupport::ReadFileBytes(older), bytes) << "a file of the older form is left byte for byte";
  EXPECT_EQ(gAsked.size(), 1u) << "and the user is told";
}

TEST_F(FavouritesPanel, RenamingTheShownFavouriteKeepsTheDocumentSavingIntoIt) {
  if (!StartedUp()) return;
  Store(kSkies[0]);
  fBrowser->BuildFromGoFolder();
  Row("Reykjavik")->OpenFileWithUndo();
  ASSERT_EQ(Row("Reykjavik")->SetItemDescriptor(TGoItem::kNameColumn, LStr255("Iceland")), noErr);
  EXPECT_EQ(ShownFile(), fFavourites + "/Iceland" + fExtension);
  Str255 title{};
  fDocument->GetWindow()->GetDescriptor(title);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(title + 1), title[0]), "Iceland");
  EXPECT_FALSE(fs::exists(fFavourites + "/Reykjavik" + fExtension));
}

// ---------------------------------------------------------------- adding favourites

// File > Add to Favourites puts the new row's name in an editor at once: typed keys go into it
// (25 characters at most), Return ends the edit and the file takes the typed name.
TEST_F(FavouritesPanel, TheNameTypedIntoANewFavouritesEditorRenamesItsFileOnReturn) {
  if (!StartedUp()) return;
  ASSERT_TRUE(fDocument->ObeyCommand(7911, nullptr));
  auto* editor = dynamic_cast<LEditText*>(LCommander::GetTarget());
  ASSERT_NE(editor, nullptr) << "the name editor has the keys";
  EXPECT_EQ(editor->GetPaneID(), PaneIDT('TdLe'));
  EXPECT_EQ(editor->GetSuperView(), fBrowser);
  auto press = [](char character) {
    EventRecord key{};
    key.what = keyDown;
    key.message = UInt32(UInt8(character));
    LCommander::GetTarget()->ProcessKeyPress(key);
  };
  // The whole old name is selected: the first character typed replaces it. Characters come
  // as the system's text input, one at a time.
  for (char c : std::string("Andromeda from the garden in autumn")) editor->TypeUTF8(std::string(1, c));
  EXPECT_EQ(editor->GetText(), std::string("Andromeda from the garden in autumn").substr(0, 25));
  press(char(13));
  EXPECT_NE(dynamic_cast<LEditText*>(LCommander::GetTarget()), editor) << "Return ended the edit";
  const std::string kept = std::string("Andromeda from the garden in autumn").substr(0, 25);
  EXPECT_TRUE(fs::is_regular_file(fFavourites + "/" + kept + fExtension)) << kept;
  EXPECT_FALSE(fs::exists(fFavourites + "/" + Text(LStr255(300, 1)) + fExtension));
  EXPECT_NE(Row(kept), nullptr) << "the row shows the new name";
}

TEST_F(FavouritesPanel, AddingTheDocumentTwiceGivesTwoFilesAndSavingAFavouriteAsksToReplaceIt) {
  if (!StartedUp()) return;
  ASSERT_TRUE(fDocument->ObeyCommand(7911, nullptr));
  const std::string untitled = Text(LStr255(300, 1));
  EXPECT_TRUE(fs::is_regular_file(fFavourites + "/" + untitled + fExtension));
  fBrowser->StopEditing();
  ASSERT_TRUE(fDocument->ObeyCommand(7911, nullptr));
  fBrowser->StopEditing();
  EXPECT_TRUE(fs::is_regular_file(fFavourites + "/" + untitled + "1" + fExtension)) << "the second gets a 1";
  EXPECT_EQ(ShownFile(), fFavourites + "/" + untitled + "1" + fExtension);
  EXPECT_TRUE(fDocument->IsFavourite());
  EXPECT_EQ(TDelayedFileOpener::sOnlyInstance, nullptr) << "selecting the new row does not open it";

  // Saving a favourite asks: replace it, add a new one, or leave everything.
  static SInt32 answer;
  TGoItem::SetAskProc([](SInt16, const LStr255& text, const LStr255&, SInt16, SInt16, SInt16) {
    gAsked.push_back(Text(text));
    return answer;
  });
  const std::size_t files = std::distance(fs::directory_iterator(fFavourites), fs::directory_iterator());
  answer = UModalDialogs::kAnswerCancel;
  Situation()->GetTime()->SetJulianDirect(2440000.5, true);
  ASSERT_TRUE(fDocument->ObeyCommand(7914, nullptr));
  EXPECT_EQ(gAsked.size(), 1u);
  ASSERT_TRUE(fDocument->ObeyCommand(cmd_Save, nullptr));
  EXPECT_EQ(gAsked.size(), 2u) << "saving a favourite asks the same";
  EXPECT_EQ(std::size_t(std::distance(fs::directory_iterator(fFavourites), fs::directory_iterator())), files);
  answer = UModalDialogs::kAnswerOther;
  ASSERT_TRUE(fDocument->ObeyCommand(7914, nullptr));
  bool olderForm = false;
  LFile shown(ShownFile());
  std::unique_ptr<TValueList> list = TCorvantisDoc::ReadStoredValueList(shown, &olderForm);
  ASSERT_NE(list, nullptr) << "replaced in place";
  EXPECT_EQ(std::size_t(std::distance(fs::directory_iterator(fFavourites), fs::directory_iterator())), files);
  answer = UModalDialogs::kAnswerOK;
  ASSERT_TRUE(fDocument->ObeyCommand(7914, nullptr));
  fBrowser->StopEditing();
  EXPECT_EQ(std::size_t(std::distance(fs::directory_iterator(fFavourites), fs::directory_iterator())), files + 1)
      << "a new favourite named after the window";
}

TEST_F(FavouritesPanel, SavingTheUntitledWindowAsksForAFavouriteOrAFile) {
  if (!StartedUp()) return;
  ASSERT_FALSE(fDocument->IsSpecified());
  LCommander::SwitchTarget(fApp.get());  // on duty: the sheet is shown
  auto count = [&] { return std::size_t(std::distance(fs::directory_iterator(fFavourites), fs::directory_iterator())); };
  struct Case {
    const char* answer;
    std::size_t newFavourites, saveDialogs;
  } const kCases[] = {{"cancel", 0, 0}, {"other", 0, 1}, {"ok", 1, 0}};
  for (const Case& c : kCases) {
    ScriptedFilePanels panels;
    const std::size_t before = count();
    ASSERT_TRUE(InstallAlertScript(c.answer));
    ASSERT_TRUE(fDocument->ObeyCommand(cmd_Save, nullptr));
    fBrowser->StopEditing();
    EXPECT_EQ(count(), before + c.newFavourites) << c.answer;
    EXPECT_EQ(panels.fSaveDialogs.size(), c.saveDialogs) << c.answer;
    if (!panels.fSaveDialogs.empty()) ASSERT_EQ(panels.AnswerSheet(kNavUserActionCancel, ""), noErr);
    EXPECT_EQ(fDocument->GetWindow()->HasSheet(), false) << c.answer;
  }
  InstallAlertScript("");
}

TEST_F(FavouritesPanel, AFileDroppedFromTheDesktopOnTheFavouritesIsCopiedIn) {
  if (!StartedUp()) return;
  Store(kSkies[0]);
  fBrowser->BuildFromGoFolder();
  const std::string outside = fFolders->Root().PathTo("desktop");
  fs::create_directories(outside);
  std::vector<UInt8> red(16 * 16 * 4, 255);
  for (std::size_t i = 0; i < red.size(); i += 4) red[i + 1] = red[i + 2] = 0;
  ASSERT_TRUE(WritePNG(outside + "/Red Giant.png", red.data(), 16, 16));
  // Dropped on the favourites tab's browser (the window system tells where the mouse is).
  TSceneViewServices::Get().ToggleSideTab(fDocument->GetScene(), 12, false);
  Rect frame{};
  ASSERT_TRUE(fBrowser->CalcPortFrameRect(frame));
  Point where{SInt16(frame.bottom - 10), SInt16((frame.left + frame.right) / 2)};
  fBrowser->PortToGlobalPoint(where);
  if (LDragAndDrop::FindDropArea(where) != fBrowser->GetDropArea()) GTEST_SKIP() << "the favourites tab is not shown";
  EXPECT_TRUE(TDocDropper::DropFileFromDesktop(outside + "/Red Giant.png", where, 0, 0));
  EXPECT_TRUE(fs::is_regular_file(fFavourites + "/Red Giant.png"));
  bool found = false;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(fBrowser->GetItems().GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    fBrowser->GetItems().FetchItemAt(i, row);
    if (auto* media = dynamic_cast<TGoMediaItem*>(row)) found = Text(media->GetName()) == "Red Giant";
  }
  EXPECT_TRUE(found);
}

TEST_F(FavouritesPanel, APlayedPictureShowsInTheSkyUntilItIsStopped) {
  if (!StartedUp()) return;
  // Movies play as slides in the sky (the domes' and planetariums' movie player).
  UInt8& playerType = GetXApplication()->GetPreferences().moviePlayerType;
  const UInt8 oldPlayerType = playerType;
  playerType = 1;
  std::vector<UInt8> red(64 * 32 * 4, 255);
  for (std::size_t i = 0; i < red.size(); i += 4) red[i + 1] = red[i + 2] = 0;
  ASSERT_TRUE(WritePNG(fFavourites + "/Red Giant.png", red.data(), 64, 32));
  fBrowser->BuildFromGoFolder();
  TDataBrowserItem* first = nullptr;
  fBrowser->GetItems().FetchItemAt(1, first);
  auto* row = dynamic_cast<TGoMediaItem*>(first);
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(row->LoadMediaToQuickTime());
  TScene* scene = fDocument->GetScene();
  auto middle = [&]() {
    scene->Draw(nullptr);
    TOpenGLDrawer* drawer = scene->GetViewOpenGLDrawer();
    std::vector<unsigned char> pixel(4, 0);
    if (drawer == nullptr || !drawer->OpenGLAvailable()) return pixel;
    drawer->StartDrawing();
    SDimension16 size;
    scene->GetFrameSize(size);
    glReadPixels(size.width / 2, size.height / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    drawer->StopDrawing();
    return pixel;
  };
  const std::vector<unsigned char> before = middle();
  ASSERT_LT(before[0], 200) << "the night sky is not red";
  row->GetMovie()->PlayMovie(scene, true, true);
  const std::vector<unsigned char> shown = middle();
  EXPECT_GT(shown[0], 200);
  EXPECT_LT(shown[1], 60);
  row->GetMovie()->KillMovie(scene, true);
  EXPECT_LT(middle()[0], 200);
  playerType = oldPlayerType;
}

TEST_F(FavouritesPanel, AMovieRowsButtonsPlayPauseAndStopItAsASlideOfTheSky) {
  if (!StartedUp()) return;
  UInt8& playerType = GetXApplication()->GetPreferences().moviePlayerType;
  const UInt8 oldPlayerType = playerType;
  playerType = 1;
  TestMediaRecipe recipe;
  recipe.seconds = 4.0;
  ASSERT_TRUE(WriteTestMedia(fFavourites + "/Eclipse.mov", recipe));
  fBrowser->BuildFromGoFolder();
  TDataBrowserItem* first = nullptr;
  fBrowser->GetItems().FetchItemAt(1, first);
  auto* row = dynamic_cast<TGoMediaItem*>(first);
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(row->LoadMediaToQuickTime());
  TGoMediaItem::Button buttons[3];
  ASSERT_EQ(row->GetButtons(buttons), 3) << "stop and rewind, stop, play";
  EXPECT_EQ(buttons[2], TGoMediaItem::kPlayButton);
  const FRect cell(0, 0, 18, 200);
  const Point play{9, 45}, stop{9, 25};
  ASSERT_EQ(row->ButtonAt(cell, play), TGoMediaItem::kPlayButton);
  EXPECT_EQ(row->TrackingResult(TGoMediaItem::kButtonsColumn, cell, play, 0), -1);
  EXPECT_TRUE(row->GetMovie()->IsMoviePlaying()) << "the sky's slide plays the cache's movie";
  row->GetButtons(buttons);
  EXPECT_EQ(buttons[2], TGoMediaItem::kPauseButton);
  row->TrackingResult(TGoMediaItem::kButtonsColumn, cell, play, 0);
  EXPECT_FALSE(row->GetMovie()->IsMoviePlaying()) << "paused";
  row->TrackingResult(TGoMediaItem::kButtonsColumn, cell, play, 0);
  EXPECT_TRUE(row->GetMovie()->IsMoviePlaying()) << "plays on";
  row->TrackingResult(TGoMediaItem::kButtonsColumn, cell, stop, 0);
  fDocument->GetScene()->Draw(nullptr);
  EXPECT_FALSE(row->GetMovie()->IsMoviePlaying()) << "stopped and gone from the sky";
  playerType = oldPlayerType;
}
