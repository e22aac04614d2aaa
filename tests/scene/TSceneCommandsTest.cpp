// The sky view's command table in a real scene: status (enabled, check marks, texts) and
// what obeying does to the view, the keys that reach the table, the commands passed up the
// chain, the movie rectangle's bounds and the quick files.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SceneTestFixture.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "platform/EventLoop.h"
#include "projection/ProjectionMessages.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "render/LCommander.h"
#include "scene/TScene.h"
#include "scene/TScenePreferences.h"
#include "scene/TSceneMotionPreferences.h"
#include "selection/TSpotSelection.h"
#include "foundation/files/FileExtensions.h"
#include "foundation/files/LFile.h"
#include "foundation/valuelists/TValueList.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/files/UPicture.h"
#include "foundation/system/UPasteboard.h"
#include "scene/TSceneKeys.h"
#include "scene/TSceneToolServices.h"
#include "tests/support/selection/NamedSelection.h"
#include "tests/support/ScopedFolders.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptedFilePanels.h"
#include "scene/TSceneMovieRecorder.h"
#include "tests/support/Text.h"

using testsupport::NamedSelection;

namespace scenetest {
namespace {


// Records what the table hands to the subsystems not built yet.
class TableStandIns : public RecordingViewServices {
 public:
  void StepElevationViaValueList(TScene*, unsigned char up, double, double) override {
    fCalls.push_back(up ? "elevation up" : "elevation down");
  }
  bool FindSideTab(TScene*, SInt16 titleItem, bool& shows) override {
    shows = titleItem == fShownTab;
    return fHasTabs;
  }
  void ToggleSideTab(TScene*, SInt16 titleItem, bool) override { fCalls.push_back("tab " + std::to_string(titleItem)); }
  std::vector<std::string> fCalls;
  TScene* fScene = nullptr;
  bool fHasTabs = false;
  SInt16 fShownTab = 0;
};

// The chain above the scene: records what it was asked.
class Chain : public LCommander {
 public:
  Chain() : LCommander(static_cast<LCommander*>(nullptr)) {}
  bool ObeyCommand(CommandT command, void*) override {
    fObeyed.push_back(command);
    return true;
  }
  void FindCommandStatus(CommandT command, Boolean& enabled, Boolean&, UInt16&, StringPtr) override {
    fAsked.push_back(command);
    enabled = true;
  }
  std::vector<CommandT> fObeyed;
  std::vector<CommandT> fAsked;
};

struct Status {
  bool enabled = false;
  bool usesMark = false;
  UInt16 mark = 0;
  std::string name;
};

class SceneCommands : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    NamedSelection::Register();
    gSceneMotionPreferences = TSceneMotionPreferences();
    gSceneMotionPreferences.fAnimatedCentring = false;
    TSceneViewServices::Set(&fViewServices);
    fSituation = NewSituation();
    fScene = NewScene(fSituation);
    fScene->SetSuperCommander(&fChain);
    TScene::SwitchActiveScene(fScene);
    fSystem = fSituation->GetLocalizer()->GetCoordinateSystemOfOrientation();
  }
  void TearDown() override {
    fScene->SetSuperCommander(nullptr);
    TSelection::RegisterClass(NamedSelection::kClassID, nullptr);
    gSceneMotionPreferences = TSceneMotionPreferences();
    SceneTest::TearDown();
  }
  Status StatusOf(CommandT command) {
    Status status;
    Boolean enabled = true, usesMark = true;
    UInt16 mark = 99;
    Str255 name = {0};
    fScene->FindCommandStatus(command, enabled, usesMark, mark, name);
    status.enabled = enabled;
    status.usesMark = usesMark;
    status.mark = mark;
    status.name.assign(reinterpret_cast<const char*>(name + 1), name[0]);
    return status;
  }
  double Width() const {
    double width = 0.0, height = 0.0;
    fScene->GetProjector()->GetFieldOfView(width, height, false);
    return width;
  }
  TPolar AltAz() const {
    TPolar gaze;
    fScene->GetProjector()->GetGazePolarAltAz(gaze);
    return gaze;
  }
  void SettleView() {
    for (int frame = 0; frame < 300 && fScene->IsLocked(); ++frame) fScene->Draw(nullptr);
  }
  static EventRecord KeyOf(char c) {
    EventRecord key{};
    key.what = keyDown;
    key.message = UInt32(UInt8(c));
    return key;
  }

  TableStandIns fViewServices;
  Chain fChain;
  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
  CoordinateSystemEnum fSystem = kLocalCoordinates;
};

TEST_F(SceneCommands, AHiddenSceneDisablesEveryCommandAndAsksNobody) {
  fScene->Hide();
  for (CommandT command : {113, 4802, 5809, 6100, 6102, 6111, 99999}) {
    const Status status = StatusOf(command);
    EXPECT_FALSE(status.enabled) << command;
    EXPECT_FALSE(status.usesMark) << command;
  }
  EXPECT_TRUE(fChain.fAsked.empty());
}

TEST_F(SceneCommands, CommandsItDoesNotKnowGoUpTheChain) {
  for (CommandT command : {4510, 6105, 99999}) {
    fChain.fObeyed.clear();
    fScene->ObeyCommand(command, nullptr);
    ASSERT_EQ(fChain.fObeyed.size(), 1u) << command;
    EXPECT_EQ(fChain.fObeyed[0], command);
  }
  // 6105 and 6106 are not answered by the scene at all.
  StatusOf(6105);
  EXPECT_EQ(fChain.fAsked, std::vector<CommandT>{6105});
}

TEST_F(SceneCommands, CopyPutsThePictureOfTheViewOnTheClipboard) {
  UPasteboard::ClearData();
  EXPECT_TRUE(StatusOf(cmd_Copy).enabled);
  EXPECT_TRUE(fScene->ObeyCommand(cmd_Copy, nullptr));
  ASSERT_TRUE(UPasteboard::HasData('PICT'));
  Picture** picture = UFileUtilities::MakePictHandleFromClipboard();
  ASSERT_NE(picture, nullptr);
  const Rect frame = UPicture::GetPictureFrame(picture);
  EXPECT_EQ(frame.right - frame.left, 400);
  EXPECT_EQ(frame.bottom - frame.top, 300);
  UPicture::DisposePicture(picture);
  UPasteboard::ClearData();
}

TEST_F(SceneCommands, MirrorCommandsAndTheirToggles) {
  struct Case {
    SInt32 from;
    CommandT toggle;
    SInt32 to;
  };
  const Case kCases[] = {
      {5811, 5814, 5810}, {5811, 5815, 5809}, {5812, 5814, 5809}, {5812, 5815, 5810},
      {5809, 5814, 5812}, {5810, 5815, 5812}, {5809, 5815, 5811}, {5810, 5814, 5811},
  };
  for (const auto& c : kCases) {
    ASSERT_TRUE(fScene->ObeyCommand(c.from, nullptr));
    ASSERT_EQ(fScene->GetFlip(), c.from);
    ASSERT_TRUE(fScene->ObeyCommand(c.toggle, nullptr));
    EXPECT_EQ(fScene->GetFlip(), c.to) << c.from << " toggled by " << c.toggle;
    EXPECT_EQ(fScene->GetProjector()->GetFlipMode(), c.to);
  }
  // Marks: the flip equal to the command; the toggles by the axis they mirror.
  fScene->ObeyCommand(5809, nullptr);
  EXPECT_EQ(StatusOf(5809).mark, checkMark);
  EXPECT_EQ(StatusOf(5810).mark, noMark);
  EXPECT_EQ(StatusOf(5814).mark, checkMark);
  EXPECT_EQ(StatusOf(5815).mark, noMark);
  fScene->ObeyCommand(5811, nullptr);
  EXPECT_EQ(StatusOf(5814).mark, checkMark);
  EXPECT_EQ(StatusOf(5815).mark, checkMark);
}

TEST_F(SceneCommands, ProjectionCommandsSwitchKeepingTheGazeAndMarkThePresentOne) {
  fScene->SetProjection(cmd_ProjectionFisheye, 0.3, 1.2, -1.0, -1.0);
  EXPECT_EQ(StatusOf(4802).mark, noMark);
  EXPECT_TRUE(StatusOf(4802).enabled);
  const double theta = fScene->GetProjector()->GetGazeThetaRaw();
  const double phi = fScene->GetProjector()->GetGazePhiRaw();
  ASSERT_TRUE(fScene->ObeyCommand(4802, nullptr));
  EXPECT_EQ(fScene->GetProjector()->GetProjection(), cmd_ProjectionFlat);
  EXPECT_NEAR(fScene->GetProjector()->GetGazeThetaRaw(), theta, 1e-9);
  EXPECT_NEAR(fScene->GetProjector()->GetGazePhiRaw(), phi, 1e-9);
  EXPECT_EQ(StatusOf(4802).mark, checkMark);
  EXPECT_EQ(StatusOf(4801).mark, noMark);
}

TEST_F(SceneCommands, ZoomCommandsStepTheFieldAndAreDisabledAtTheirLimits) {
  const double start = Width();
  ASSERT_TRUE(StatusOf(6100).enabled);
  ASSERT_TRUE(fScene->ObeyCommand(6100, nullptr));
  EXPECT_LT(Width(), start);
  ASSERT_TRUE(fScene->ObeyCommand(6101, nullptr));
  ASSERT_TRUE(fScene->ObeyCommand(6101, nullptr));
  EXPECT_GT(Width(), start * 0.999);

  // At the projector's narrowest field zooming in is disabled, at its widest zooming out.
  fScene->GetProjector()->SetFieldOfView(1e-7, 1e-7, true);
  ASSERT_TRUE(fScene->GetProjector()->IsMinimum());
  EXPECT_FALSE(StatusOf(6100).enabled);
  EXPECT_TRUE(StatusOf(6101).enabled);
  fScene->GetProjector()->SetFieldOfView(2.0 * kPi, 2.0 * kPi, true);
  ASSERT_TRUE(fScene->GetProjector()->IsMaximum());
  EXPECT_FALSE(StatusOf(6101).enabled);
  EXPECT_TRUE(StatusOf(6100).enabled);

  // The standard field comes back with 6102, as one undoable change.
  fScene->GetProjector()->SetFieldOfView(0.1, 0.075, true);
  fScene->ObeyCommand(6102, nullptr);
  for (int frame = 0; frame < 500 && std::abs(Width() - start) > 1e-9; ++frame) fScene->Draw(nullptr);
  EXPECT_NEAR(Width(), start, 1e-9) << "the standard field, zoomed to";
  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr));
  EXPECT_NEAR(Width(), 0.1, 1e-9);
}

TEST_F(SceneCommands, CentringNeedsOneSelectedObjectThatIsNotASpot) {
  EXPECT_FALSE(StatusOf(4008).enabled);
  EXPECT_FALSE(StatusOf(4014).enabled);
  TSpotSelection spot(TPolar(0.2, 0.3, 1.0), fSystem, -1.0, -1.0);
  spot.SetSelectable(true);
  fSituation->SetSelected(&spot);
  EXPECT_FALSE(StatusOf(4008).enabled) << "a spot cannot be centred";
  EXPECT_FALSE(StatusOf(4009).enabled);
  EXPECT_TRUE(StatusOf(4014).enabled);

  NamedSelection star("Vega");
  fSituation->SetSelected(&star);
  ASSERT_TRUE(StatusOf(4008).enabled);
  ASSERT_TRUE(fScene->ObeyCommand(4009, nullptr));
  ASSERT_TRUE(fScene->IsLocked());
  EXPECT_NE(fScene->GetLockedSelection(), fSituation->GetSelected()) << "a copy is locked";

  ASSERT_TRUE(fScene->ObeyCommand(4014, nullptr));
  EXPECT_FALSE(fSituation->AreSelections());
}

TEST_F(SceneCommands, PansAndCardinalPointsTurnTheView) {
  fScene->GetProjector()->SetGazePolar(fSystem, TPolar(0.2, 1.0, 1.0), false);
  const TPolar before = AltAz();
  ASSERT_TRUE(StatusOf(6107).enabled);
  ASSERT_TRUE(fScene->ObeyCommand(6107, nullptr));
  SettleView();
  EXPECT_GT(AltAz().theta, before.theta + 1e-3) << "6107 pans up";

  ASSERT_TRUE(fScene->ObeyCommand(6124, nullptr));
  SettleView();
  EXPECT_NEAR(AltAz().theta, kPi / 2.0, 1e-3) << "6124 looks at the zenith";
  ASSERT_TRUE(fScene->ObeyCommand(6111, nullptr));
  SettleView();
  EXPECT_NEAR(AltAz().theta, 25.0 * kPi / 180.0, 1e-3) << "the cardinal points are looked at 25 degrees up";
  EXPECT_NEAR(std::remainder(AltAz().phi, 2.0 * kPi), 0.0, 1e-6) << "north";
}

TEST_F(SceneCommands, KeysReachTheTableAndTheBracketsStepTheElevation) {
  const double start = Width();
  EXPECT_TRUE(fScene->HandleKeyPress(KeyOf('+')));
  EXPECT_LT(Width(), start);
  EXPECT_TRUE(fScene->HandleKeyPress(KeyOf('[')));
  EXPECT_TRUE(fScene->HandleKeyPress(KeyOf(']')));
  EXPECT_EQ(fViewServices.fCalls, (std::vector<std::string>{"elevation down", "elevation up"}));

  EXPECT_TRUE(fScene->HandleKeyPress(KeyOf('z')));
  SettleView();
  EXPECT_NEAR(AltAz().theta, kPi / 2.0, 1e-3);
}

// A key a feature adds runs on the scene it is typed into: its character in either case, with
// at least its modifiers (the registration asking more of those held wins), never with
// Command, and never in place of a key of the table's own.
TEST_F(SceneCommands, AKeyAFeatureRegistersComesAfterTheTablesOwnKeys) {
  static std::vector<std::string> ran;  // the actions are plain functions
  static TScene* ranOn = nullptr;
  struct Unregister {
    ~Unregister() {
      TSceneKeys::RegisterKey('Q', 0, nullptr);
      TSceneKeys::RegisterKey('Q', shiftKey, nullptr);
      TSceneKeys::RegisterKey('[', 0, nullptr);
    }
  } unregister;
  TSceneKeys::RegisterKey('q', 0, [](TScene* scene) {
    ran.push_back("q");
    ranOn = scene;
  });
  TSceneKeys::RegisterKey('Q', shiftKey, [](TScene*) { ran.push_back("shift q"); });
  TSceneKeys::RegisterKey('[', 0, [](TScene*) { ran.push_back("["); });

  struct Case {
    char key;
    UInt16 modifiers;
    const char* ran;  // "" none
  };
  const Case kCases[] = {
      {'Q', 0, "q"},         {'q', optionKey, "q"}, {'Q', shiftKey, "shift q"}, {'q', shiftKey | controlKey, "shift q"},
      {'q', cmdKey, ""},     {'[', 0, ""},  // the table's elevation step
  };
  for (const Case& c : kCases) {
    ran.clear();
    EventRecord key = KeyOf(c.key);
    key.modifiers = c.modifiers;
    const bool consumed = fScene->HandleKeyPress(key);
    EXPECT_EQ(ran.empty() ? std::string() : ran.front(), c.ran) << c.key << " " << c.modifiers;
    EXPECT_LE(ran.size(), 1u);
    if (c.ran[0] != 0) EXPECT_TRUE(consumed) << c.key << " " << c.modifiers;
  }
  EXPECT_EQ(ranOn, fScene);
  EXPECT_EQ(fViewServices.fCalls, (std::vector<std::string>{"elevation down"}));

  // A null action takes the key back: plain Q goes on along the chain, Shift-Q keeps its own.
  TSceneKeys::RegisterKey('q', 0, nullptr);
  ran.clear();
  EXPECT_FALSE(fScene->HandleKeyPress(KeyOf('Q')));
  EventRecord shifted = KeyOf('Q');
  shifted.modifiers = shiftKey;
  EXPECT_TRUE(fScene->HandleKeyPress(shifted));
  EXPECT_EQ(ran, (std::vector<std::string>{"shift q"}));
}

TEST_F(SceneCommands, TabCommandsNeedTheirTabAndShowTheTextOfItsState) {
  EXPECT_FALSE(StatusOf(4500).enabled) << "no side panel yet";
  EXPECT_FALSE(StatusOf(4004).enabled);
  fScene->ObeyCommand(4500, nullptr);  // passes over the missing panel

  fViewServices.fHasTabs = true;
  fViewServices.fShownTab = 1;
  Status status = StatusOf(4500);
  EXPECT_TRUE(status.enabled);
  EXPECT_EQ(status.mark, checkMark);
  EXPECT_EQ(status.name, "Hide Options Panel");
  fViewServices.fShownTab = 0;
  status = StatusOf(4500);
  EXPECT_EQ(status.mark, noMark);
  EXPECT_NE(status.name.find("Show"), std::string::npos) << status.name;
  ASSERT_TRUE(fScene->ObeyCommand(7913, nullptr));
  EXPECT_EQ(fViewServices.fCalls.back(), "tab 12");
}

TEST_F(SceneCommands, AMovieIsCentredAndBoundedBySceneSize) {
  struct Case {
    SInt16 sceneWidth, sceneHeight, wantWidth, wantHeight;
    SInt16 width, height;
  };
  const Case kCases[] = {
      {400, 300, 640, 480, 383, 264},  // bounded by the scene less its margins
      {400, 300, 100, 50, 100, 50},    // the preferred size fits
      {400, 300, 10, 10, 32, 32},      // never smaller than 32
      {40, 60, 100, 100, 23, 24},      // a tiny scene: its size less the margins, below 32
  };
  for (const auto& c : kCases) {
    TScene* scene = NewScene(fSituation, c.sceneWidth, c.sceneHeight);
    gScenePreferences.fMovieWidth = c.wantWidth;
    gScenePreferences.fMovieHeight = c.wantHeight;
    // A recording already running stops, and a new one starts into the file the user names.
    testsupport::ScratchFolder folder("movie-rect");
    ScriptedFilePanels panels;
    ASSERT_TRUE(scene->GetMovieRecorder().Start(QDRect(0, 0, 40, 40), folder.PathTo("before.mov"), false));
    panels.QueueChoice(folder.PathTo("sky.mov"));
    ASSERT_TRUE(scene->ObeyCommand(8010, nullptr));
    EXPECT_FALSE(std::filesystem::exists(folder.PathTo("before.mov"))) << "stopped without frames";
    ASSERT_TRUE(scene->IsMakingMovie());
    EXPECT_EQ(scene->GetMovieRecorder().GetPath(), folder.PathTo("sky.mov"));
    const QDRect movie = scene->GetMovieRecorder().GetMovieRect();
    EXPECT_EQ(movie.right - movie.left, c.width) << c.sceneWidth;
    EXPECT_EQ(movie.bottom - movie.top, c.height) << c.sceneHeight;
    QDRect extent;
    scene->GetQDExtent(extent);
    EXPECT_EQ(movie.left, extent.left + (c.sceneWidth - c.width) / 2);
    EXPECT_EQ(movie.top, extent.top + (c.sceneHeight - c.height) / 2);
    delete scene;
  }
}

TEST_F(SceneCommands, ChunkDownloadingTogglesAndOneFrameDrawsWithIt) {
  EXPECT_TRUE(StatusOf(8040).enabled);
  EXPECT_EQ(StatusOf(8041).mark, noMark);
  fScene->ObeyCommand(8040, nullptr);
  EXPECT_FALSE(gScenePreferences.fDownloadMissingChunks) << "restored after the frame";
  fScene->ObeyCommand(8041, nullptr);
  EXPECT_TRUE(gScenePreferences.fDownloadMissingChunks);
  EXPECT_EQ(StatusOf(8041).mark, checkMark);
  EXPECT_FALSE(StatusOf(8040).enabled);
}

TEST_F(SceneCommands, TotalResetRunsAsAFullResetOfTheSituation) {
  fSituation->SetModified(false);
  TSceneToolServices::Get().SetCurrentTool(3);
  ASSERT_TRUE(fScene->ObeyCommand(6131, nullptr));
  EXPECT_TRUE(fSituation->IsModified());
  EXPECT_EQ(TSceneToolServices::Get().GetCurrentTool(), 0) << "the default tool again";
}

TEST_F(SceneCommands, AQuickFileIsFoundByItsNumberAndRunAsAChangeOfTheView) {
  testsupport::ScopedFolders folders("quick");
  std::filesystem::create_directories(folders.DataPath(""));
  ASSERT_TRUE(UOptions::CacheFolders());
  // Quick file 12 is named by the two digits and the documents' extension, no leading zero:
  // a view saved as "12" with Save As, which proposes that extension.
  const std::string name = "12" + Text(DocumentExtension());
  TValueList list(1, 2);
  list.SetDouble(10086, 4, 10.0, 1, 18, 0);
  list.SetBoolean(10086, 12, false, 0);
  list.WriteToFile(LFile(folders.DataPath(Text(LStr255(5001, 26))) + "/" + name));
  EXPECT_FALSE(fScene->OpenQuickFile(13)) << "no such file";
  EXPECT_FALSE(fScene->OpenQuickFile(1)) << "not \"012\"";

  fSituation->SetModified(false);
  ASSERT_TRUE(fScene->OpenQuickFile(12));
  EXPECT_NEAR(Width(), 10.0 * kPi / 180.0, 1e-9);
  EXPECT_TRUE(fSituation->IsModified());
  UOptions::ForgetFolders();
}

}  // namespace
}  // namespace scenetest
