// Quitting the started program with an unsaved sky window and answering its question as a
// user does: Ctrl+Q through the event queue, Save on the window's sheet, a name typed into the
// drawn save panel once it has been up for a while (its own loop has run), and the alerts
// read and dismissed. The document is written and read back, Cancel in the panel keeps the
// program up, and a full disk fails the save with an alert that names the file and the
// reason, the program staying up and the file on disk unchanged.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "PreferencesTestFixture.h"
#include "foundation/files/FileManager.h"
#include "foundation/system/LPeriodical.h"
#include "framework/LControl.h"
#include "framework/LEditText.h"
#include "layers/solar_system/TSharedDistanceSpheresList.h"
#include "platform/TextUtils.h"
#include "tests/support/ScratchFolder.h"
#include "time/TFlowingTime.h"

namespace fs = std::filesystem;

namespace {

// What the user does at the next dialog that comes up.
struct Step {
  enum Kind { kButton, kSaveAs, kCancelPanel } kind = kButton;
  PaneIDT button = 900;  // kButton: the alert's button (900 first, 901 cancel, 902 third)
  std::string path;      // kSaveAs: what is typed into the panel's name field
};

struct Shown {
  bool panel = false;
  std::string title, explanation;
};

std::deque<Step> gSteps;
std::vector<Shown> gShown;

std::string TextOf(LWindow* dialog, PaneIDT id) {
  LPane* pane = dialog->FindPaneByID(id);
  if (pane == nullptr) return {};
  Str255 text = {0};
  pane->GetDescriptor(text);
  return MacRomanToUTF8(text + 1, text[0]);
}

void Click(LWindow* dialog, PaneIDT id) {
  if (auto* button = dynamic_cast<LControl*>(dialog->FindPaneByID(id)); button != nullptr && button->IsEnabled())
    button->SimulateHotSpotClick(1);
}

// A user at the panel: looks at it for some passes of its loop, then types and clicks.
class PanelUser : public LPeriodical {
 public:
  PanelUser(LWindow* panel, Step step) : fPanel(panel), fStep(std::move(step)) {
    SetRunDuringInteraction(true);
    StartIdling();
  }
  void SpendTime(const EventRecord&) override {
    if (++fPasses < kPassesBeforeAnswering) return;
    StopIdling();
    const std::vector<LWindow*>& windows = LWindow::GetWindowList();
    if (std::find(windows.begin(), windows.end(), fPanel) != windows.end()) {
      if (fStep.kind == Step::kSaveAs) {
        if (auto* field = dynamic_cast<LEditText*>(fPanel->FindPaneByID('Name'))) field->SetText(UTF8ToMacRoman(fStep.path));
        Click(fPanel, 900);
      } else {
        Click(fPanel, 901);
      }
    }
    sDone.emplace_back(this);  // deleted by the test, never inside this call
  }
  static inline std::vector<std::unique_ptr<PanelUser>> sDone;

 private:
  static constexpr int kPassesBeforeAnswering = 20;
  LWindow* fPanel;
  Step fStep;
  int fPasses = 0;
};

void OnShown(LWindow* dialog) {
  Shown shown;
  shown.panel = dialog->FindPaneByID('Name') != nullptr;
  shown.title = TextOf(dialog, 'Titl');
  shown.explanation = TextOf(dialog, 'Expl');
  gShown.push_back(shown);
  if (gSteps.empty()) return;  // waits for the user
  const Step step = gSteps.front();
  gSteps.pop_front();
  if (shown.panel) {
    new PanelUser(dialog, step);
    return;
  }
  Click(dialog, step.button);
}

Step Button(PaneIDT id) { return Step{Step::kButton, id, {}}; }
Step SaveAs(const fs::path& path) { return Step{Step::kSaveAs, 900, path.string()}; }
Step CancelPanel() { return Step{Step::kCancelPanel, 901, {}}; }

fs::path gFullDiskFolder;
// What a full disk does to every write into the folder: no byte goes in. (A write into an
// open file is asked without its path: while the disk is full every such write fails.)
int FullDisk(EFileStep step, const char* path) {
  if (step != EFileStep::kWrite && step != EFileStep::kSync) return 0;
  const std::string where(path);
  return where.empty() || where.rfind(gFullDiskFolder.string(), 0) == 0 ? ENOSPC : 0;
}

class SaveAtQuit : public ApplicationTest {
 protected:
  SaveAtQuit() : ApplicationTest("save-at-quit") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    gSteps.clear();
    gShown.clear();
    UModalDialogs::SetShownProc(&OnShown);
    // The factory files a user's first start copies: among them the bodies' distance
    // spheres, which each body writes back as it goes at the program's end.
    ASSERT_TRUE(fFolders->TakeBuiltDataFile("Factory"));
    TSharedDistanceSpheresList::ForgetFolderAttempt();
    fScene = StartAsTheProgramDoes();
    ASSERT_NE(fScene, nullptr);
    fApp->GetPreferences().askToSaveChanges = true;
    fApp->fAskToSaveChanges = true;
    // The user changes the sky's date: the window has changes that are not saved.
    fDocument = TCorvantisDoc::GetTopDocument();
    ASSERT_NE(fDocument, nullptr);
    fDocument->GetSituation()->GetTime()->SetJulianDirect(kChangedDate, true);
    fDocument->SetModified(true);
    RunEventLoopFor(0.2);
  }
  void TearDown() override {
    SetFileFaultHook(nullptr);
    UModalDialogs::SetShownProc(nullptr);
    PanelUser::sDone.clear();
    ApplicationTest::TearDown();
  }

  // Ctrl+Q as the user types it; true when the quit ended the event loop.
  static bool TypeCtrlQ(double seconds) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_Q;
    key.key.keysym.sym = SDLK_q;
    key.key.keysym.mod = KMOD_LCTRL;
    SDL_PushEvent(&key);
    key.type = SDL_KEYUP;
    SDL_PushEvent(&key);
    return RunEventLoopFor(seconds);
  }

  static double DateOf(TCorvantisDoc* document) { return document->GetSituation()->GetTime()->GetJulianDate(); }

  // The file opened as a new sky window: its date, and whether it came up unchanged.
  void ExpectReadsBack(const fs::path& path, const char* what) {
    const std::size_t before = TCorvantisDoc::GetDocuments().size();
    fApp->OpenDocument(LFile(path.string()));
    ASSERT_EQ(TCorvantisDoc::GetDocuments().size(), before + 1) << what;
    TCorvantisDoc* opened = TCorvantisDoc::GetDocuments().back();
    EXPECT_NEAR(DateOf(opened), kChangedDate, kClockTolerance) << what;
    EXPECT_FALSE(opened->IsModified()) << what;
  }

  static constexpr double kChangedDate = 2451545.0;  // 2000 January 1, noon
  // The window's clock goes on from the date set (days): far less than the day between the
  // dates compared, and than the 26 years to today.
  static constexpr double kClockTolerance = 0.01;
  TScene* fScene = nullptr;
  TCorvantisDoc* fDocument = nullptr;
};

TEST_F(SaveAtQuit, SaveAndANameWriteTheWindowAndThePreferencesAndEndTheProgram) {
  if (!StartedUp()) return;
  testsupport::ScratchFolder files("save-at-quit-files");
  const fs::path path = files / "Evening Sky.corvantis";
  const std::string preferences = prefstest::PreferencePath(prefstest::kMainFile);
  fs::remove(preferences);
  gSteps = {Button(900), SaveAs(path)};

  EXPECT_TRUE(TypeCtrlQ(20.0)) << "the quit ended the event loop";
  ASSERT_EQ(gShown.size(), 2u);
  EXPECT_FALSE(gShown[0].panel);
  EXPECT_TRUE(gShown[1].panel) << "Save asked for the untitled window's file";
  EXPECT_TRUE(TCorvantisDoc::GetDocuments().empty()) << "the window closed once its file was written";
  ASSERT_TRUE(fs::exists(path));

  fApp->SetQuitting(false);
  ExpectReadsBack(path, "the saved window");

  // The program's end (the application object going, as after the event loop) writes the
  // preferences.
  TLHList* registry = fApp->GetLayerHandlerList();
  fApp.reset();
  gXApplication = nullptr;
  TLHList::SetApplicationRegistry(nullptr);
  delete registry;
  EXPECT_NE(prefstest::ReadList(preferences), nullptr) << "the preferences were written";
}

TEST_F(SaveAtQuit, CancelInTheSavePanelKeepsTheProgramAndTheChanges) {
  if (!StartedUp()) return;
  gSteps = {Button(900), CancelPanel()};
  EXPECT_FALSE(TypeCtrlQ(3.0)) << "the program stays up";
  ASSERT_EQ(gShown.size(), 2u) << "no question comes back by itself";
  EXPECT_FALSE(fApp->IsQuitting());
  ASSERT_EQ(TCorvantisDoc::GetDocuments().size(), 1u);
  EXPECT_EQ(TCorvantisDoc::GetDocuments()[0], fDocument);
  EXPECT_TRUE(fDocument->IsModified());
  EXPECT_NEAR(DateOf(fDocument), kChangedDate, kClockTolerance);
  EXPECT_FALSE(fDocument->GetWindow()->HasSheet());

  // A second quit asks again; Don't Save ends the program.
  gSteps = {Button(902)};
  EXPECT_TRUE(TypeCtrlQ(10.0));
  EXPECT_TRUE(TCorvantisDoc::GetDocuments().empty());
}

// The question is one question: a statement of what is happening, and the question that
// Save, Cancel and Don't Save answer, naming the window.
TEST_F(SaveAtQuit, TheQuitSheetAsksOneQuestionAboutTheWindow) {
  if (!StartedUp()) return;
  Str255 title = {0};
  fDocument->GetWindow()->GetDescriptor(title);
  const std::string name = MacRomanToUTF8(title + 1, title[0]);
  gSteps = {Button(901)};
  EXPECT_FALSE(TypeCtrlQ(2.0));
  ASSERT_EQ(gShown.size(), 1u);
  const std::string text = gShown[0].title + " " + gShown[0].explanation;
  EXPECT_EQ(std::count(text.begin(), text.end(), '?'), 1) << text;
  EXPECT_NE(gShown[0].explanation.find("\u201C" + name + "\u201D"), std::string::npos) << text;
  EXPECT_NE(gShown[0].explanation.find("save"), std::string::npos) << text;
  EXPECT_EQ(TCorvantisDoc::GetDocuments().size(), 1u);
}

TEST_F(SaveAtQuit, AFullDiskFailsTheSaveWithAnAlertAndTheProgramStaysUpUntilThereIsRoom) {
  if (!StartedUp()) return;
  testsupport::ScratchFolder full("save-at-quit-full");
  gFullDiskFolder = full.Path();
  const fs::path fresh = full / "Evening Sky.corvantis";

  struct Case {
    const char* what;
    bool titled;  // the window has its file already (Save writes it), else the panel asks
  };
  for (const Case c : {Case{"an untitled window", false}, Case{"a window with its file", true}}) {
    SCOPED_TRACE(c.what);
    const fs::path path = c.titled ? full / "Kept.corvantis" : fresh;
    std::string before;
    if (c.titled) {
      LFile file(path.string());
      ASSERT_TRUE(fDocument->DoAESave(file, '****'));
      before = testsupport::ReadFileBytes(path);
      fDocument->GetSituation()->GetTime()->SetJulianDirect(kChangedDate + 1.0, true);
      fDocument->SetModified(true);
    }
    gShown.clear();
    SetFileFaultHook(&FullDisk);
    gSteps = {Button(900)};
    if (!c.titled) gSteps.push_back(SaveAs(path));
    gSteps.push_back(Button(900));  // OK on the alert
    EXPECT_FALSE(TypeCtrlQ(4.0)) << "the program stays up";
    SetFileFaultHook(nullptr);

    ASSERT_EQ(gShown.size(), c.titled ? 2u : 3u);
    const Shown& alert = gShown.back();
    EXPECT_FALSE(alert.panel);
    EXPECT_NE(alert.title.find("\u201C" + path.filename().string() + "\u201D"), std::string::npos) << alert.title;
    EXPECT_NE(alert.explanation.find("The disk is full."), std::string::npos) << alert.explanation;
    EXPECT_FALSE(fApp->IsQuitting()) << "the quit was given up";
    ASSERT_EQ(TCorvantisDoc::GetDocuments().size(), 1u);
    EXPECT_TRUE(fDocument->IsModified()) << "the changes are still in the window";
    if (c.titled) EXPECT_EQ(testsupport::ReadFileBytes(path), before) << "the file on disk is as it was";
    else EXPECT_FALSE(fs::exists(path)) << "no empty file is left";
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(full.Path())) entries.push_back(entry.path().filename());
    EXPECT_EQ(entries.size(), c.titled ? 1u : 0u) << "no temporary file is left";
  }

  // With room on the disk the same quit saves and ends the program.
  gShown.clear();
  gSteps = {Button(900)};
  EXPECT_TRUE(TypeCtrlQ(20.0));
  EXPECT_TRUE(TCorvantisDoc::GetDocuments().empty());
  fApp->SetQuitting(false);
  fApp->OpenDocument(LFile((full / "Kept.corvantis").string()));
  ASSERT_EQ(TCorvantisDoc::GetDocuments().size(), 1u);
  EXPECT_NEAR(DateOf(TCorvantisDoc::GetDocuments()[0]), kChangedDate + 1.0, kClockTolerance);
}

// Everything the program writes as it ends (the preferences, the equipment lists, each body's
// distance spheres) fails on a full disk: each keeps its old file, and the end goes on.
TEST_F(SaveAtQuit, AFullDiskAsTheProgramEndsKeepsTheOldFilesAndTheEndGoesOn) {
  if (!StartedUp()) return;
  const std::string preferences = prefstest::PreferencePath(prefstest::kMainFile);
  fApp->SavePreferences();
  const std::string before = testsupport::ReadFileBytes(fs::path(preferences));
  ASSERT_FALSE(before.empty());
  gSteps = {Button(902)};  // Don't Save
  EXPECT_TRUE(TypeCtrlQ(10.0));

  gFullDiskFolder = fFolders->Root().Path();
  SetFileFaultHook(&FullDisk);
  fApp->GetPreferences().standardFieldOfView = 0.5;  // a change the end would write
  TLHList* registry = fApp->GetLayerHandlerList();
  fApp.reset();
  gXApplication = nullptr;
  TLHList::SetApplicationRegistry(nullptr);
  delete registry;  // the bodies go, writing their files
  SetFileFaultHook(nullptr);
  EXPECT_EQ(testsupport::ReadFileBytes(fs::path(preferences)), before) << "the old preferences are whole";
  const fs::path earth = fs::path(preferences).parent_path().parent_path() / "Distance Spheres/Earth.txt";
  EXPECT_FALSE(testsupport::ReadFileBytes(earth).empty()) << "the Earth's spheres are whole: " << earth;
}

}  // namespace
