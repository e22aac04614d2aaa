// Saving the application's preferences: keys kept, the backup replaced at every save, an
// unreadable main file kept aside, the launch counter, the page format, and a save killed or
// failing halfway.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "PreferencesTestFixture.h"
#include "document/TPrintPreferences.h"
#include "framework/LPrintSettings.h"
#include "framework/UPrinting.h"
#include "tests/support/ChildProcess.h"

using namespace prefstest;
using testsupport::WaitForChild;

namespace {

// ---------------------------------------------------------------- saving

TEST_F(AppPreferencesTest, SavingKeepsKeysOfOtherVersionsAndTheSameKeysTwice) {
  const std::string main = PreferencePath(kMainFile);
  fFolders->Write(main, "");
  TValueList old(true, 2);
  old.Set(LStr255("OlderVersionOnly"), LStr255("kept"), false);
  old.WriteToFile(LFile(main));

  fApp->FactoryDefaultPrefs(false);
  fApp->SavePreferences();
  auto first = ReadList(main);
  ASSERT_NE(first, nullptr);
  LStr255 value;
  EXPECT_TRUE(first->Get(LStr255("OlderVersionOnly"), value));
  EXPECT_EQ(Text(value), "kept");
  double fieldOfView = 0;
  EXPECT_TRUE(first->GetDouble(kGeneral, kFieldOfViewKey, fieldOfView));
  EXPECT_DOUBLE_EQ(fieldOfView, fApp->GetPreferences().standardFieldOfView);

  fApp->SavePreferences();
  auto second = ReadList(main);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetNumberOfEntries(), first->GetNumberOfEntries());
}

TEST_F(AppPreferencesTest, BackupHoldsThePreviousMainFileAtEverySaveAndNoTemporaryFileStays) {
  const std::string main = PreferencePath(kMainFile);
  const std::string backup = main + " (backup)";
  const std::string temporary = main + LFile::GetTempExtension();
  fApp->FactoryDefaultPrefs(false);
  fApp->SavePreferences();  // no main file yet: nothing to back up
  EXPECT_EQ(ReadBytes(backup), "(missing)");
  const std::string afterFirst = ReadBytes(main);

  fApp->GetPreferences().standardFieldOfView = 0.25;
  fApp->SavePreferences();
  EXPECT_EQ(ReadBytes(backup), afterFirst);
  const std::string afterSecond = ReadBytes(main);
  EXPECT_NE(afterSecond, afterFirst);
  EXPECT_EQ(ReadBytes(temporary), "(missing)") << "the save's temporary file is gone";

  fApp->GetPreferences().standardFieldOfView = 0.75;
  fApp->SavePreferences();
  EXPECT_EQ(ReadBytes(backup), afterSecond);  // replaced, not left from the first save
  EXPECT_EQ(ReadBytes(temporary), "(missing)");

  // A temporary file left by an earlier run that died is taken and goes too.
  fFolders->Write(temporary, "left over");
  fApp->SavePreferences();
  EXPECT_EQ(ReadBytes(temporary), "(missing)");
  EXPECT_NE(ReadList(main), nullptr);
}

TEST_F(AppPreferencesTest, AMainFileCutShortIsKeptAsideAndNotWrittenOver) {
  const std::string main = PreferencePath(kMainFile);
  fApp->FactoryDefaultPrefs(false);
  fApp->SavePreferences();
  const std::string whole = ReadBytes(main);
  const std::string cut = whole.substr(0, whole.size() / 2);
  fFolders->Write(main, cut);
  fApp->SavePreferences();
  EXPECT_EQ(ReadBytes(main + " (unreadable)"), cut) << "the user's file is kept as it was";
  EXPECT_EQ(ReadBytes(main), whole);
}

TEST_F(AppPreferencesTest, UnreadableMainFileIsKeptAsideAndANewOneWritten) {
  const std::string main = PreferencePath(kMainFile);
  // An entry without its name: the reader throws on it.
  const std::string damaged = "<CorvantisValueList>\r<Entry value=\"1\">\r<Entry name=\"A\" value=\"2\">\r";
  fFolders->Write(main, damaged);
  ASSERT_EQ(ReadList(main), nullptr) << "the fixture must not parse";

  fApp->FactoryDefaultPrefs(false);
  fApp->SavePreferences();
  EXPECT_EQ(ReadBytes(main + " (unreadable)"), damaged);
  auto saved = ReadList(main);
  ASSERT_NE(saved, nullptr);
  double fieldOfView = 0;
  EXPECT_TRUE(saved->GetDouble(kGeneral, kFieldOfViewKey, fieldOfView));

  // Another damaged file goes beside the first, which stays.
  fFolders->Write(main, damaged + "2");
  fApp->SavePreferences();
  EXPECT_EQ(ReadBytes(main + " (unreadable)"), damaged);
  EXPECT_EQ(ReadBytes(main + " (unreadable) 2"), damaged + "2");
  EXPECT_NE(ReadList(main), nullptr);
}

TEST_F(AppPreferencesTest, LaunchCounterGrowsAndStopsAtTheLargest) {
  struct Case {
    SInt32 before, after;
  };
  const Case cases[] = {{0, 1}, {41, 42}, {2147483646, 2147483647}, {2147483647, 2147483647}};
  for (const Case& c : cases) {
    auto* launches = new TValueList(true, 2);
    launches->SetInt32(kAdvanced, kLaunchCountKey, c.before, false);
    fApp->AdoptLaunchList(launches);
    fApp->SavePreferences();
    auto saved = ReadList(PreferencePath(kLaunchFile));
    ASSERT_NE(saved, nullptr);
    SInt32 count = 0;
    EXPECT_TRUE(saved->GetInt32(kAdvanced, kLaunchCountKey, count));
    EXPECT_EQ(count, c.after) << "from " << c.before;
  }
}

TEST_F(AppPreferencesTest, PageFormatIsWrittenOnlyWhenThereIsOne) {
  const std::string path = PreferencePath(kKeyedFile);
  auto pageFormatRecord = [&]() -> std::string {
    TKeyedDataFile file{LFile(path)};
    SInt32 offset = 0, length = 0;
    LStream* stream = file.GetStreamForRead('gPRF', 134, offset, length);
    if (stream == nullptr) return "(none)";
    std::string bytes(std::size_t(length), '\0');
    stream->SetMarker(offset, streamFrom_Start);
    stream->ReadBlock(bytes.data(), length);
    return bytes;
  };

  fApp->AdoptKeyedDataFile(new TKeyedDataFile(LFile(path)));
  fApp->SavePreferences();
  fApp->AdoptKeyedDataFile(nullptr);
  EXPECT_EQ(pageFormatRecord(), "(none)");

  // Without a page format the keyed file keeps the record it held.
  {
    TKeyedDataFile file{LFile(path)};
    file.GetStreamForWrite('gPRF', 134)->WriteBlock("Mac_old", 7);
  }
  fApp->AdoptKeyedDataFile(new TKeyedDataFile(LFile(path)));
  fApp->SavePreferences();
  fApp->AdoptKeyedDataFile(nullptr);
  EXPECT_EQ(pageFormatRecord(), "Mac_old");

  Handle pageFormat = NewHandle(3);
  std::memcpy(*pageFormat, "xyz", 3);
  fApp->SetPageFormat(pageFormat);
  fApp->AdoptKeyedDataFile(new TKeyedDataFile(LFile(path)));
  fApp->SavePreferences();
  fApp->AdoptKeyedDataFile(nullptr);  // the keyed file writes itself as it closes
  EXPECT_EQ(pageFormatRecord(), "Mac_xyz");
}

// The paper a user chooses in Page Setup comes back at the next start, whether this start had
// a preferences file (and so looked for the keyed file, absent yet) or was the very first.
class LetterPageSetup : public UPrinting::Sheets {
 public:
  LetterPageSetup() { UPrinting::InstallSheets(this); }
  ~LetterPageSetup() override { UPrinting::InstallSheets(nullptr); }
  bool AskPageSetup(LPrintSettings& settings) override {
    settings.SetPaperSize(612.0, 792.0);  // US Letter
    return true;
  }
  bool AskPrintJob(LPrintSettings&) override { return false; }
};

// Which sections of the calendar panel were open goes with the preferences and comes back
// with them at the next start.
TEST_F(AppPreferencesTest, TheCalendarPanelsOpenSectionsAreKeptForTheNextStart) {
  const std::string main = PreferencePath(kMainFile);
  const char* keys[] = {"CalendarBrowserOpen", "CalendarViewerOpen", "CalendarCalendarOpen"};
  const bool cases[][3] = {{true, false, true}, {false, true, false}};
  for (const auto& open : cases) {
    TValueList stored(true, 2);
    for (int i = 0; i < 3; ++i) stored.SetBoolean(LStr255(keys[i]), open[i], false);
    fApp->GetPreferences(&stored);
    std::remove(main.c_str());
    fApp->SavePreferences();
    auto saved = ReadList(main);
    ASSERT_NE(saved, nullptr);
    for (int i = 0; i < 3; ++i) {
      unsigned char value = 2;
      EXPECT_TRUE(saved->GetBoolean(LStr255(keys[i]), value)) << keys[i];
      EXPECT_EQ(value != 0, open[i]) << keys[i];
    }
  }
}

class PageSetUpAcrossStarts : public AppPreferencesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PageSetUpAcrossStarts, ThePaperChosenIsKeptForTheNextStart) {
  const bool withPreferencesFile = GetParam();
  const std::string keyed = PreferencePath(kKeyedFile);
  ASSERT_FALSE(keyed.empty());
  std::remove(keyed.c_str());
  if (withPreferencesFile) {
    fFolders->Write(PreferencePath(kMainFile), "");
    TValueList(true, 2).WriteToFile(LFile(PreferencePath(kMainFile)));
  }
  fApp->Initialize();
  fApp->StartUp();
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr);
  {
    LetterPageSetup sheets;
    ASSERT_TRUE(document->ObeyCommand(cmd_PageSetup, nullptr));
  }
  ASSERT_FALSE(TPrintPreferences::GetFormat().empty());

  // Quitting: the preferences are saved and the keyed file writes itself as it closes.
  fApp->SavePreferences();
  fApp->AdoptKeyedDataFile(nullptr);
  ASSERT_NE(ReadBytes(keyed), "(missing)") << "the page format has a file to go into";

  // The next start reads the file back.
  fApp->SetPageFormat(nullptr);
  fApp->AdoptKeyedDataFile(new TKeyedDataFile(LFile(keyed)));
  fApp->GetPreferences(nullptr);
  const std::vector<UInt8> stored = TPrintPreferences::GetFormat();
  ASSERT_FALSE(stored.empty());
  LPrintSettings settings;
  settings.UnflattenPageFormat(stored.data(), stored.size());
  EXPECT_DOUBLE_EQ(settings.GetPaperWidth(), 612.0);
  EXPECT_DOUBLE_EQ(settings.GetPaperHeight(), 792.0);
}

INSTANTIATE_TEST_SUITE_P(Starts, PageSetUpAcrossStarts, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "WithAPreferencesFile" : "FirstStart";
                         });

// A damaged keyed file (its table claims a record past its end) does not stop the start: it
// is kept aside under another name, and the paper chosen afterwards goes into a new file.
TEST_F(AppPreferencesTest, ADamagedKeyedFileIsKeptAsideAndTheStartGoesOn) {
  const std::string keyed = PreferencePath(kKeyedFile);
  ASSERT_FALSE(keyed.empty());
  fFolders->Write(PreferencePath(kMainFile), "");
  TValueList(true, 2).WriteToFile(LFile(PreferencePath(kMainFile)));
  // Magic, version 1, count 1, an entry whose 100 bytes would start at 48 in a 53-byte file.
  const unsigned char damaged[] = {0x0B, 0xD1, 0x6A, 0x6D, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,
                                   'g',  'P',  'R',  'F',  0, 0, 0, 134, 0, 0, 0, 48, 0, 0, 0, 100, 0, 0, 0, 0,
                                   0,    0,    0,    0,    0, 0, 0, 0,   7};
  fFolders->Write(keyed, std::string(reinterpret_cast<const char*>(damaged), sizeof damaged));

  fApp->Initialize();
  fApp->StartUp();
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr) << "the start went on";
  EXPECT_EQ(ReadBytes(keyed + " (unreadable)"), std::string(reinterpret_cast<const char*>(damaged), sizeof damaged));
  {
    LetterPageSetup sheets;
    ASSERT_TRUE(document->ObeyCommand(cmd_PageSetup, nullptr));
  }
  fApp->SavePreferences();
  fApp->AdoptKeyedDataFile(nullptr);
  TKeyedDataFile written{LFile(keyed)};
  SInt32 offset = 0, length = 0;
  EXPECT_NE(written.GetStreamForRead('gPRF', 134, offset, length), nullptr);
  EXPECT_GT(length, 4);
}

// A save that dies at any step before the new file takes the main file's name leaves the
// previous main file whole and readable.
EFileStep gKillAt = EFileStep::kWrite;
int KillHere(EFileStep step, const char*) {
  if (step == gKillAt) ::raise(SIGKILL);
  return 0;
}
int FailHere(EFileStep step, const char*) { return step == gKillAt ? EIO : 0; }

TEST_F(AppPreferencesTest, SaveKilledOrFailingHalfwayLeavesThePreviousFileWhole) {
  const std::string main = PreferencePath(kMainFile);
  fApp->FactoryDefaultPrefs(false);
  fApp->SavePreferences();
  const std::string previous = ReadBytes(main);
  ASSERT_NE(ReadList(main), nullptr);
  fApp->GetPreferences().standardFieldOfView = 0.125;  // the next save changes the file

  for (EFileStep step : {EFileStep::kWrite, EFileStep::kSync, EFileStep::kExchange}) {
    SCOPED_TRACE(int(step));
    gKillAt = step;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SetFileFaultHook(&KillHere);
      fApp->SavePreferences();
      ::_exit(0);
    }
    int status = 0;
    ASSERT_TRUE(WaitForChild(child, status)) << "the saving child did not end";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the save never reached the step";
    EXPECT_EQ(ReadBytes(main), previous);

    // The same step failing in this process: the save reports nothing and changes nothing.
    SetFileFaultHook(&FailHere);
    fApp->SavePreferences();
    SetFileFaultHook(nullptr);
    EXPECT_EQ(ReadBytes(main), previous);
  }

  fApp->SavePreferences();
  auto saved = ReadList(main);
  ASSERT_NE(saved, nullptr);
  double fieldOfView = 0;
  EXPECT_TRUE(saved->GetDouble(kGeneral, kFieldOfViewKey, fieldOfView));
  EXPECT_DOUBLE_EQ(fieldOfView, 0.125);
}

// The layout file too: a save that dies as the new layout file is about to take its name
// leaves the previous one.
int KillAtLayoutExchange(EFileStep step, const char* path) {
  if (step == EFileStep::kExchange && path != nullptr && std::string(path).ends_with("Layout.txt")) ::raise(SIGKILL);
  return 0;
}

TEST_F(AppPreferencesTest, SaveKilledWhileWritingTheLayoutFileLeavesThePreviousOne) {
  fApp->GetPreferences(nullptr);
  fApp->GetPreferences().dividerOne = 111;
  fApp->SavePreferences();
  const std::string layout = PreferencePath(kLayoutFile);
  const std::string previous = ReadBytes(layout);
  ASSERT_NE(ReadList(layout), nullptr);
  fApp->GetPreferences().dividerOne = 222;

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SetFileFaultHook(&KillAtLayoutExchange);
    fApp->SavePreferences();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_TRUE(WaitForChild(child, status)) << "the saving child did not end";
  EXPECT_TRUE(WIFSIGNALED(status)) << "the save never reached the layout file";
  EXPECT_EQ(ReadBytes(layout), previous);

  fApp->SavePreferences();
  auto saved = ReadList(layout);
  ASSERT_NE(saved, nullptr);
  SInt16 divider = 0;
  EXPECT_TRUE(saved->GetInt16(kAdvanced, kDividerOneKey, divider));
  EXPECT_EQ(divider, 222);
}

}  // namespace
