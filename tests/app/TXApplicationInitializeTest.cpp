// The application's initialisation: what it reads (the launch file, the preferences value
// list and the keyed data file), what it prepares (the planet theories, the grid tables, the
// menu texts), the safe-start keys, and the documents it opens at its end.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/AlertScript.h"
#include "app/TXApplication.h"
#include "bodies/TDynamicPlanet.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TOptions.h"
#include "document/TOptionsList.h"
#include "document/TSituation.h"
#include "document/TSituationOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/guides/GridLookupTables.h"
#include "location_dialog/TLocationDialog.h"
#include "platform/EventLoop.h"
#include "render/LWindow.h"
#include "tests/app/ApplicationTest.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Text.h"
#include "time/TFlowingTime.h"

namespace fs = std::filesystem;

namespace {


std::string PathOf(const LFile& file) {
  std::string path;
  file.GetFileSystemPath(path);
  return path;
}

// Keys held during the safe-start wait, for the application's key readers.
struct HeldKeys {
  bool command = false, n = false, r = false;
};
HeldKeys sHeld;
bool CommandHeld() { return sHeld.command; }
bool KeyHeld(UInt16 key) { return (key == kVK_ANSI_N && sHeld.n) || (key == kVK_ANSI_R && sHeld.r); }

double Separation(const TCartesian& a, const TCartesian& b) {
  const double dot = (a.x * b.x + a.y * b.y + a.z * b.z) / (a.GetLength() * b.GetLength());
  return std::acos(std::min(1.0, std::max(-1.0, dot)));
}


}  // namespace

class Initialisation : public ApplicationTest {
 protected:
  Initialisation() : ApplicationTest("initialisation") {}
  void TearDown() override {
    TXApplication::sIsCommandKeyDown = sCommandReader;
    TXApplication::sIsVirtualKeyDown = sKeyReader;
    ApplicationTest::TearDown();
  }
  // The user's preferences folder as the application looks into it.
  fs::path PreferencesFolder() {
    fApp->ReadPreferencesValueList();
    return fs::path(PathOf(fApp->GetPreferencesFile())).parent_path();
  }
  static void WriteList(const fs::path& path, const TValueList& list) {
    fs::create_directories(path.parent_path());
    const_cast<TValueList&>(list).WriteToFile(LFile(path.string()));
  }

  static inline bool (*sCommandReader)() = TXApplication::sIsCommandKeyDown;
  static inline bool (*sKeyReader)(UInt16) = TXApplication::sIsVirtualKeyDown;
};

// Without the theories' accuracy levels every planet comes from the first terms of its series,
// thousands of arcseconds off. PyEphem's places: tests/fixtures/app/planet_places.csv (see
// make_planet_places.py beside it).
TEST_F(Initialisation, MarsAndSaturnStandWithinTwoArcsecondsOfPyEphem) {
  fApp->Initialize();
  TSituation* situation = fApp->GetApplicationSituation();
  ASSERT_NE(situation, nullptr);
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/app/planet_places.csv");
  ASSERT_TRUE(in.good());
  std::string line;
  int compared = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::replace(line.begin(), line.end(), ',', ' ');
    std::istringstream fields(line);
    int body = 0;
    double jd = 0, ra = 0, dec = 0, distance = 0;
    fields >> body >> jd >> ra >> dec >> distance;
    // A new date, and a new computation: the bodies compare their stamps with the situation's.
    double centuries = (jd - 2451545.0) / 36525.0;  // dynamical time from J2000
    situation->GetTime()->SetDynamicCenturies(centuries);
    situation->IncrementComputationStamp();
    TDynamicPlanet* earth = situation->FindPlanet(4);
    TDynamicPlanet* planet = situation->FindPlanet(PlanetID(body));
    ASSERT_NE(earth, nullptr);
    ASSERT_NE(planet, nullptr);
    TCartesian earthHelio, geocentric;
    earth->GetHelioEquatorial(earthHelio, 0.0, &centuries);
    planet->GetViewerPlanetVector(0.0, earthHelio, geocentric);
    const TCartesian expected(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec));
    EXPECT_LT(Separation(geocentric, expected) / kArcsecond, 2.0) << "body " << body << " at JD " << jd;
    // PyEphem keeps its distances in single precision.
    EXPECT_NEAR(geocentric.GetLength(), distance, 1e-4 * distance) << "body " << body << " at JD " << jd;
    ++compared;
  }
  EXPECT_EQ(compared, 10);
}

TEST_F(Initialisation, AFirstRunStartsFromAnEmptyListWithoutKeyedDataAndCountsFromZero) {
  fs::remove(PreferencesFolder() / "Launch.txt");  // never run before
  fApp->ReadLaunchFile();
  fApp->ReadPreferencesValueList();
  EXPECT_EQ(fApp->GetLaunchCounter(), 0);
  EXPECT_NE(fApp->GetPreferences().launchList, nullptr);
  ASSERT_NE(fApp->GetStartPreferences(), nullptr);
  EXPECT_EQ(fApp->GetKeyedDataFile(), nullptr);
  SInt32 unset = -1;
  EXPECT_FALSE(fApp->GetStartPreferences()->GetInt32(10070, 53, unset));
}

TEST_F(Initialisation, TheLaunchFileGivesTheCounter) {
  TValueList launch(false, 2);
  launch.SetInt32(10108, 121, 7, false);
  WriteList(PreferencesFolder() / "Launch.txt", launch);
  fApp->ReadLaunchFile();
  EXPECT_EQ(fApp->GetLaunchCounter(), 7);
  SInt32 stored = 0;
  ASSERT_NE(fApp->GetPreferences().launchList, nullptr);
  EXPECT_TRUE(fApp->GetPreferences().launchList->GetInt32(10108, 121, stored));
  EXPECT_EQ(stored, 7);
}

TEST_F(Initialisation, ADamagedLaunchFileIsKeptAsideAndTheCountStartsAgain) {
  const fs::path folder = PreferencesFolder();
  const std::string damaged = "<CorvantisValueList>\r<Entry value=\"7\">\r";  // an entry without its name
  testsupport::WriteFileBytes(folder / "Launch.txt", damaged);
  fApp->ReadLaunchFile();
  EXPECT_EQ(fApp->GetLaunchCounter(), 0);
  EXPECT_NE(fApp->GetPreferences().launchList, nullptr);
  EXPECT_EQ(testsupport::ReadFileBytes(folder / "Launch.txt (unreadable)"), damaged);
}

TEST_F(Initialisation, TheUsersPreferencesComeWithTheirKeyedDataFile) {
  const fs::path folder = PreferencesFolder();
  TValueList stored(false, 2);
  stored.SetInt32(10070, 53, 12, false);
  WriteList(folder / "Preferences.txt", stored);
  testsupport::WriteFileBytes(folder / "Preferences Data", "");
  fApp->ReadPreferencesValueList();
  SInt32 undoLevels = 0;
  ASSERT_NE(fApp->GetStartPreferences(), nullptr);
  EXPECT_TRUE(fApp->GetStartPreferences()->GetInt32(10070, 53, undoLevels));
  EXPECT_EQ(undoLevels, 12);
  EXPECT_NE(fApp->GetKeyedDataFile(), nullptr);
}

// The factory's file in the data folder is read, but the keyed data file belongs only beside
// a file of the user's own.
TEST_F(Initialisation, TheFactoryPreferencesInTheDataFolderAreReadWithoutKeyedData) {
  const fs::path folder = PreferencesFolder();
  // A first start: the user has no preferences file of their own.
  fs::remove(folder / "Preferences.txt");
  testsupport::WriteFileBytes(folder / "Preferences Data", "");
  TValueList factory(false, 2);
  factory.SetInt32(10070, 53, 33, false);
  WriteList(fFolders->DataPath("Factory/Preferences.txt"), factory);
  fApp->ReadPreferencesValueList();
  SInt32 undoLevels = 0;
  ASSERT_NE(fApp->GetStartPreferences(), nullptr);
  EXPECT_TRUE(fApp->GetStartPreferences()->GetInt32(10070, 53, undoLevels));
  EXPECT_EQ(undoLevels, 33);
  EXPECT_EQ(fApp->GetKeyedDataFile(), nullptr);
}

TEST_F(Initialisation, StoredPreferencesReachTheRecord) {
  TValueList stored(false, 2);
  stored.SetInt32(10070, 53, 12, false);
  WriteList(PreferencesFolder() / "Preferences.txt", stored);
  fApp->Initialize();
  EXPECT_EQ(fApp->GetPreferences().undoLevels, 12);
}

// Ctrl held through the wait adds three seconds; with N and R as well every layer starts off.
TEST_F(Initialisation, CtrlWithNAndRHeldThroughTheWaitTurnsEveryLayerOff) {
  TXApplication::sIsCommandKeyDown = &CommandHeld;
  TXApplication::sIsVirtualKeyDown = &KeyHeld;
  struct Case {
    HeldKeys held;
    bool disabled;
  };
  const Case kCases[] = {{{false, true, true}, false}, {{true, true, false}, false}, {{true, true, true}, true}};
  for (const Case& c : kCases) {
    sHeld = c.held;
    TXApplication::sDisableAllLayers = false;
    fApp->SafeStartWait();
    EXPECT_EQ(TXApplication::sDisableAllLayers, c.disabled) << c.held.command << c.held.n << c.held.r;
  }

  // The start with the three keys held: the first document's sky has every layer off, and
  // it is no change to be saved. A document made without the switch shows its layers.
  TXApplication::sDisableAllLayers = false;
  fApp->Initialize();
  ASSERT_TRUE(TXApplication::sDisableAllLayers);
  TCorvantisDoc* safe = fApp->MakeNewDocument();
  ASSERT_NE(safe, nullptr);
  auto layersOn = [](TCorvantisDoc* document) {
    std::vector<std::string> on;
    for (TOptions* set : *document->GetSituation()->GetOptionsList()) {
      LStr255 name;
      set->GetName(name);
      if (set->GetOptionsID() != kSituationOptionsID && set->GetLayerOn()) on.push_back(Text(name));
    }
    return on;
  };
  EXPECT_EQ(layersOn(safe), std::vector<std::string>{});
  EXPECT_FALSE(safe->GetSituation()->IsModified());
  TXApplication::sDisableAllLayers = false;
  TCorvantisDoc* plain = fApp->MakeNewDocument();
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(layersOn(plain).empty());
  delete plain;
  delete safe;
}

TEST_F(Initialisation, TheGridTablesHoldSinesAndCosinesEveryFiveDegreesInUnitsOfTwoToTheMinus31) {
  TXApplication::MakeGCosAndSinTables();
  EXPECT_EQ(gGridLookupTables[0], gRaCosArray);
  EXPECT_EQ(gGridLookupTables[3], gDecSinArray);
  struct Case {
    const double* table;
    int index;
    double value;
  };
  // 2147483647 cos 60 deg = 1073741823.5 truncated; sin 30 deg likewise; the ends exact.
  const Case kCases[] = {{gRaCosArray, 0, 2147483647.0},  {gRaCosArray, 12, 1073741823.0}, {gRaSinArray, 18, 2147483647.0},
                         {gRaSinArray, 72, -0.0},         {gRaCosArray, 36, -2147483647.0}, {gDecCosArray, 6, 1073741823.0},
                         {gDecCosArray, 0, 0.0},          {gDecSinArray, 36, -2147483647.0}};
  for (const Case& c : kCases) EXPECT_NEAR(c.table[c.index], c.value, 1.0) << c.index;
  for (int i = 0; i < kGridRaEntries; ++i) EXPECT_EQ(gRaSinArray[i], std::trunc(gRaSinArray[i])) << i;
}

TEST_F(Initialisation, LeavesTheUndoTextsAndNoSplashWindow) {
  fApp->Initialize();
  EXPECT_EQ(Text(gUndoString), "Can't Undo");
  EXPECT_EQ(Text(gRedoString), "Can't Redo");
  EXPECT_EQ(TXApplication::sSplashScreen, nullptr);
  EXPECT_EQ(gOpenGLDrawerForPreloading, nullptr);
  EXPECT_FALSE(fApp->IsDeferringNewDocuments());
}

// Preferences without a home location: the start asks for it and goes on meanwhile. The question
// belongs to the application, which takes the commands the dialog does not, and it closes with
// the application instead of staying open past it.
TEST_F(Initialisation, TheHomeQuestionBelongsToTheApplicationAndClosesWithIt) {
  WriteList(PreferencesFolder() / "Preferences.txt", TValueList(false, 2));
  fApp->Initialize();
  TLocationDialog* question = nullptr;
  for (LWindow* window : LWindow::GetWindowList())
    if (auto* dialog = dynamic_cast<TLocationDialog*>(window)) question = dialog;
  ASSERT_NE(question, nullptr) << "the home question is open";
  EXPECT_EQ(question->GetSuperCommander(), fApp.get());

  TLHList* registry = fApp->GetLayerHandlerList();
  fApp.reset();
  gXApplication = nullptr;
  TLHList::SetApplicationRegistry(nullptr);
  delete registry;
  EXPECT_TRUE(LWindow::GetWindowList().empty());
}

// The command line's documents open at the end of initialisation in the order given; the
// open-application event that follows makes no new document.
TEST_F(Initialisation, TheCommandLinesDocumentsOpenInOrderAndNoNewDocumentIsMade) {
  const fs::path folder = fFolders->Root().PathTo("documents");
  fs::create_directories(folder);
  std::vector<std::string> paths;
  {
    fApp->Initialize();
    for (const char* name : {"First.corvantis", "Second.corvantis"}) {
      fApp->MakeNewDocument();
      TCorvantisDoc* document = TCorvantisDoc::GetDocuments().back();
      LFile file((folder / name).string());
      ASSERT_TRUE(document->DoAESave(file, '****'));
      paths.push_back((folder / name).string());
    }
    while (!TCorvantisDoc::GetDocuments().empty()) delete TCorvantisDoc::GetDocuments().back();
  }
  TLHList* registry = fApp->GetLayerHandlerList();
  fApp.reset();
  TLHList::SetApplicationRegistry(nullptr);
  delete registry;

  fApp = std::make_unique<TXApplication>();
  gXApplication = fApp.get();
  fApp->SetStartupDocuments(paths);
  fApp->Initialize();
  fApp->StartUp();
  const std::vector<TCorvantisDoc*>& open = TCorvantisDoc::GetDocuments();
  ASSERT_EQ(open.size(), 2u);
  const char* const kNames[] = {"First", "Second"};
  for (std::size_t i = 0; i < open.size(); ++i) {
    Str255 title = {0};
    ASSERT_NE(open[i]->GetWindow(), nullptr);
    open[i]->GetWindow()->GetDescriptor(title);
    const std::string shown(reinterpret_cast<const char*>(title + 1), title[0]);
    EXPECT_NE(shown.find(kNames[i]), std::string::npos) << shown;
  }
  // A later open-application event (the reopened program) makes a document as usual.
  fApp->StartUp();
  EXPECT_EQ(TCorvantisDoc::GetDocuments().size(), 3u);
}

// Every save keeps the preferences file's previous text beside it as "(backup)". When the
// file is damaged in any way (cut short, a tag damaged, emptied, overwritten with something
// else), the start reads that backup instead of what is left of the file: the damaged file
// is kept aside under its own name, the backup's text takes the file's place, the backup
// stays, and an alert says which file is which.
TEST_F(Initialisation, ADamagedPreferencesFileGivesWayToItsBackupAndTheUserIsTold) {
  const fs::path folder = PreferencesFolder();
  TValueList good(false, 2);
  good.Set(LStr255("Marker"), std::string("from the backup"), false);
  good.Set(LStr255("Location_Name"), std::string("Paris"), false);
  WriteList(folder / "Preferences.txt (backup)", good);
  const std::string backup = testsupport::ReadFileBytes(folder / "Preferences.txt (backup)");
  ASSERT_GT(backup.size(), 60u);
  struct Case {
    const char* damage;
    std::string text;
  };
  std::string tag = backup;
  tag.replace(tag.find("<Entry name=\"Marker\""), 6, "<Entyr");
  const Case cases[] = {{"cut short", backup.substr(0, backup.size() / 2)},
                        {"a damaged tag", tag},
                        {"emptied", ""},
                        {"something else", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)}};
  for (const Case& c : cases) {
    testsupport::WriteFileBytes(folder / "Preferences.txt", c.text);
    fs::remove(folder / "Preferences.txt (unreadable)");
    ASSERT_TRUE(InstallAlertScript("ok"));
    testing::internal::CaptureStderr();
    fApp->ReadPreferencesValueList();
    const std::string said = testing::internal::GetCapturedStderr();
    InstallAlertScript("");
    TValueList* read = fApp->GetStartPreferences();
    ASSERT_NE(read, nullptr) << c.damage;
    LStr255 marker;
    EXPECT_TRUE(read->Get(LStr255("Marker"), marker) && marker == LStr255("from the backup")) << c.damage;
    EXPECT_NE(said.find("Your preferences were read from their backup"), std::string::npos) << c.damage << ": " << said;
    EXPECT_NE(said.find("Preferences.txt (unreadable)"), std::string::npos) << c.damage << ": " << said;
    EXPECT_EQ(testsupport::ReadFileBytes(folder / "Preferences.txt (unreadable)"), c.text) << c.damage << ": kept";
    EXPECT_EQ(testsupport::ReadFileBytes(folder / "Preferences.txt"), backup) << c.damage << ": restored";
    EXPECT_EQ(testsupport::ReadFileBytes(folder / "Preferences.txt (backup)"), backup) << c.damage;
  }
  // A whole file is read as it stands, its backup left alone, and nothing is said.
  testing::internal::CaptureStderr();
  fApp->ReadPreferencesValueList();
  EXPECT_EQ(testing::internal::GetCapturedStderr().find("backup"), std::string::npos);
}

// Through the program: a preferences file cut short before the home place, with its backup
// beside it. The start reads the backup, says so, runs, and the save at its end keeps the
// home place and every key of the backup.
TEST_F(Initialisation, TheProgramStartsFromTheBackupOfADamagedPreferencesFileAndKeepsTheHomePlace) {
  if (::access(testsupport::BuiltProgramPath().c_str(), X_OK) != 0) GTEST_SKIP() << "no program: build corvantis first";
  const fs::path folder = PreferencesFolder();
  TValueList good(false, 2);
  good.Set(LStr255("Marker"), std::string("from the backup"), false);
  good.Set(LStr255("ShowInterestingEvents"), std::string("No"), false);
  for (const auto& [key, value] : {std::pair{"Location_Kind", "PlanetSurface"}, {"Location_Planet", "Earth"},
                                   {"Location_PlanetType", "1"}, {"Location_Latitude", "48.866667"},
                                   {"Location_Longitude", "2.333333"}, {"Location_Name", "Paris"}})
    good.Set(LStr255(key), std::string(value), false);
  WriteList(folder / "Preferences.txt (backup)", good);
  const std::string backup = testsupport::ReadFileBytes(folder / "Preferences.txt (backup)");
  const std::string damaged = backup.substr(0, backup.find("<Entry name=\"Location_"));
  testsupport::WriteFileBytes(folder / "Preferences.txt", damaged);
  const fs::path log = folder.parent_path() / "start.log";
  const std::string runtime = fFolders->Root().MakeFolder("run");
  const pid_t child = testsupport::StartBuiltProgram(
      {"--frames", "1"},
      {{"CORVANTIS_EDITION", "p"}, {"CORVANTIS_ALERT_ANSWERS", "ok"}, {"CORVANTIS_STARTUP_TIMES", ""},
       {"XDG_RUNTIME_DIR", runtime}, {"LIBGL_ALWAYS_SOFTWARE", "1"},
       {"SDL_VIDEODRIVER", std::getenv("SDL_VIDEODRIVER") != nullptr ? std::getenv("SDL_VIDEODRIVER") : "offscreen"}},
      log.string());
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_TRUE(testsupport::WaitForChild(child, status, 120.0)) << "the start did not end";
  const std::string said = testsupport::ReadFileBytes(log);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << said;
  EXPECT_NE(said.find("Your preferences were read from their backup"), std::string::npos) << said;
  EXPECT_EQ(testsupport::ReadFileBytes(folder / "Preferences.txt (unreadable)"), damaged);
  const std::string saved = testsupport::ReadFileBytes(folder / "Preferences.txt");
  EXPECT_NE(saved.find("<Entry name=\"Marker\" value=\"from the backup\">"), std::string::npos) << saved;
  EXPECT_NE(saved.find("<Entry name=\"Location_Name\" value=\"Paris\">"), std::string::npos) << saved;
}

// A keyed data file with a damaged table (it holds only the page format) is not worth a
// failed start: the start goes on without it and the file is kept aside under another name,
// untouched, so that the quit can write a new one.
TEST_F(Initialisation, ADamagedKeyedDataFileIsKeptAsideAndTheStartGoesOn) {
  const fs::path folder = PreferencesFolder();
  WriteList(folder / "Preferences.txt", TValueList(false, 2));
  // Magic, version 1, two reserved words, then an entry count far past the file's end.
  const std::string damaged("\x0B\xD1\x6A\x6D\0\0\0\x01\0\0\0\0\0\0\0\0\0\0\x03\xE8", 20);
  testsupport::WriteFileBytes(folder / "Preferences Data", damaged);
  fApp->Initialize();
  EXPECT_FALSE(fs::exists(folder / "Preferences Data"));
  EXPECT_EQ(testsupport::ReadFileBytes(folder / "Preferences Data (unreadable)"), damaged);
}

// A damaged preferences file (one letter of its first tag changed) ends this start after
// the failure alert, as any failure to read the preferences does, but not the next one: the
// file is kept aside under the name the alert gives, and the next start reads the factory's
// settings instead of failing again. The start that ends is the program's own, in a process of
// its own.
TEST_F(Initialisation, ADamagedPreferencesFileEndsOneStartAndIsKeptAsideForTheNext) {
  if (::access(testsupport::BuiltProgramPath().c_str(), X_OK) != 0) GTEST_SKIP() << "no program: build corvantis first";
  const fs::path folder = PreferencesFolder();
  const std::string damaged =
      "<CorvantisValueList>\r<Entry nane=\"ProductVersion\" value=\"1\">\r<Entry name=\"A\" value=\"2\">\r"
      "</CorvantisValueList>\r";
  testsupport::WriteFileBytes(folder / "Preferences.txt", damaged);
  const fs::path log = folder.parent_path() / "start.log";
  const std::string runtime = fFolders->Root().MakeFolder("run");
  // The program finds this test's data, preferences and state folders through the environment.
  const pid_t child = testsupport::StartBuiltProgram(
      {"--frames", "1"},
      {{"CORVANTIS_EDITION", "p"}, {"CORVANTIS_ALERT_ANSWERS", "ok"}, {"CORVANTIS_STARTUP_TIMES", ""},
       {"XDG_RUNTIME_DIR", runtime}, {"LIBGL_ALWAYS_SOFTWARE", "1"},
       {"SDL_VIDEODRIVER", std::getenv("SDL_VIDEODRIVER") != nullptr ? std::getenv("SDL_VIDEODRIVER") : "offscreen"}},
      log.string());
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_TRUE(testsupport::WaitForChild(child, status, 60.0)) << "the start did not end";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  const std::string said = testsupport::ReadFileBytes(log);
  EXPECT_NE(said.find("could not start"), std::string::npos) << said;
  EXPECT_NE(said.find("Damaged preferences kept as"), std::string::npos) << "the alert names the kept file: " << said;
  EXPECT_NE(said.find("Preferences.txt (unreadable)"), std::string::npos) << said;
  EXPECT_FALSE(fs::exists(folder / "Preferences.txt"));
  EXPECT_EQ(testsupport::ReadFileBytes(folder / "Preferences.txt (unreadable)"), damaged);

  fApp->ReadPreferencesValueList();
  ASSERT_NE(fApp->GetStartPreferences(), nullptr) << "the next start reads the factory's settings";
}

