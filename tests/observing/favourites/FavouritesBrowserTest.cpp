// The favourites browser on a scratch favourites folder, without a sky window: the order
// files (read, written when folders and the browser go, damaged ones), media rows by what
// their files hold with their control rows and sliders, adding media files and folders,
// files dropped from outside, and rows dragged within the browser.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "document/UOptions.h"
#include "foundation/files/FileExtensions.h"
#include "foundation/files/LStream.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/geometry/FRect.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LCarbonApp.h"
#include "framework/LDragTask.h"
#include "observing/favourites/TGoFileBrowser.h"
#include "observing/favourites/TGoFileItem.h"
#include "observing/favourites/TGoFolderItem.h"
#include "observing/favourites/TGoMediaControlItems.h"
#include "observing/favourites/TGoMediaFileDataReader.h"
#include "observing/favourites/TGoMediaItem.h"
#include "app/TCachedFavouriteMovie.h"
#include "observing/favourites/TFavouriteMovieRecord.h"
#include "presentation/movies/TMoviesCache.h"
#include "observing/favourites/UGoOrderFile.h"
#include "platform/Image.h"
#include "platform/TextUtils.h"
#include "render/LWindow.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedFolders.h"
#include "tests/support/Text.h"
#include "ui/alerts/UModalDialogs.h"
#include "ui/browser/TColumnInfo.h"

namespace fs = std::filesystem;

namespace {

// Each alert adds one entry, text and explanation joined by " | ", so the size tells how many
// alerts a step raised and the text tells which ones. SetUp empties it; tests that count a later
// step clear it first.
std::vector<std::string> gAsked;
// The reply to each question. SetUp puts it back to OK, so a change made by one test does not
// reach the next.
SInt32 gAnswer = UModalDialogs::kAnswerOK;
// Installed through TGoItem::SetAskProc in place of a dialog, so deletions and refusals run
// without anyone at the screen.
SInt32 Answer(SInt16, const LStr255& text, const LStr255& explanation, SInt16, SInt16, SInt16) {
  gAsked.push_back(Text(text) + " | " + Text(explanation));
  return gAnswer;
}

// The parent folders are made first, because an ofstream does not create them. A file already at
// the path is replaced.
void WriteBytes(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A picture of w x h pixels, half red.
void WritePicture(const std::string& path, int w, int h) {
  fs::create_directories(fs::path(path).parent_path());
  // Filling with 255 makes each pixel opaque white to start with.
  std::vector<UInt8> rgba(std::size_t(w) * std::size_t(h) * 4, 255);
  // Stopping at half the bytes covers the first half of the pixels. For 4 x 4 that is 32 of 64
  // bytes, or 8 pixels; clearing green and blue leaves them red with full alpha.
  for (std::size_t i = 0; i < rgba.size() / 2; i += 4) rgba[i + 1] = rgba[i + 2] = 0;
  // A failed ASSERT leaves only this function, so the calling test goes on without the picture.
  ASSERT_TRUE(WritePNG(path, rgba.data(), w, h));
}

// A second of 8 kHz mono 16-bit silence.
std::string WaveBytes(std::uint32_t samples = 8000) {
  // RIFF numbers are stored low byte first: 8000 is 0x1F40 and comes out as 40 1F 00 00.
  auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  // Two bytes for each sample: 8000 samples make 16000 bytes.
  const std::uint32_t data = samples * 2;
  // The size after "RIFF" counts what follows the first eight bytes: 36 bytes of header and the
  // data, 16036 for a full second. The rates must agree with each other: 8000 samples of 2 bytes
  // are 16000 bytes a second.
  return "RIFF" + u32(36 + data) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(16000) + u16(2) +
         u16(16) + "data" + u32(data) + std::string(data, '\0');
}

// Gives each test its own favourites folder and a window with an empty browser of two columns. A
// test writes files into the folder, calls Fill to turn them into rows, and closes and reopens the
// browser to see what was kept on disk.
class FavouritesBrowser : public ::testing::Test {
 protected:
  void SetUp() override {
    fFolders = std::make_unique<testsupport::ScopedFolders>("favourites-browser");
    // The desktop trash lies under XDG_DATA_HOME, so deleted rows go to share/Trash in the scratch
    // root and not to the user's own trash.
    fTrashHome = std::make_unique<testsupport::ScopedEnv>("XDG_DATA_HOME", fFolders->Root().PathTo("share"));
    // SDL's dummy driver lets sound be opened on machines without an audio device.
    fAudio = std::make_unique<testsupport::ScopedEnv>("SDL_AUDIODRIVER", "dummy");
    TFileFinder::Init();
    // The folders are forgotten before they are cached, so that paths found before the scratch
    // folders were set up are not used again.
    UOptions::ForgetFolders();
    UOptions::CacheFolders();
    fExtension = Text(gCorvantisExtension);
    fFavourites = fFolders->PreferencesPath("Stored Views");
    fs::create_directories(fFavourites);
    gAsked.clear();
    gAnswer = UModalDialogs::kAnswerOK;
    TGoItem::SetAskProc(&Answer);
    // Media rows take their records from the program's movie cache.
    TFavouriteMovieRecord::SetMaker(&TCachedFavouriteMovie::Make);
    // The flag is shared by the whole program, so it is cleared before the first window is made
    // and set again in TearDown.
    LWindow::sMakeSystemWindows = false;
    fApp = std::make_unique<LCarbonApp>();
    OpenBrowser();
  }
  void TearDown() override {
    // The browser goes first, while the app, the cached folders and the ask procedure are still in
    // place, because closing it writes files.
    CloseBrowser();
    fApp.reset();
    LWindow::sMakeSystemWindows = true;
    TGoItem::SetAskProc(nullptr);
    TFavouriteMovieRecord::SetMaker(nullptr);
    TMoviesCache::Dispose();
    UOptions::ForgetFolders();
    std::error_code error;
    // A test that stops early can leave the folder read-only, and its contents could then not be
    // deleted. The error code keeps a missing folder from throwing.
    fs::permissions(fFavourites, fs::perms::owner_all, fs::perm_options::add, error);
  }
  void OpenBrowser() {
    // The cast picks the constructor that takes a GL context; none is needed here.
    fWindow = new LWindow(static_cast<GLContext*>(nullptr));
    fWindow->ResizeFrameTo(500, 400, false);
    SPaneInfo info;
    info.width = 480;
    info.height = 380;
    info.visible = info.enabled = 1;
    fBrowser = new TGoFileBrowser(info, SViewInfo{}, LStr255("Favourites"), fWindow);
    fBrowser->PutInside(fWindow);
    fBrowser->AddColumn(new TColumnInfo(TGoItem::kNameColumn, "Name", "Name", 40, 400, 200, false, 0, false, false, true), false);
    fBrowser->AddColumn(new TColumnInfo(TGoMediaItem::kButtonsColumn, "Loca", "Loca", 40, 400, 200, false, 0, false, false, true), false);
    fBrowser->SetDisclosureColumn(TGoItem::kNameColumn);
    fWindow->Show();
  }
  // Closing the browser writes the order files.
  void CloseBrowser() {
    // The browser sits inside the window and goes with it, so both pointers are cleared. Deleting
    // null does nothing, so TearDown may call this again after a test has closed the browser
    // itself.
    delete fWindow;
    fWindow = nullptr;
    fBrowser = nullptr;
  }
  // The name may carry folders: "Trips/Mars" makes the folder Trips and, in it, the file Mars with
  // the document extension. Returns the full path.
  std::string Document(const std::string& relative) {
    const std::string path = fFavourites + "/" + relative + fExtension;
    fs::create_directories(fs::path(path).parent_path());
    TValueList list(1, 2);
    // One arbitrary entry is enough, since the tests look at file names and places and not at what
    // a document holds.
    list.Set(LStr255("Anything"), std::string("1"), false);
    list.WriteToFile(LFile(path));
    return path;
  }
  // Builds the rows anew from the folder. It may be called again on the same browser, as the
  // damaged order file test does, without doubling them.
  void Fill() { fBrowser->BuildFromGoFolder(); }
  // Looks among the children of the given row, or at the top level when there is none. The name is
  // the title shown, which can differ from the file name. Null means no such row, which tests use
  // to see that a row is gone.
  TGoItem* Row(const std::string& name, TDataBrowserItem* in = nullptr) {
    // A row without children may give no array at all, so the loop tests for null. Items are
    // counted from 1.
    DataBrowserItemArray* rows = in != nullptr ? in->GetChildren() : &fBrowser->GetItems();
    for (ArrayIndexT i = 1; rows != nullptr && i <= ArrayIndexT(rows->GetCount()); ++i) {
      TDataBrowserItem* row = nullptr;
      rows->FetchItemAt(i, row);
      auto* item = dynamic_cast<TGoItem*>(row);
      // Names are kept in Mac Roman, while the test's strings are UTF-8.
      if (item != nullptr && MacRomanToUTF8(Text(item->GetName())) == name) return item;
    }
    return nullptr;
  }
  std::vector<std::string> Names(TDataBrowserItem* in = nullptr) {
    std::vector<std::string> names;
    DataBrowserItemArray* rows = in != nullptr ? in->GetChildren() : &fBrowser->GetItems();
    for (ArrayIndexT i = 1; rows != nullptr && i <= ArrayIndexT(rows->GetCount()); ++i) {
      TDataBrowserItem* row = nullptr;
      rows->FetchItemAt(i, row);
      auto* item = dynamic_cast<TGoItem*>(row);
      // Rows of another type are listed as "(control)", so that they still count and show up in a
      // comparison.
      names.push_back(item != nullptr ? MacRomanToUTF8(Text(item->GetName())) : "(control)");
    }
    return names;
  }
  // The order file of the folder as places and titles of the file names.
  std::pair<SInt32, std::string> Entry(const std::string& folder, const std::string& fileName) {
    // Reads the order file from disk each time, so it shows what closing the browser wrote and not
    // what the rows hold. The trailing slash marks the path as a folder.
    const std::unique_ptr<TValueList> list = UGoOrderFile::Read(LFile(folder + "/"));
    SInt32 place = 0;
    LStr255 title;
    UGoOrderFile::LookUp(list.get(), LStr255(fileName.c_str()), place, title);
    return {place, Text(title)};
  }
  std::string OrderFilePath(const std::string& folder) {
    LFile file;
    // Locating has to succeed even when no order file exists yet: the test of unopened folders
    // asks for the path to see that nothing is there.
    EXPECT_TRUE(UGoOrderFile::Locate(LFile(folder + "/"), file));
    return *file.GetPathPtr();
  }
  // The media row once its record is loaded, as the reader's tick loads it.
  TGoMediaItem* Loaded(const std::string& name) {
    auto* row = dynamic_cast<TGoMediaItem*>(Row(name));
    if (row == nullptr) return nullptr;
    // Drawing the buttons cell is what asks for the record; without it the reader would have
    // nothing pending for this row.
    row->DrawItem(TGoMediaItem::kButtonsColumn, false, FRect(0, 0, 18, 200));
    // Ticks the reader until its queue is empty. The instance is looked up on each turn, so the
    // loop also ends if there is none.
    while (TGoMediaFileDataReader::sSingleInstance != nullptr &&
           !TGoMediaFileDataReader::sSingleInstance->GetPending().empty())
      TGoMediaFileDataReader::sSingleInstance->SpendTime(EventRecord{});
    return row;
  }

  // Members are destroyed in reverse order, so the environment variables are put back before the
  // scratch folders go.
  std::unique_ptr<testsupport::ScopedFolders> fFolders;
  std::unique_ptr<testsupport::ScopedEnv> fTrashHome, fAudio;
  std::unique_ptr<LCarbonApp> fApp;
  // Owned by the fixture and deleted in CloseBrowser; the browser belongs to the window and is
  // never deleted by itself.
  LWindow* fWindow = nullptr;
  TGoFileBrowser* fBrowser = nullptr;
  std::string fFavourites, fExtension;
};

}  // namespace

// ---------------------------------------------------------------- order and names

TEST_F(FavouritesBrowser, RowsComeInTheOrderFileOrderUnderItsNamesAndTheRestLastByName) {
  // Eight entries are made and six rows expected: "10_" and "(Full)" are left out of the title,
  // and the two dash names below get no row.
  Document("10_Moon (Full)");
  Document("Zeta");
  Document("Andromeda");
  Document("New B");
  Document("New A");
  Document("-");
  Document("3_-");
  fs::create_directories(fFavourites + "/Trips");
  TValueList order(1, 2);
  UGoOrderFile::Store(order, LStr255(("Zeta" + fExtension).c_str()), 1, LStr255("Zeta"));
  // The title differs from the file name, which shows that the row takes its name from the order
  // file.
  UGoOrderFile::Store(order, LStr255(("Andromeda" + fExtension).c_str()), 2, LStr255("Great Andromeda"));
  UGoOrderFile::Store(order, LStr255("Trips"), 3, LStr255("Trips"));
  // There is no such file. The entry must give no row and still be there after the browser has
  // closed.
  UGoOrderFile::Store(order, LStr255(("Gone" + fExtension).c_str()), 4, LStr255("Gone"));
  ASSERT_TRUE(UGoOrderFile::Write(LFile(fFavourites + "/"), order));
  Fill();
  // "Moon " keeps the space before its parenthesis and takes no place from its number.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Zeta", "Great Andromeda", "Trips", "Moon ", "New A", "New B"}));

  // Closing writes places 1…N in the order the user left, and keeps the gone file's entry.
  ASSERT_TRUE(fBrowser->GetItems().GetCount() == 6);
  // The order becomes New B, Zeta, Great Andromeda, Trips, Moon, New A, so Zeta is written at 2
  // and Moon at 5.
  Row("New B")->MoveItem(Row("Zeta"), TDataBrowserItem::kBefore);
  CloseBrowser();
  EXPECT_EQ(Entry(fFavourites, "New B" + fExtension), (std::pair<SInt32, std::string>{1, "New B"}));
  EXPECT_EQ(Entry(fFavourites, "Zeta" + fExtension).first, 2);
  EXPECT_EQ(Entry(fFavourites, "10_Moon (Full)" + fExtension), (std::pair<SInt32, std::string>{5, "Moon "}));
  // Trips now has place 4 as well. The shared number does not show, because the gone file has no
  // row.
  EXPECT_EQ(Entry(fFavourites, "Gone" + fExtension).first, 4) << "entries of gone files stay";
  // A new browser has only the files to go by, so this proves that the order was saved and not
  // just remembered.
  OpenBrowser();
  Fill();
  EXPECT_EQ(Names(), (std::vector<std::string>{"New B", "Zeta", "Great Andromeda", "Trips", "Moon ", "New A"}));
}

TEST_F(FavouritesBrowser, SubFolderOrderFilesAreWrittenOnlyForFoldersThatWereFilled) {
  Document("Trips/Mars");
  Document("Trips/Venus");
  Document("Unopened/Pluto");
  Fill();
  auto* trips = Row("Trips");
  // Opening the folder makes its child rows. Unopened stays closed, so it has no rows whose order
  // could be written.
  trips->SetContainerOpen(true);
  ASSERT_EQ(Names(trips), (std::vector<std::string>{"Mars", "Venus"}));
  // Children are counted from 1: Venus, the second, goes before Mars and takes place 1.
  trips->GetChild(2)->MoveItem(trips->GetChild(1), TDataBrowserItem::kBefore);
  CloseBrowser();
  EXPECT_EQ(Entry(fFavourites + "/Trips", "Venus" + fExtension).first, 1);
  EXPECT_EQ(Entry(fFavourites + "/Trips", "Mars" + fExtension).first, 2);
  // Writing an order for a folder that was never read would record places nobody chose.
  EXPECT_FALSE(fs::exists(OrderFilePath(fFavourites + "/Unopened")));
}

TEST_F(FavouritesBrowser, ADamagedOrderFileGivesDefaultOrderAndFileNames) {
  Document("Beta");
  Document("Alpha");
  const std::string whole = [&] {
    TValueList order(1, 2);
    // If any of this entry were still read, Beta would appear as "First" at the top. Alpha before
    // Beta under their file names shows that nothing of a damaged file was used.
    UGoOrderFile::Store(order, LStr255(("Beta" + fExtension).c_str()), 1, LStr255("First"));
    EXPECT_TRUE(UGoOrderFile::Write(LFile(fFavourites + "/"), order));
    std::ifstream in(OrderFilePath(fFavourites), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  // The second case needs its length given, because it begins with a zero byte and would otherwise
  // end there. The last one is an empty file.
  const std::string cases[] = {
      whole.substr(0, whole.size() / 2),  // cut short
      std::string("\x00\xff\x13garbage", 10),
      std::string(4096, '<'),
      "",
  };
  for (const std::string& bytes : cases) {
    // The size names the failing case, since the bytes themselves are not fit to print.
    SCOPED_TRACE(bytes.size());
    WriteBytes(OrderFilePath(fFavourites), bytes);
    Fill();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Alpha", "Beta"}));
  }
  // The damaged file is written whole again when the browser goes.
  CloseBrowser();
  EXPECT_EQ(Entry(fFavourites, "Alpha" + fExtension).first, 1);
}

// ---------------------------------------------------------------- media

TEST(FavouriteMediaKinds, MediaIsToldByTheContentNotTheName) {
  testsupport::ScopedFolders folders("favourite-media-kinds");
  const std::string root = folders.Root().PathTo("media");
  fs::create_directories(root);
  // A real picture under a name that says nothing of pictures.
  WritePicture(root + "/picture.dat", 4, 4);
  struct Case {
    const char* name;
    std::string bytes;
    bool media;
  };
  // Several names contradict their contents, such as a sound called .txt and a text called .wav.
  // Lengths are given because of the zero bytes inside. The literal for film.png is split after
  // \x18, since the f of "ftyp" would otherwise be read as another hex digit.
  const Case cases[] = {
      {"sound.txt", WaveBytes(10), true},
      {"film.png", std::string("\0\0\0\x18" "ftypisom\0\0\0\0", 16), true},
      {"clip.avi", std::string("RIFF\0\0\0\0AVI LIST", 16), true},
      {"clip.mkv", std::string("\x1a\x45\xdf\xa3\0\0\0\0\0\0\0\0\0\0\0\0", 16), true},
      {"photo.jpg", std::string("\xff\xd8\xff\xe0\0\x10JFIF\0\0\0\0\0\0", 16), true},
      {"notes.wav", "Plain text, long enough to be read.", false},
      {"short.png", "\x89PN", false},
  };
  for (const Case& c : cases) {
    WriteBytes(root + "/" + c.name, c.bytes);
    EXPECT_EQ(TFavouriteMovieRecord::IsMediaFile(LFile(root + "/" + c.name)), c.media) << c.name;
  }
  EXPECT_TRUE(TFavouriteMovieRecord::IsMediaFile(LFile(root + "/picture.dat")));
  // A folder is not media, even one that holds media files.
  EXPECT_FALSE(TFavouriteMovieRecord::IsMediaFile(LFile(root + "/")));
}

TEST_F(FavouritesBrowser, MediaRowsGetTheControlRowsOfWhatTheyHoldAndDamagedOnesNone) {
  WriteBytes(fFavourites + "/Bell.wav", WaveBytes());
  WritePicture(fFavourites + "/Aurora.png", 64, 32);
  // The first 16 bytes are enough for it to count as media and get a row; the 200 filler bytes
  // hold nothing that can be opened.
  WriteBytes(fFavourites + "/Comet.mp4", std::string("\0\0\0\x18" "ftypisom\0\0\0\0", 16) + std::string(200, 'x'));
  // A picture whose header is whole and whose pixels are not, and one far too large.
  std::string damaged;
  {
    std::ifstream in(fFavourites + "/Aurora.png", std::ios::binary);
    damaged.assign(std::istreambuf_iterator<char>(in), {});
  }
  // A PNG has 8 bytes of signature and 25 of header chunk, 33 together. Sixty bytes keep those and
  // cut off in what follows.
  WriteBytes(fFavourites + "/Damaged.png", damaged.substr(0, 60));
  // Keeps just the signature and the header chunk, so that the size fields can be changed while
  // the rest of the file is added back unchanged.
  std::string huge = damaged.substr(0, 33);
  // Width is in bytes 16 to 19 and height in 20 to 23, high byte first: 00 00 7F 00 is 32512. At
  // four bytes a pixel such a picture would need about 4.2 GB.
  huge[16] = huge[17] = huge[20] = huge[21] = 0, huge[18] = huge[22] = 0x7f, huge[19] = huge[23] = 0;  // 32512 square
  WriteBytes(fFavourites + "/Huge.png", huge + damaged.substr(33));
  WriteBytes(fFavourites + "/Notes.txt", "Not media at all.");
  Fill();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Aurora", "Bell", "Comet", "Damaged", "Huge"})) << "no row for text";

  // The titles come from the program's string list, so the test does not depend on their wording.
  const std::string volume = Text(LStr255(10211, 20)), opacity = Text(LStr255(10211, 27)),
                    duration = Text(LStr255(10211, 3)), projection = Text(LStr255(10211, 23));
  // Control rows have no file name to compare, so their titles are read the way the browser asks
  // for a cell's text. Only the text is kept; the other values are just places for the answer.
  auto titles = [](TGoMediaItem* row) {
    std::vector<std::string> out;
    for (ArrayIndexT i = 1; i <= ArrayIndexT(row->GetNumberOfChildren()); ++i) {
      LStr255 text;
      SInt16 font = 0, truncation = 0, justification = 0;
      FRect rect;
      row->GetChild(i)->GetItemDescriptor(TGoItem::kNameColumn, text, font, truncation, rect, justification);
      out.push_back(Text(text));
    }
    return out;
  };
  // Room for three buttons, as many as the sound row has.
  TGoMediaItem::Button buttons[3];
  TGoMediaItem* bell = Loaded("Bell");
  // Opened after loading, because which control rows there are depends on what the record turned
  // out to hold.
  bell->SetContainerOpen(true);
  EXPECT_EQ(titles(bell), (std::vector<std::string>{duration, volume}));
  EXPECT_EQ(bell->GetButtons(buttons), 3);
  LStr255 length;
  bell->GetMovie()->GetMovieDurationStringFromFile(length);
  EXPECT_EQ(Text(length), Text(LStr255(10211, 4))) << "a second is too short to count";

  TGoMediaItem* aurora = Loaded("Aurora");
  aurora->SetContainerOpen(true);
  EXPECT_EQ(titles(aurora), (std::vector<std::string>{projection, opacity}));
  EXPECT_EQ(aurora->GetButtons(buttons), 2) << "stop and play: a picture has no time to rewind";

  for (const char* name : {"Comet", "Damaged", "Huge"}) {
    SCOPED_TRACE(name);
    TGoMediaItem* row = Loaded(name);
    // A medium that cannot be opened still has a record; the record says that nothing was loaded,
    // and the row then offers neither controls nor buttons.
    ASSERT_NE(row->GetMovie(), nullptr);
    EXPECT_FALSE(row->GetMovie()->LoadedMediaToQuickTime());
    row->SetContainerOpen(true);
    EXPECT_EQ(row->GetNumberOfChildren(), 0u);
    EXPECT_EQ(row->GetButtons(buttons), 0);
  }
  // Each medium is opened once however often it is drawn.
  for (int i = 0; i < 3; ++i) Loaded("Aurora");
  // Aurora has been drawn four times by now, and only the first draw may load it.
  EXPECT_EQ(aurora->GetLoadCount(), 1);
}

TEST_F(FavouritesBrowser, APictureHasStopAndPlayButtonsAndTheProjectionMenuChangesIt) {
  WritePicture(fFavourites + "/Aurora.png", 64, 32);
  Fill();
  TGoMediaItem* aurora = Loaded("Aurora");
  TFavouriteMovieRecord* movie = aurora->GetMovie();
  // FRect takes top, left, bottom, right, and Point the vertical first: a row 18 high and 200
  // wide. Stop covers 0 to 18 across and play 18 to 36, so 5 and 25 hit them and 60 lies past
  // both.
  const FRect cell(0, 0, 18, 200);
  // The bar: stop, then play, each as wide as the bar is high.
  EXPECT_EQ(aurora->ButtonAt(cell, Point{9, 5}), TGoMediaItem::kStopButton);
  EXPECT_EQ(aurora->ButtonAt(cell, Point{9, 25}), TGoMediaItem::kPlayButton);
  EXPECT_EQ(aurora->ButtonAt(cell, Point{9, 60}), TGoMediaItem::kNoButton);
  // Without a sky the buttons are handled and change nothing.
  EXPECT_EQ(aurora->TrackingResult(TGoMediaItem::kButtonsColumn, cell, Point{9, 25}, 0), -1);
  EXPECT_FALSE(movie->IsMoviePlaying());

  aurora->SetContainerOpen(true);
  // The projection row is the first control row of a picture, ahead of opacity.
  auto* mode = dynamic_cast<TGoMediaProjectionModeItem*>(aurora->GetChild(1));
  ASSERT_NE(mode, nullptr);
  mode->ChooseMode(1201);
  EXPECT_EQ(movie->GetProjectionMode(), TFavouriteMovieRecord::kCentred);
  mode->ChooseMode(1202);
  EXPECT_EQ(movie->GetProjectionMode(), TFavouriteMovieRecord::kFullViewFlat);
  // No mode belongs to this command. The mode before it was set to full view, so a fall back to a
  // default would be noticed.
  mode->ChooseMode(4000);
  EXPECT_EQ(movie->GetProjectionMode(), TFavouriteMovieRecord::kFullViewFlat) << "another command keeps the mode";
}

namespace {
// An opacity slider that counts what it stores.
struct CountingSlider : TGoMediaOpacityItem {
  double GetValueScaledToOne() const override { return fValue; }
  // Replaces the movie record with a plain number, so that the tracking can be tested without any
  // media.
  void SetValueScaledToOne(double value) override {
    fValue = value;
    ++fStores;
  }
  // The middle of the slider, which is where the tracked paths below begin.
  double fValue = 0.5;
  int fStores = 0;
};
}  // namespace

TEST(FavouriteMediaSliders, FarFromTheRowTheSliderMovesSlowerAndReleasingAtTheStartStoresNothing) {
  const FRect cell(100, 10, 118, 400);
  // The slider begins at the cell's left edge and runs from 10 to 160, so its middle is at 85 and
  // each pixel is worth 1/150.
  const FRect slider = TGoMediaSliderItem::SliderRect(cell);
  EXPECT_EQ(slider.right - slider.left, 150.0f);
  // Along the row, 30 pixels to the right of the middle move the value by 0.2.
  EXPECT_NEAR(TGoMediaSliderItem::ValueAt(slider, cell, 110, 85), 0.5, 1e-9);
  EXPECT_NEAR(TGoMediaSliderItem::ValueAt(slider, cell, 110, 115), 0.7, 1e-9);
  // 150 pixels below the row the same 30 pixels move it by 30 / 450.
  EXPECT_NEAR(TGoMediaSliderItem::ValueAt(slider, cell, 268, 115) - TGoMediaSliderItem::ValueAt(slider, cell, 268, 85),
              30.0 / 450.0, 1e-9);
  // Past either end the value is held in range: -50 would otherwise give -0.4 and 500 about 3.27.
  EXPECT_EQ(TGoMediaSliderItem::ValueAt(slider, cell, 110, -50), 0.0);
  EXPECT_EQ(TGoMediaSliderItem::ValueAt(slider, cell, 110, 500), 1.0);

  CountingSlider row;
  // The pointer goes out to about 0.87 and back. Only the place of release counts, so the values
  // passed on the way are not stored.
  row.FollowPointer(cell, {Point{110, 85}, Point{110, 140}, Point{110, 85}});
  EXPECT_EQ(row.fStores, 0) << "released where it started";
  row.FollowPointer(cell, {Point{110, 85}, Point{110, 115}});
  // One press and release make one store, with no extra one for the press.
  EXPECT_EQ(row.fStores, 1);
  EXPECT_NEAR(row.fValue, 0.7, 1e-9);
}

TEST_F(FavouritesBrowser, AMediaFileThatCannotBeTrashedKeepsItsRowAndRecord) {
  WriteBytes(fFavourites + "/Bell.wav", WaveBytes());
  Fill();
  TGoMediaItem* bell = Loaded("Bell");
  ASSERT_NE(bell->GetMovie(), nullptr);
  // The trash cannot be made: its place is a file.
  WriteBytes(fFolders->Root().PathTo("share/Trash"), "not a folder");
  // The delete key asks first, and the answer is OK; the move to the trash then fails and raises
  // the second alert.
  bell->HandleNotification(TDataBrowserItem::kNotifyDeleteKey);
  // It must be the same row object, not one made again from the folder.
  EXPECT_EQ(Row("Bell"), bell);
  EXPECT_NE(bell->GetMovie(), nullptr);
  EXPECT_TRUE(fs::exists(fFavourites + "/Bell.wav"));
  ASSERT_EQ(gAsked.size(), 2u) << "asked, then told why";

  // With the file out of the way the trash folder can be made, and the same key now succeeds.
  fs::remove(fFolders->Root().PathTo("share/Trash"));
  bell->HandleNotification(TDataBrowserItem::kNotifyDeleteKey);
  // The row is gone, so bell may not be used from here on.
  EXPECT_EQ(Row("Bell"), nullptr);
  EXPECT_FALSE(fs::exists(fFavourites + "/Bell.wav"));
}

// ---------------------------------------------------------------- adding and dropping

TEST_F(FavouritesBrowser, FilesFromOutsideAreCopiedInAndBecomeRowsByWhatTheyHold) {
  const std::string outside = fFolders->Root().PathTo("outside");
  WriteBytes(outside + "/Sunset.dat", "");
  WritePicture(outside + "/Sunset.dat", 8, 8);
  WriteBytes(outside + "/Notes.txt", "A text document.");
  WriteBytes(outside + "/Bells/Big.wav", WaveBytes(10));
  Document("Trips/Mars");
  Fill();
  TGoItem* trips = Row("Trips");

  // Inside a folder row means into that folder, both on disk and in the list.
  TGoItem* sunset = fBrowser->ReceiveFile(LFile(outside + "/Sunset.dat"), trips, TDataBrowserItem::kInside);
  ASSERT_NE(dynamic_cast<TGoMediaItem*>(sunset), nullptr) << "a picture by its content";
  EXPECT_EQ(sunset->GetParent(), trips);
  EXPECT_TRUE(fs::is_regular_file(fFavourites + "/Trips/Sunset.dat"));
  EXPECT_TRUE(fs::is_regular_file(outside + "/Sunset.dat")) << "the dropped file stays where it was";

  // Before a folder row means beside it: the file goes into the folder that holds Trips, here the
  // top level, where rows have no parent.
  TGoItem* notes = fBrowser->ReceiveFile(LFile(outside + "/Notes.txt"), trips, TDataBrowserItem::kBefore);
  ASSERT_NE(dynamic_cast<TGoFileItem*>(notes), nullptr);
  EXPECT_EQ(notes->GetParent(), nullptr);
  EXPECT_EQ(Names().front(), "Notes") << "before the folder row, at its place";
  EXPECT_TRUE(fs::is_regular_file(fFavourites + "/Notes.txt"));

  // Without a target row the drop goes to the top level. A folder is copied with what is in it.
  TGoItem* bells = fBrowser->ReceiveFile(LFile(outside + "/Bells/"), nullptr, -1);
  ASSERT_NE(dynamic_cast<TGoFolderItem*>(bells), nullptr);
  EXPECT_TRUE(fs::is_regular_file(fFavourites + "/Bells/Big.wav"));

  // A second drop of the same file gets a free name.
  fBrowser->ReceiveFile(LFile(outside + "/Notes.txt"), nullptr, -1);
  EXPECT_TRUE(fs::is_regular_file(fFavourites + "/Notes1.txt"));
  // None of the drops, not even the one whose name was taken, may ask a question.
  EXPECT_TRUE(gAsked.empty());
}

TEST_F(FavouritesBrowser, PathsThatAreNotReadableFilesOrFoldersAreRefusedWithTheirReason) {
  const std::string outside = fFolders->Root().PathTo("outside");
  fs::create_directories(outside);
  // Opening a pipe that nobody writes to would block, so it has to be refused before it is read.
  ASSERT_EQ(::mkfifo((outside + "/pipe").c_str(), 0600), 0);
  WriteBytes(outside + "/secret.png", "x");
  fs::permissions(outside + "/secret.png", fs::perms::none);
  // The link exists but leads nowhere.
  fs::create_symlink(outside + "/nowhere", outside + "/dangling");
  struct Case {
    std::string path;
    SInt16 reason;
  };
  // Root can read a file whatever its permissions, so the unreadable case is no refusal there.
  const bool root = ::geteuid() == 0;
  const Case cases[] = {
      {outside + "/pipe", 28},
      {outside + "/dangling", 28},
      {outside + "/missing", 28},
      {"/dev/null", 28},
      {outside + "/secret.png", SInt16(root ? 0 : 29)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(TGoFileBrowser::RefusalOfDroppedPath(c.path), c.reason);
    // Receiving this one would add a row and upset the count at the end.
    if (c.reason == 0) continue;
    gAsked.clear();
    EXPECT_EQ(fBrowser->ReceiveFile(LFile(c.path), nullptr, -1), nullptr);
    ASSERT_EQ(gAsked.size(), 1u);
    // The reason is also the place of its text in the string list, so the alert must show exactly
    // that text.
    EXPECT_NE(gAsked[0].find(Text(LStr255(10282, c.reason))), std::string::npos);
  }
  EXPECT_TRUE(Names().empty());
}

TEST_F(FavouritesBrowser, AMediaFileThatCannotBeCopiedAddsNoRow) {
  const std::string outside = fFolders->Root().PathTo("outside");
  WriteBytes(outside + "/Bell.wav", WaveBytes(10));
  Fill();
  // No favourites folder can be made where a file stands in its place.
  fs::remove_all(fFavourites);
  WriteBytes(fFavourites, "a file, not a folder");
  EXPECT_EQ(fBrowser->AddMediaFile(LFile(outside + "/Bell.wav")), nullptr);
  // The row may only come after the copy has succeeded; otherwise it would stand for a file that
  // is not there.
  EXPECT_TRUE(Names().empty());
  EXPECT_EQ(gAsked.size(), 1u) << "and the user is told";
  fs::remove(fFavourites);
  fs::create_directories(fFavourites);

  // A folder the copy may not write into.
  fs::permissions(fFavourites, fs::perms::owner_read | fs::perms::owner_exec);
  // Root may write in spite of the permissions, so the check runs only where the folder really
  // refuses.
  if (::access(fFavourites.c_str(), W_OK) != 0) {
    gAsked.clear();
    EXPECT_EQ(fBrowser->AddMediaFile(LFile(outside + "/Bell.wav")), nullptr);
    EXPECT_TRUE(Names().empty());
    EXPECT_EQ(gAsked.size(), 1u);
  }
  fs::permissions(fFavourites, fs::perms::owner_all);
  // The same file goes in once the folder can be written, so the failures above came from the
  // folder and not from the file.
  TGoItem* row = fBrowser->AddMediaFile(LFile(outside + "/Bell.wav"));
  ASSERT_NE(dynamic_cast<TGoMediaItem*>(row), nullptr);
  EXPECT_EQ(fBrowser->GetSelectedItem(), row);
}

TEST_F(FavouritesBrowser, NewFavouritesGoIntoTheSelectedRowsFolderAndNewFoldersBesideIt) {
  Document("Trips/Mars");
  const std::string outside = fFolders->Root().PathTo("outside");
  WriteBytes(outside + "/Bell.wav", WaveBytes(10));
  Fill();
  TGoItem* trips = Row("Trips");
  trips->SetContainerOpen(true);
  // The selected row is a file, so the new favourite goes into the folder that holds it.
  fBrowser->SelectItem(Row("Mars", trips));
  TGoItem* bell = fBrowser->AddMediaFile(LFile(outside + "/Bell.wav"));
  ASSERT_NE(bell, nullptr);
  EXPECT_EQ(bell->GetParent(), trips);
  EXPECT_TRUE(fs::exists(fFavourites + "/Trips/Bell.wav"));

  // With a folder selected a new folder goes beside it, not into it.
  fBrowser->SelectItem(trips);
  TGoItem* folder = fBrowser->AddFavouriteFolder();
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(folder->GetParent(), nullptr) << "a sibling of the selected folder";
  EXPECT_TRUE(folder->GetFile().RepresentsFolder());
  // The row shows the plain title, without the clock's second that the folder on disk carries in
  // its name.
  EXPECT_EQ(Text(folder->GetName()), Text(LStr255(10282, 1)));

  // A folder whose name is taken is not made and adds no row. The name carries the second of
  // the clock: an attempt during which the second changed says nothing and is made again.
  bool checked = false;
  for (int attempt = 0; attempt < 20 && !checked; ++attempt) {
    const long second = long(std::time(nullptr));
    // Takes the name the browser is about to use in this second. It does not matter if the folder
    // is there already, as when the one above was made within the same second.
    fs::create_directories(fFavourites + "/" + Text(LStr255(10282, 1)) + " " + std::to_string(second));
    // With nothing selected the new folder goes to the top level, where the name was just taken.
    fBrowser->SelectItem(nullptr);
    const std::size_t rows = Names().size();
    TGoItem* made = fBrowser->AddFavouriteFolder();
    // Tested after the call: if the second has changed, the browser may have used a free name and
    // rightly made a folder.
    if (long(std::time(nullptr)) != second) continue;
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(Names().size(), rows);
    checked = true;
  }
  EXPECT_TRUE(checked) << "the clock's second changed during every attempt";
}

// ---------------------------------------------------------------- dragging within

TEST_F(FavouritesBrowser, DraggedRowsReorderAndMoveIntoFoldersButAFolderNeverIntoItsOwnChild) {
  Document("Alpha");
  Document("Beta");
  Document("Trips/Mars");
  Fill();
  TGoItem* trips = Row("Trips");
  trips->SetContainerOpen(true);
  // Done after Trips is opened, because the drags below work from the rows' positions in the
  // image.
  fBrowser->AdjustImageSize(false);
  ASSERT_EQ(Names(), (std::vector<std::string>{"Alpha", "Beta", "Trips"}));
  // A drag of a row as the browser starts one, moved to a row's third and dropped.
  auto drag = [&](TGoItem* row, TDataBrowserItem* over, double third) {
    VRect bounds;
    EXPECT_TRUE(fBrowser->GetImageItemBounds(over, bounds));
    const SPoint32 image = fBrowser->GetImageLocation();
    // The bounds are in the image, so its offset is added to reach the pane before going on to
    // global coordinates. A fraction of 0.1 lands near the top of the row and 0.5 in its middle.
    Point where{SInt16(bounds.top + (bounds.bottom - bounds.top) * third + image.v), SInt16(bounds.left + 40 + image.h)};
    fBrowser->PortToGlobalPoint(where);
    EventRecord start;
    start.what = mouseDown;
    start.where = where;
    LDragTask task(start);
    // The drag carries the row's address as a 64-bit number, so the row must live until the drop.
    const UInt64 value = UInt64(reinterpret_cast<std::uintptr_t>(row));
    task.AddFlavor(1, TDataBrowser::kRowFlavour, &value, sizeof value);
    task.MoveTo(where);
    // Read between the move and the drop, while the drag is still over the row.
    const bool highlighted = fBrowser->GetDropHighlightRow() != nullptr;
    // Dropped even when nothing was highlighted, so that a refused drop is shown to change
    // nothing.
    task.Drop(where);
    return highlighted;
  };
  EXPECT_FALSE(drag(trips, Row("Mars", trips), 0.5)) << "no indicator over its own child";
  // Moving Trips under Mars would cut both off from the list and ask for a folder inside itself on
  // disk.
  EXPECT_EQ(Row("Mars", trips)->GetParent(), trips);
  EXPECT_TRUE(fs::is_directory(fFavourites + "/Trips"));

  // Near the top of Alpha the drop goes before it.
  EXPECT_TRUE(drag(Row("Beta"), Row("Alpha"), 0.1));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Beta", "Alpha", "Trips"}));
  // In the middle of a folder row it goes into the folder.
  EXPECT_TRUE(drag(Row("Alpha"), trips, 0.5));
  EXPECT_EQ(Row("Alpha", trips)->GetParent(), trips);
  EXPECT_TRUE(fs::is_regular_file(fFavourites + "/Trips/Alpha" + fExtension)) << "the file moved with its row";
}
