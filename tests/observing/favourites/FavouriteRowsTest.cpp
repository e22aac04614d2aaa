// The rows of the favourites on a scratch folder, in a favourites browser without a sky
// window: names shown from file names (Mac Roman on screen, UTF-8 on disk), renaming in
// place that keeps the typed name and gives the file a name the file system takes, moving
// rows between folders moves their files, folders that fill once, deleting into the
// desktop's trash, and the failures that leave rows and files as they were.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/FileExtensions.h"
#include "foundation/files/FileManager.h"
#include "foundation/files/LStream.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/geometry/FRect.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LCarbonApp.h"
#include "observing/favourites/TGoFileBrowser.h"
#include "observing/favourites/TGoFileItem.h"
#include "observing/favourites/TGoFolderItem.h"
#include "observing/favourites/UFavouriteFileNames.h"
#include "platform/TextUtils.h"
#include "render/LWindow.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedFolders.h"
#include "tests/support/Text.h"
#include "ui/alerts/UModalDialogs.h"
#include "ui/browser/TColumnInfo.h"

namespace fs = std::filesystem;

namespace {

// The length is passed explicitly so that zero bytes in a name survive. It must fit a UInt8: a
// longer text would have its count wrap round.
LStr255 MacRoman(const std::string& utf8) {
  const std::string bytes = UTF8ToMacRoman(utf8);
  return LStr255(bytes.data(), UInt8(bytes.size()));
}

// What the rows asked the user, and the answer they get.
std::vector<std::string> gAsked;
// The button the next question gets; SetUp puts it back to OK, and a test that wants a refusal
// changes it before acting on a row.
SInt32 gAnswer = UModalDialogs::kAnswerOK;
// Stands in for the dialog through TGoItem::SetAskProc. Text and explanation are joined into one
// string, so a test can look for a name without knowing which of the two carries it.
SInt32 Answer(SInt16, const LStr255& text, const LStr255& explanation, SInt16, SInt16, SInt16) {
  gAsked.push_back(Text(text) + " | " + Text(explanation));
  return gAnswer;
}

// Fails renaming (and moving) anything under the path.
std::string gFailUnder;
// The fault hook is a plain function, so the path to fail travels through a global. rfind with
// position 0 tests for a prefix of the characters, not of whole folder names: ".../Sun" also
// covers "Sun" with its extension. The check for an empty string is needed because an empty prefix
// would match all paths and fail every rename.
int FailRenames(EFileStep step, const char* path) {
  return step == EFileStep::kRename && !gFailUnder.empty() && std::string(path).rfind(gFailUnder, 0) == 0 ? EACCES : 0;
}

// Each test works on real files in a scratch folder and on real rows in a browser. The usual order
// is to write files with Document, read them with Fill, look rows up by name, act on them, and
// then compare the rows (Names, PathOf) with the disk (OnDisk). The ask procedure and the fault
// hook are process-wide and are taken out again in TearDown.
class FavouriteRows : public ::testing::Test {
 protected:
  void SetUp() override {
    fFolders = std::make_unique<testsupport::ScopedFolders>("favourite-rows");
    // Points the desktop's trash into the scratch folder, so deleting a row leaves the user's own
    // trash alone. The folders must exist first because the path is taken from their root.
    fTrashHome = std::make_unique<testsupport::ScopedEnv>("XDG_DATA_HOME", fFolders->Root().PathTo("share"));
    TFileFinder::Init();
    fExtension = Text(gCorvantisExtension);
    fFavourites = fFolders->PreferencesPath("Stored Views");
    fs::create_directories(fFavourites);
    gAsked.clear();
    gAnswer = UModalDialogs::kAnswerOK;
    TGoItem::SetAskProc(&Answer);
    SetFileFaultHook(&FailRenames);

    // Turned off before the window is made, so that no window of the desktop's is opened; TearDown
    // turns it on again for other tests.
    LWindow::sMakeSystemWindows = false;
    fApp = std::make_unique<LCarbonApp>();
    fWindow = new LWindow(static_cast<GLContext*>(nullptr));
    fWindow->ResizeFrameTo(500, 300, false);
    SPaneInfo info;
    info.width = 480;
    info.height = 280;
    info.visible = info.enabled = 1;
    // The browser is put inside the window and goes with it: TearDown deletes the window alone.
    fBrowser = new TGoFileBrowser(info, SViewInfo{}, LStr255("Favourites"), fWindow);
    fBrowser->PutInside(fWindow);
    fBrowser->AddColumn(new TColumnInfo(TGoItem::kNameColumn, "Name", "Name", 40, 400, 200, false, 0, false, false, true), false);
    fBrowser->SetDisclosureColumn(TGoItem::kNameColumn);
    fWindow->Show();
  }
  void TearDown() override {
    // The window goes before the application object, the reverse of the order in SetUp.
    delete fWindow;
    fApp.reset();
    LWindow::sMakeSystemWindows = true;
    TGoItem::SetAskProc(nullptr);
    SetFileFaultHook(nullptr);
    gFailUnder.clear();
  }

  // A stored document (a whole value list) under the favourites; its full path.
  std::string Document(const std::string& relative, const std::string& notes = "") {
    const std::string path = fFavourites + "/" + relative + fExtension;
    fs::create_directories(fs::path(path).parent_path());
    TValueList list(1, 2);
    list.Set(LStr255("Anything"), std::string("1"), false);
    if (!notes.empty()) list.Set(10203, 1, notes, false);
    list.WriteToFile(LFile(path));
    return path;
  }
  // A null parent fills the top level. The rows come from this one reading of the folder, so files
  // have to be written before it is called.
  void Fill() { fBrowser->FillLevel(nullptr, LFile(fFavourites + "/")); }
  // Looks through one level only: the top rows, or the children of the given row, whose array may
  // be null. Positions count from 1. Names are held in Mac Roman and converted before comparing,
  // so a test can pass UTF-8. Gives the first match, or null when there is none.
  TGoItem* Row(const std::string& utf8Name, TDataBrowserItem* in = nullptr) {
    DataBrowserItemArray* rows = in != nullptr ? in->GetChildren() : &fBrowser->GetItems();
    for (ArrayIndexT i = 1; rows != nullptr && i <= ArrayIndexT(rows->GetCount()); ++i) {
      TDataBrowserItem* row = nullptr;
      rows->FetchItemAt(i, row);
      auto* item = dynamic_cast<TGoItem*>(row);
      if (item != nullptr && MacRomanToUTF8(Text(item->GetName())) == utf8Name) return item;
    }
    return nullptr;
  }
  // Keeps the order in which the rows are shown, so a test can check moves among siblings; OnDisk,
  // by contrast, sorts.
  std::vector<std::string> Names(TDataBrowserItem* in = nullptr) {
    std::vector<std::string> names;
    DataBrowserItemArray* rows = in != nullptr ? in->GetChildren() : &fBrowser->GetItems();
    for (ArrayIndexT i = 1; rows != nullptr && i <= ArrayIndexT(rows->GetCount()); ++i) {
      TDataBrowserItem* row = nullptr;
      rows->FetchItemAt(i, row);
      names.push_back(MacRomanToUTF8(Text(static_cast<TGoItem*>(row)->GetName())));
    }
    return names;
  }
  // The file system gives entries in no particular order, so they are sorted by their bytes to be
  // comparable. Folders are listed too, but not what is in them.
  std::vector<std::string> OnDisk(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Slashes at the end are trimmed, so that a folder's path compares equal however it was written;
  // a lone "/" is kept.
  std::string PathOf(const TGoItem* row) {
    std::string path = *row->GetFile().GetPathPtr();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
  }

  std::unique_ptr<testsupport::ScopedFolders> fFolders;
  std::unique_ptr<testsupport::ScopedEnv> fTrashHome;
  std::unique_ptr<LCarbonApp> fApp;
  LWindow* fWindow = nullptr;
  TGoFileBrowser* fBrowser = nullptr;
  std::string fFavourites, fExtension;
};

}  // namespace

TEST(FavouriteFileNames, TypedNamesBecomeNamesTheFileSystemTakesInsideTheFolder) {
  struct Case {
    std::string typed;  // UTF-8 here, Mac Roman as typed
    std::string onDisk;
  };
  // Slash, backslash, colon and the zero byte each become '-', and so does a dot at the very
  // start, while later dots stay. "../../etc/passwd" thus gives '-' '.' '-' '.' '.' '-' and so on:
  // one plain name with no way out of the folder. An empty name becomes "-". The zero-byte case
  // gives its length, 8, because the string would otherwise end at "nul".
  const Case cases[] = {
      {"Orion", "Orion.corvantis"},
      {"M31/M32", "M31-M32.corvantis"},
      {"../../etc/passwd", "-.-..-etc-passwd.corvantis"},
      {".hidden", "-hidden.corvantis"},
      {"a:b\\c", "a-b-c.corvantis"},
      {std::string("nul\0byte", 8), "nul-byte.corvantis"},
      {"", "-.corvantis"},
      {"Ångström café", "Ångström café.corvantis"},
  };
  for (const Case& c : cases) {
    const std::string bytes = UTF8ToMacRoman(c.typed);
    EXPECT_EQ(UFavouriteFileNames::FileNameOnDisk(LStr255(bytes.data(), UInt8(bytes.size())), ".corvantis"), c.onDisk)
        << c.typed;
  }
  // 255 Mac Roman letters above 127 are 510 bytes of UTF-8: cut to whole letters that fit
  // with the extension.
  const std::string letters(255, char(0x8A));  // ä
  const std::string name = UFavouriteFileNames::FileNameOnDisk(LStr255(letters.data(), 255), ".corvantis");
  EXPECT_LE(name.size(), 255u);
  // The extension takes 10 of the 255 bytes and leaves 245. At two bytes a letter 122 fit, 244
  // bytes, for a total of 254; the spare byte stays unused because half a letter would not be
  // valid UTF-8.
  EXPECT_EQ(name.size(), 2 * 122 + 10u) << "122 letters of two bytes and the extension";
  EXPECT_EQ(name.substr(name.size() - 10), ".corvantis");
}

TEST_F(FavouriteRows, NamesComeFromFileNamesWithoutNumberAndParenthesisAndFoldersFillOnce) {
  // Shown as "Moon " with its space: the number and underscore are dropped from the front, and the
  // rest is cut at the parenthesis.
  Document("10_Moon (Full)");
  Document("Ångström");
  Document("Deep/Orion");
  Document("-");
  fs::create_directories(fFavourites + "/Empty");
  fFolders->Write(fFavourites + "/notes.txt", "not a favourite");
  Fill();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Deep", "Empty", "Moon ", "Ångström"}))
      << "'-' and files that are neither documents nor option files are left out";
  auto* deep = dynamic_cast<TGoFolderItem*>(Row("Deep"));
  ASSERT_NE(deep, nullptr);
  EXPECT_EQ(deep->GetNumberOfChildren(), 0u) << "a folder is read when it opens";
  deep->SetContainerOpen(true);
  EXPECT_EQ(Names(deep), (std::vector<std::string>{"Orion"}));
  // Written after the folder was first opened, so it is on disk but not among the rows.
  Document("Deep/Pleiades");
  deep->SetContainerOpen(false);
  deep->SetContainerOpen(true);
  EXPECT_EQ(Names(deep), (std::vector<std::string>{"Orion"})) << "reopening does not read the folder again";
}

TEST_F(FavouriteRows, RenamingKeepsTheTypedNameAndGivesTheFileAnEscapedNameInItsFolder) {
  Document("Moon");
  Document("Sun");
  Fill();
  TGoItem* moon = Row("Moon");
  ASSERT_NE(moon, nullptr);

  // Typing the current name reports success without touching the file; in particular Moon does not
  // become Moon1 because its own file is in the way.
  EXPECT_EQ(moon->SetItemDescriptor(TGoItem::kNameColumn, MacRoman("Moon")), noErr);
  EXPECT_EQ(OnDisk(fFavourites), (std::vector<std::string>{"Moon" + fExtension, "Sun" + fExtension}))
      << "the current name changes nothing";

  // The first dot and both slashes become '-': "../Lune/été" gives "-.-Lune-été" on disk. Name and
  // file name now differ, so the row's path cannot be worked out from the name it shows.
  EXPECT_EQ(moon->SetItemDescriptor(TGoItem::kNameColumn, MacRoman("../Lune/été")), noErr);
  EXPECT_EQ(MacRomanToUTF8(Text(moon->GetName())), "../Lune/été") << "the typed name is shown";
  EXPECT_EQ(OnDisk(fFavourites), (std::vector<std::string>{"-.-Lune-été" + fExtension, "Sun" + fExtension}))
      << "the file stays in its folder under a name with the reserved characters escaped";
  EXPECT_EQ(PathOf(moon), fFavourites + "/-.-Lune-été" + fExtension);

  // A name that is taken gets a number; the row keeps the typed name.
  EXPECT_EQ(moon->SetItemDescriptor(TGoItem::kNameColumn, MacRoman("Sun")), noErr);
  // Two rows now show "Sun", and only their files tell them apart. Picking a free name is not put
  // to the user as a question.
  EXPECT_EQ(OnDisk(fFavourites), (std::vector<std::string>{"Sun" + fExtension, "Sun1" + fExtension}));
  EXPECT_EQ(Text(moon->GetName()), "Sun");
  EXPECT_TRUE(gAsked.empty());
}

TEST_F(FavouriteRows, AFailedRenameLeavesNameAndFileAndSaysWhy) {
  Document("Moon");
  fs::create_directories(fFavourites + "/Trips");
  Document("Trips/Mars");
  Fill();
  TGoItem* moon = Row("Moon");
  auto* trips = dynamic_cast<TGoFolderItem*>(Row("Trips"));
  ASSERT_TRUE(moon != nullptr && trips != nullptr);
  // Opened before the rename, so that the row for Mars already exists and holds a path that the
  // renamed folder makes out of date.
  trips->SetContainerOpen(true);

  // The favourites folder itself is the prefix, so any rename in it fails with EACCES.
  gFailUnder = fFavourites;
  EXPECT_NE(moon->SetItemDescriptor(TGoItem::kNameColumn, MacRoman("Luna")), noErr);
  EXPECT_EQ(Text(moon->GetName()), "Moon");
  EXPECT_EQ(OnDisk(fFavourites), (std::vector<std::string>{"Moon" + fExtension, "Trips"}));
  ASSERT_EQ(gAsked.size(), 1u);
  EXPECT_NE(gAsked[0].find("Moon"), std::string::npos) << gAsked[0];

  // A folder renamed: its rows follow it to the new place.
  gFailUnder.clear();
  EXPECT_EQ(trips->SetItemDescriptor(TGoItem::kNameColumn, MacRoman("Voyages")), noErr);
  EXPECT_TRUE(fs::is_regular_file(fFavourites + "/Voyages/Mars" + fExtension));
  TGoItem* mars = Row("Mars", trips);
  ASSERT_NE(mars, nullptr);
  EXPECT_EQ(PathOf(mars), fFavourites + "/Voyages/Mars" + fExtension);
  // Renaming the child works from its stored path, so this succeeds only if that path followed the
  // folder to Voyages.
  EXPECT_EQ(mars->SetItemDescriptor(TGoItem::kNameColumn, MacRoman("Red")), noErr);
  EXPECT_TRUE(fs::is_regular_file(fFavourites + "/Voyages/Red" + fExtension));
}

TEST_F(FavouriteRows, MovingIntoAFolderMovesTheFileAndAFailedMoveLeavesRowAndFile) {
  Document("Moon");
  Document("Sun");
  fs::create_directories(fFavourites + "/Trips/Inner");
  Fill();
  TGoItem* moon = Row("Moon");
  TGoItem* sun = Row("Sun");
  auto* trips = dynamic_cast<TGoFolderItem*>(Row("Trips"));
  ASSERT_TRUE(moon != nullptr && sun != nullptr && trips != nullptr);
  // The row for Inner exists only once its folder has been opened and read.
  trips->SetContainerOpen(true);
  auto* inner = dynamic_cast<TGoFolderItem*>(Row("Inner", trips));
  ASSERT_NE(inner, nullptr);

  // Among siblings: nothing on disk changes.
  EXPECT_TRUE(sun->MoveItem(moon, TDataBrowserItem::kBefore));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Sun", "Moon", "Trips"}));
  EXPECT_EQ(OnDisk(fFavourites), (std::vector<std::string>{"Moon" + fExtension, "Sun" + fExtension, "Trips"}));

  // The row object is moved, not made anew: the pointer stays valid and its path now leads into
  // Trips.
  EXPECT_TRUE(moon->MoveItem(trips, TDataBrowserItem::kInside));
  EXPECT_EQ(Names(trips), (std::vector<std::string>{"Inner", "Moon"}));
  EXPECT_EQ(OnDisk(fFavourites + "/Trips"), (std::vector<std::string>{"Inner", "Moon" + fExtension}));
  EXPECT_EQ(PathOf(moon), fFavourites + "/Trips/Moon" + fExtension);

  // A folder never goes into a folder inside it.
  EXPECT_FALSE(trips->MoveItem(inner, TDataBrowserItem::kInside));
  EXPECT_TRUE(fs::is_directory(fFavourites + "/Trips/Inner"));
  EXPECT_EQ(trips->GetParent(), nullptr);

  // The file system refuses: the row stays where it was, with its file, and the user hears why.
  gAsked.clear();
  // Without the extension this prefix still matches the Sun document, and it leaves the other
  // rows' files free to move. gAsked was emptied just before, so the one message counted below
  // belongs to this move.
  gFailUnder = fFavourites + "/Sun";
  EXPECT_FALSE(sun->MoveItem(inner, TDataBrowserItem::kInside));
  EXPECT_EQ(sun->GetParent(), nullptr);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Sun", "Trips"}));
  EXPECT_TRUE(fs::is_regular_file(fFavourites + "/Sun" + fExtension));
  EXPECT_EQ(gAsked.size(), 1u);
}

TEST_F(FavouriteRows, DeletingAsksThenMovesDocumentsAndFoldersToTheTrash) {
  Document("Moon");
  Document("Trips/Mars");
  Fill();
  // XDG_DATA_HOME is the scratch folder's "share", and the desktop's trash keeps its contents in
  // Trash/files below it.
  const std::string trash = fFolders->Root().PathTo("share/Trash/files");

  gAnswer = UModalDialogs::kAnswerCancel;
  // Rows are looked up afresh for every key press, because a confirmed delete takes the row away
  // and an old pointer could not be used again.
  Row("Moon")->HandleNotification(TDataBrowserItem::kNotifyDeleteKey);
  EXPECT_NE(Row("Moon"), nullptr) << "not without the user's yes";
  EXPECT_TRUE(fs::exists(fFavourites + "/Moon" + fExtension));

  gAnswer = UModalDialogs::kAnswerOK;
  Row("Moon")->HandleNotification(TDataBrowserItem::kNotifyDeleteKey);
  // The folder was never opened, so no row for Mars exists; the folder moves to the trash whole,
  // with the file inside it.
  Row("Trips")->HandleNotification(TDataBrowserItem::kNotifyDeleteKey);
  EXPECT_TRUE(Names().empty());
  EXPECT_EQ(OnDisk(fFavourites), std::vector<std::string>{});
  EXPECT_TRUE(fs::is_regular_file(trash + "/Moon" + fExtension)) << "the desktop's trash, not deleted outright";
  EXPECT_TRUE(fs::is_regular_file(trash + "/Trips/Mars" + fExtension));
  // Three questions in order: Moon cancelled, Moon confirmed, Trips. The cancelled one counts as
  // well, which puts Trips at index 2.
  ASSERT_EQ(gAsked.size(), 3u);
  EXPECT_NE(gAsked[2].find("Trips"), std::string::npos);
}

TEST_F(FavouriteRows, TheDescriptionIsTheStoredNotesAndItsButtonShowsIt) {
  Document("Moon", "Full moon over the bay.");
  Document("Sun");
  Fill();
  auto* moon = dynamic_cast<TGoFileItem*>(Row("Moon"));
  auto* sun = dynamic_cast<TGoFileItem*>(Row("Sun"));
  ASSERT_TRUE(moon != nullptr && sun != nullptr);
  // The notes are read from the file by this call; the checks on the description and its button
  // depend on it.
  ASSERT_TRUE(moon->ReadInValuesFromCVF(moon->GetFile()));
  ASSERT_TRUE(sun->ReadInValuesFromCVF(sun->GetFile()));
  EXPECT_EQ(moon->GetDescription(), "Full moon over the bay.");
  EXPECT_TRUE(moon->UsesColumn(TGoItem::kInfoColumn));
  EXPECT_FALSE(sun->UsesColumn(TGoItem::kInfoColumn)) << "no description, no button";
  const FRect cell(0, 0, 18, 20);
  // Without a description the click is passed on as an ordinary one, although it falls inside the
  // cell at 5, 5.
  EXPECT_EQ(sun->TrackingResult(TGoItem::kInfoColumn, cell, Point{5, 5}, 0), TDataBrowserItem::kPlainClick);
  const FRect frame(0, 0, 18, 480);
  // Measured before the click, since the click itself switches the description on and changes the
  // height.
  const SInt16 closed = moon->GetLineHeight(frame);
  EXPECT_EQ(moon->TrackingResult(TGoItem::kInfoColumn, cell, Point{5, 5}, 0), TDataBrowserItem::kHandledByRow);
  EXPECT_TRUE(moon->GetShowDescription());
  EXPECT_GT(moon->GetLineHeight(frame), closed + 25) << "the shown description makes the row taller";
}

TEST_F(FavouriteRows, AFileThatIsNotWholeLeavesTheRowsTextsAsTheyWere) {
  const std::string path = Document("Moon", "Stored notes.");
  Fill();
  auto* moon = dynamic_cast<TGoFileItem*>(Row("Moon"));
  ASSERT_NE(moon, nullptr);
  // This first read has to succeed: it puts the notes into the row, and the failed reads below are
  // judged by whether they are still there.
  ASSERT_TRUE(moon->ReadInValuesFromCVF(moon->GetFile()));
  // Cut short: a read of what is there would take half a list.
  const auto size = fs::file_size(path);
  fs::resize_file(path, size / 2);
  // A failed read returns false and keeps the earlier texts, rather than emptying them or taking
  // over the part that could be read. A file that is gone is handled in the same way.
  EXPECT_FALSE(moon->ReadInValuesFromCVF(moon->GetFile()));
  EXPECT_EQ(moon->GetDescription(), "Stored notes.");
  fs::remove(path);
  EXPECT_FALSE(moon->ReadInValuesFromCVF(moon->GetFile()));
  EXPECT_EQ(moon->GetDescription(), "Stored notes.");
}
