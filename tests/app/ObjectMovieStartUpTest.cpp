// A body's QuickTime VR object movie made through its export command in the started program:
// one recorded frame a place of the grid, the VR movie read back, the document put back, and
// a movie that cannot be written told to the user.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <SDL.h>

#include "ApplicationTest.h"
#include "app/TCobaltProduct.h"
#include "app/NCursor.h"
#include "app/TPreferences.h"
#include "app/TXApplication.h"
#include "bodies/PlanetTypes.h"
#include "bodies/TDynamicPlanet.h"
#include "document/TOptions.h"
#include "document/TSituation.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TTimer.h"
#include "framework/LControl.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TLocation.h"
#include "location/TPlanetLocation.h"
#include "platform/Movies.h"
#include "plugins/THUDPlugin.h"
#include "presentation/UCompression.h"
#include "projection/TProjector.h"
#include "render/UDrawingUtils.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "scene/TScenePreferences.h"
#include "tests/support/MovieTools.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptedFilePanels.h"
#include "time/TFlowingTime.h"
#include "ui/alerts/UModalDialogs.h"

namespace {

constexpr long kObjectMovieCommand = 1050;

std::vector<std::string> gObjectMovieAlerts;
std::vector<std::string> gObjectMovieExplanations;

// Where the observer is while the body is circled: taken when the compression dialog opens,
// between placing the observer and recording the first frame.
struct Placement {
  bool taken = false;
  PlanetID body = 0;
  double elevation = 0;  // metres
  bool horizonOn = false;
};
Placement gPlacement;
// A folder removed when the compression dialog opens: the chosen place is gone by the time
// the movie is made there.
std::string gFolderToRemove;
// The codec each compression dialog opened on.
std::vector<OSType> gDialogCodecs;

// The compression dialog is accepted as it opens; alerts are recorded and answered.
void AnswerObjectMovieDialogs(LWindow* dialog) {
  if (!gFolderToRemove.empty()) {
    std::filesystem::remove_all(gFolderToRemove);
    gFolderToRemove.clear();
  }
  if (UCompression::sSingleInstance != nullptr) {
    SCSpatialSettings spatial{};
    SCGetSpatialSettings(UCompression::sSingleInstance->fComponent, &spatial);
    gDialogCodecs.push_back(spatial.codecType);
  }
  if (!gPlacement.taken) {
    TSituation* situation = TCorvantisDoc::GetTopDocument()->GetSituation();
    gPlacement.taken = true;
    gPlacement.body = situation->GetLocation()->GetPlanetID();
    gPlacement.elevation = situation->GetLocation()->GetElevation();
    TOptions* horizon = situation->GetHorizonLayerOptions();
    gPlacement.horizonOn = horizon != nullptr && horizon->GetLayerOn();
  }
  if (LPane* title = dialog->FindPaneByID('Titl')) {
    Str255 s = {0};
    title->GetDescriptor(s);
    gObjectMovieAlerts.emplace_back(reinterpret_cast<const char*>(s + 1), s[0]);
    s[0] = 0;
    if (LPane* explanation = dialog->FindPaneByID('Expl')) explanation->GetDescriptor(s);
    gObjectMovieExplanations.emplace_back(reinterpret_cast<const char*>(s + 1), s[0]);
  }
  if (auto* ok = dynamic_cast<LControl*>(dialog->FindPaneByID(900))) ok->SimulateHotSpotClick(1);
}

// The body's export command, answered in the save sheet it shows on the sky window with the
// file at path.
void ExportThroughTheSheet(ScriptedFilePanels& panels, TPlanetSelection& body, TScene* scene,
                           const std::string& path) {
  EXPECT_TRUE(body.DoContextualPopup(scene, kObjectMovieCommand));
  ASSERT_EQ(panels.HeldSheets(), 1u) << "a sheet on the sky window";
  EXPECT_EQ(panels.AnswerSheet(kNavUserActionSaveAs, path), noErr);
}

class ObjectMovie : public ApplicationTest {
 protected:
  ObjectMovie() : ApplicationTest("objectmovie") {}
  // The edition the fixture starts is the one that makes object movies. It is checked, never
  // replaced once started: the calendars' start-up thread reads the installed edition while
  // the test goes on, and replacing it deletes the one that thread may be reading.
  static bool StartedAsCobalt() { return dynamic_cast<TCobaltProduct*>(TProduct::GetProduct(false)) != nullptr; }
  void SetUp() override {
    ApplicationTest::SetUp();
    gObjectMovieAlerts.clear();
    gObjectMovieExplanations.clear();
    gPlacement = Placement();
    gFolderToRemove.clear();
    UCompression::SavedSettings().clear();
    UModalDialogs::SetShownProc(&AnswerObjectMovieDialogs);
  }
  void TearDown() override {
    UModalDialogs::SetShownProc(nullptr);
    UCompression::SavedSettings().clear();
    ApplicationTest::TearDown();
  }
};

TEST_F(ObjectMovie, TheBodysCommandRecordsOneFrameAPlaceAndPutsTheDocumentBack) {
  if (!StartedUp()) return;
  TScene* scene = StartAndTakeTopScene();
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(scene->OpenGLAvailable());
  ASSERT_TRUE(StartedAsCobalt());
  ASSERT_TRUE(TProduct::GetProduct(true)->AllowCreateQuickTimeVRs());
  TSituation* situation = TCorvantisDoc::GetTopDocument()->GetSituation();
  const PlanetID home = situation->GetLocation()->GetPlanetID();
  SDimension16 before;
  scene->GetFrameSize(before);
  gScenePreferences.fObjectQualityLevel = 1;  // 16 x 8 places at 0.35 of the pane
  gScenePreferences.fObjectLowestTilt = -120.0;
  gScenePreferences.fObjectHighestTilt = 100.0;

  testsupport::ScratchFolder folder("objectmovie");
  const std::string path = folder.PathTo("Moon.mov");
  // A file of the user's under the name the frames would take first is left alone.
  const std::string users = path + ".frames~";
  { std::ofstream(users) << "mine"; }
  ScriptedFilePanels panels;
  TPlanetSelection moon(kMoonID);
  const long drawnBefore = scene->GetObjectMovieFramesDrawn();
  ExportThroughTheSheet(panels, moon, scene, path);
  EXPECT_EQ(scene->GetObjectMovieFramesDrawn() - drawnBefore, 16 * 8);
  {
    std::ifstream kept(users);
    std::string text;
    kept >> text;
    EXPECT_EQ(text, "mine") << "the user's file beside the movie";
  }
  EXPECT_TRUE(gObjectMovieAlerts.empty() || gObjectMovieAlerts.size() == 1u) << "the compression dialog at most";
  EXPECT_DOUBLE_EQ(gScenePreferences.fObjectLowestTilt, -90.0);
  EXPECT_DOUBLE_EQ(gScenePreferences.fObjectHighestTilt, 90.0);

  Movie movie = nullptr;
  ASSERT_EQ(NewMovieFromFile(path, &movie), noErr);
  Track video = GetMovieIndTrackType(movie, FourCC("vide"));
  ASSERT_NE(video, nullptr);
  EXPECT_EQ((*video->media)->samples.size(), 16u * 8u);
  const SDimension16 frames = TScene::ObjectMovieFrameSize(before, 0.35f);
  EXPECT_EQ((*video->media)->samples[0].description.width, frames.width);
  EXPECT_EQ((*video->media)->samples[0].description.height, frames.height);
  EXPECT_NE(GetMovieIndTrackType(movie, FourCC("obje")), nullptr);
  DisposeMovie(movie);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) left.push_back(entry.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"Moon.mov", "Moon.mov.frames~"}))
      << "the recorded frames' movie is gone, the user's file kept";

  SDimension16 after;
  scene->GetFrameSize(after);
  EXPECT_EQ(after.width, before.width);
  EXPECT_EQ(after.height, before.height);
  EXPECT_EQ(TCorvantisDoc::GetTopDocument()->GetSituation()->GetLocation()->GetPlanetID(), home)
      << "the observer is back home";
}

TEST_F(ObjectMovie, TheHorizonIsHiddenWhileTheBodyIsCircledAndShownAgainAfterwards) {
  if (!StartedUp()) return;
  TScene* scene = StartAndTakeTopScene();
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(StartedAsCobalt());
  gScenePreferences.fObjectQualityLevel = 1;
  TSituation* situation = TCorvantisDoc::GetTopDocument()->GetSituation();
  ASSERT_NE(situation->GetLocation()->GetPlanetID(), kMoonID);
  TOptions* horizon = situation->GetHorizonLayerOptions();
  ASSERT_NE(horizon, nullptr);
  horizon->SetLayerOnImmediate(true);

  testsupport::ScratchFolder folder("objectmovie");
  ScriptedFilePanels panels;
  TPlanetSelection moon(kMoonID);
  ExportThroughTheSheet(panels, moon, scene, folder.PathTo("Moon.mov"));
  ASSERT_TRUE(gPlacement.taken);
  EXPECT_EQ(gPlacement.body, kMoonID);
  EXPECT_FALSE(gPlacement.horizonOn) << "no horizon hides the body while it is circled";
  EXPECT_TRUE(std::filesystem::exists(folder.PathTo("Moon.mov")));
  horizon = situation->GetHorizonLayerOptions();
  ASSERT_NE(horizon, nullptr);
  EXPECT_TRUE(horizon->GetLayerOn()) << "the horizon is shown again";
}

TEST_F(ObjectMovie, TheObserverIsPlacedOffTheBodyUnlessAlreadyOnIt) {
  if (!StartedUp()) return;
  TScene* scene = StartAndTakeTopScene();
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(StartedAsCobalt());
  gScenePreferences.fObjectQualityLevel = 1;
  TSituation* situation = TCorvantisDoc::GetTopDocument()->GetSituation();
  const PlanetID home = situation->GetLocation()->GetPlanetID();
  ASSERT_NE(home, kMoonID);

  constexpr PlanetID kThreeRadiiBody = 17;
  constexpr double kStandingElevation = 1234.0;  // metres, the observer on the Moon
  // Elevations in metres: the Sun is circled at ten AU, body 17 at three of its radii, any
  // other body at one radius above its surface.
  struct Case {
    PlanetID body;
    bool alreadyOnIt;
    double radii;      // of the body, when not ten AU
    double elevation;  // metres, otherwise
    bool horizonOn;
  };
  const Case kCases[] = {
      {kSunID, false, 0.0, 1495978706600.0, false},
      {kThreeRadiiBody, false, 3.0, 0.0, false},
      {kMoonID, false, 1.0, 0.0, false},
      {kMoonID, true, 0.0, kStandingElevation, true},
  };
  testsupport::ScratchFolder folder("objectmovie");
  for (const Case& c : kCases) {
    const std::string what = "body " + std::to_string(c.body) + (c.alreadyOnIt ? " from its surface" : "");
    TDynamicPlanet* body = situation->FindPlanet(c.body);
    ASSERT_NE(body, nullptr) << what;
    if (c.alreadyOnIt) {
      situation->SetLocation(new TPlanetLocation(c.body), false, false);
      situation->GetLocation()->SetElevation(kStandingElevation, false);
    }
    TOptions* horizon = situation->GetHorizonLayerOptions();
    ASSERT_NE(horizon, nullptr);
    horizon->SetLayerOnImmediate(true);
    const PlanetID before = situation->GetLocation()->GetPlanetID();

    gPlacement = Placement();
    const std::string path = folder.PathTo("Body " + std::to_string(c.body) + (c.alreadyOnIt ? " near" : "") + ".mov");
    ScriptedFilePanels panels;
    TPlanetSelection selection(c.body);
    ExportThroughTheSheet(panels, selection, scene, path);
    ASSERT_TRUE(gPlacement.taken) << what;
    EXPECT_EQ(gPlacement.body, c.body) << what;
    const double elevation = c.radii > 0 ? c.radii * body->GetRadius() * kMetresPerAU : c.elevation;
    EXPECT_NEAR(gPlacement.elevation, elevation, 1e-9 * elevation) << what;
    EXPECT_EQ(gPlacement.horizonOn, c.horizonOn) << what;
    EXPECT_TRUE(std::filesystem::exists(path)) << what;
    EXPECT_EQ(situation->GetLocation()->GetPlanetID(), before) << what << ": the observer is put back";
    EXPECT_TRUE(situation->GetHorizonLayerOptions()->GetLayerOn()) << what;
  }
  for (const std::string& title : gObjectMovieAlerts) EXPECT_EQ(title.find("could not"), std::string::npos) << title;
}

TEST_F(ObjectMovie, LevelThreeRecords1152FramesAndAFileThatCannotBeWrittenIsTold) {
  if (!StartedUp()) return;
  TScene* scene = StartAndTakeTopScene();
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(scene->OpenGLAvailable());
  ASSERT_TRUE(StartedAsCobalt());
  gScenePreferences.fObjectQualityLevel = 3;
  testsupport::ScratchFolder folder("objectmovie");
  TPlanetSelection moon(kMoonID);

  const std::string path = folder.PathTo("Moon.mov");
  ScriptedFilePanels panels;
  long drawn = scene->GetObjectMovieFramesDrawn();
  ExportThroughTheSheet(panels, moon, scene, path);
  EXPECT_EQ(scene->GetObjectMovieFramesDrawn() - drawn, 1152);
  Movie movie = nullptr;
  ASSERT_EQ(NewMovieFromFile(path, &movie), noErr);
  Track video = GetMovieIndTrackType(movie, FourCC("vide"));
  ASSERT_NE(video, nullptr);
  EXPECT_EQ((*video->media)->samples.size(), 1152u);
  DisposeMovie(movie);

  // The alerts that say something failed, title and explanation.
  auto failures = [] {
    std::vector<std::string> told;
    for (std::size_t i = 0; i < gObjectMovieAlerts.size(); ++i)
      if (gObjectMovieAlerts[i].find("could not") != std::string::npos)
        told.push_back(gObjectMovieAlerts[i] + " / " + gObjectMovieExplanations[i]);
    gObjectMovieAlerts.clear();
    gObjectMovieExplanations.clear();
    return told;
  };
  failures();
  gScenePreferences.fObjectQualityLevel = 1;

  // A folder that does not exist: the file cannot be made there, and the user is told once.
  const std::string missing = folder.PathTo("missing/Moon.mov");
  ExportThroughTheSheet(panels, moon, scene, missing);
  EXPECT_FALSE(std::filesystem::exists(missing));
  std::vector<std::string> told = failures();
  ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(told);
  EXPECT_EQ(told[0].rfind("The object movie could not be saved. / ", 0), 0u) << told[0];

  // A folder gone by the time the frames are recorded: nothing is made, and the user is told
  // once, of the object movie and why.
  const std::string gone = folder.PathTo("gone");
  std::filesystem::create_directory(gone);
  const std::string into = gone + "/Moon.mov";
  gFolderToRemove = gone;
  ExportThroughTheSheet(panels, moon, scene, into);
  EXPECT_TRUE(gFolderToRemove.empty()) << "the compression dialog was shown";
  EXPECT_FALSE(std::filesystem::exists(gone));
  told = failures();
  ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(told);
  EXPECT_EQ(told[0], "The object movie could not be saved. / " + into + ": The folder does not exist.");
}

// The movie-compression preference decides what the settings shown before the frames are
// recorded open on: Photo-JPEG, or the settings the user chose last.
TEST_F(ObjectMovie, TheCompressionPreferenceDecidesWhetherTheSettingsOpenOnJPEG) {
  if (!StartedUp()) return;
  TScene* scene = StartAndTakeTopScene();
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(StartedAsCobalt());
  testsupport::ScratchFolder folder("objectmoviecodec");
  TPlanetSelection moon(kMoonID);
  ScriptedFilePanels panels;
  TPreferences& preferences = fApp->GetPreferences();
  const bool saved = preferences.movieCompressionFlag;
  for (const bool jpeg : {false, true}) {
    SCOPED_TRACE(jpeg ? "preference on" : "preference off");
    {
      // The user's last settings: uncompressed.
      UCompression users;
      SCSpatialSettings spatial{};
      SCGetSpatialSettings(users.fComponent, &spatial);
      spatial.codecType = kRawCodecType;
      SCSetSpatialSettings(users.fComponent, spatial);
    }
    preferences.movieCompressionFlag = jpeg;
    preferences.CopyToScenePreferences();
    gDialogCodecs.clear();
    // The place is gone once the settings are shown: no frames are recorded.
    const std::string gone = folder.PathTo(jpeg ? "on" : "off");
    std::filesystem::create_directory(gone);
    gFolderToRemove = gone;
    ExportThroughTheSheet(panels, moon, scene, gone + "/Moon.mov");
    ASSERT_EQ(gDialogCodecs.size(), 1u);
    EXPECT_EQ(gDialogCodecs[0], jpeg ? kPhotoJPEGCodecType : kRawCodecType);
  }
  preferences.movieCompressionFlag = saved;
  preferences.CopyToScenePreferences();
}

// The Control key held, for the heads-up box; read at once.
UInt16 ControlHeld() { return 0x1000; }
class LateStopwatch : public TTimer {
 public:
  double ElapsedMicroseconds() override { return 1e6; }
};

// The pointer moved to the local point of the sky view (the event loop's last mouse event),
// and one tick of the pointer's tracker.
void PointAt(TScene* scene, Point local) {
  scene->LocalToPortPoint(local);
  scene->PortToGlobalPoint(local);
  SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEMOTION);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = local.h;
  motion.motion.y = local.v;
  SDL_PushEvent(&motion);
  if (gMouseTracker != nullptr) gMouseTracker->SpendTime(EventRecord{});
}

// The mean of R, G and B over a block of a decoded frame (rows of R, G, B bytes).
double BlockMean(const std::vector<std::uint8_t>& rgb, int width, int top, int left, int side) {
  double sum = 0.0;
  for (int y = top; y < top + side; ++y)
    for (int x = left; x < left + side; ++x)
      for (int c = 0; c < 3; ++c) sum += rgb[std::size_t((y * width + x) * 3 + c)];
  return sum / (3.0 * side * side);
}

TEST_F(ObjectMovie, TheFramesShowTheWholeBodyAndNothingThatFollowsThePointer) {
  if (!StartedUp()) return;
  TScene* scene = StartAndTakeTopScene();
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(scene->OpenGLAvailable());
  ASSERT_TRUE(testsupport::MovieToolsAvailable()) << "ffprobe and ffmpeg are missing: run scripts/setup";
  ASSERT_NE(gMouseInfo, nullptr);
  ASSERT_TRUE(StartedAsCobalt());
  gScenePreferences.fObjectQualityLevel = 1;
  TSituation* situation = TCorvantisDoc::GetTopDocument()->GetSituation();
  situation->GetTime()->SetFlowState(kFlowStopped);
  situation->GetTime()->SetJulianDirect(2460676.5, true);  // 2025 January 1, 0h UT
  if (LWindow* window = scene->GetWindow()) {
    window->Activate();
    LCommander::SwitchTarget(window);
  }
  // The user looks through a degree of sky: far less than the Moon fills when circled.
  scene->SetFieldOfView(kRadiansPerDegree, kRadiansPerDegree);
  scene->Draw(nullptr);
  double userWidth = 0.0, userHeight = 0.0;
  scene->GetProjector()->GetFieldOfView(userWidth, userHeight, false);
  ASSERT_LT(userHeight, 1.5 * kRadiansPerDegree);
  SDimension16 pane;
  scene->GetFrameSize(pane);
  const SDimension16 size = TScene::ObjectMovieFrameSize(pane, 0.35f);

  testsupport::ScratchFolder folder("objectmovie");
  TPlanetSelection moon(kMoonID);
  ScriptedFilePanels panels;
  // Once with the pointer off the sky, once over the middle of the frames with the heads-up
  // box shown at once (the Control key held).
  PointAt(scene, Point{-40, -40});
  const std::string away = folder.PathTo("Pointer away.mov");
  ExportThroughTheSheet(panels, moon, scene, away);

  TTrackingPrefs& prefs = gMouseInfo->prefs;
  const bool shown = prefs.showHUD, keys = prefs.showWithKeys, control = prefs.withControl, shift = prefs.withShift,
             option = prefs.withOption, command = prefs.withCommand, selectable = prefs.selectableObjectsOnly;
  LateStopwatch late;
  TModiferKeys::sReadModifiers = &ControlHeld;
  TModiferKeys::sStopwatch = &late;
  ValidateModifierKeyStates();
  prefs.showHUD = prefs.showWithKeys = prefs.withControl = true;
  prefs.withShift = prefs.withOption = prefs.withCommand = prefs.selectableObjectsOnly = false;
  PointAt(scene, Point{SInt16(size.height / 2), SInt16(size.width / 2)});
  const std::string over = folder.PathTo("Pointer over.mov");
  ExportThroughTheSheet(panels, moon, scene, over);
  prefs.showHUD = shown, prefs.showWithKeys = keys, prefs.withControl = control, prefs.withShift = shift;
  prefs.withOption = option, prefs.withCommand = command, prefs.selectableObjectsOnly = selectable;
  TModiferKeys::sReadModifiers = &GetCurrentKeyModifiers;
  TModiferKeys::sStopwatch = nullptr;
  ValidateModifierKeyStates();
  SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEMOTION);

  std::vector<std::vector<std::uint8_t>> framesAway, framesOver;
  ASSERT_TRUE(testsupport::DecodeVideoFrames(away, 0, size.width, size.height, framesAway));
  ASSERT_TRUE(testsupport::DecodeVideoFrames(over, 0, size.width, size.height, framesOver));
  ASSERT_EQ(framesAway.size(), 16u * 8u);
  ASSERT_EQ(framesOver.size(), framesAway.size());
  for (std::size_t i = 0; i < framesAway.size(); ++i)
    EXPECT_LT(testsupport::MeanDifference(framesAway[i], framesOver[i]), 0.5)
        << "frame " << i << " shows what lies under the pointer";

  // The frame with the most lit surface: the whole disc in the middle, dark sky in the corners,
  // the disc about four fifths of the frame's height.
  std::size_t brightest = 0;
  double most = -1.0;
  for (std::size_t i = 0; i < framesAway.size(); ++i) {
    const double mean = BlockMean(framesAway[i], size.width, 0, 0, std::min(size.width, size.height));
    if (mean > most) most = mean, brightest = i;
  }
  const std::vector<std::uint8_t>& frame = framesAway[brightest];
  const int w = size.width, h = size.height, side = 8;
  EXPECT_GT(BlockMean(frame, w, h / 2 - side / 2, w / 2 - side / 2, side), 60.0) << "the body in the middle";
  const int corners[4][2] = {{0, 0}, {0, w - side}, {h - side, 0}, {h - side, w - side}};
  for (const auto& corner : corners)
    EXPECT_LT(BlockMean(frame, w, corner[0], corner[1], side), 30.0)
        << "sky at the corner " << corner[0] << ", " << corner[1] << " of frame " << brightest;
  int lit = 0;
  for (int y = 0; y < h; ++y)
    if (BlockMean(frame, w, y, w / 2, 1) > 40.0) ++lit;
  EXPECT_GT(lit, h / 2) << "the disc's height in pixels, of " << h;
  EXPECT_LT(lit, h) << "the disc's height in pixels, of " << h;

  double afterWidth = 0.0, afterHeight = 0.0;
  scene->GetProjector()->GetFieldOfView(afterWidth, afterHeight, false);
  EXPECT_NEAR(afterHeight, userHeight, 1e-6 * userHeight) << "the user's field comes back";
}

TEST(ObjectMovieGrid, LevelsTiltsAndFrameSizes) {
  EXPECT_EQ(TScene::GetObjectMovieLevel(3).columns * TScene::GetObjectMovieLevel(3).rows, 1152);
  EXPECT_EQ(TScene::GetObjectMovieLevel(7).columns, 48);
  double lowest = -120.0, highest = 100.0;
  TScene::ObjectMovieTilts(lowest, highest);
  EXPECT_EQ(lowest, -90.0);
  EXPECT_EQ(highest, 90.0);
  lowest = 40.0;
  highest = 10.0;
  TScene::ObjectMovieTilts(lowest, highest);
  EXPECT_EQ(lowest, 10.0) << "a lowest tilt above the highest becomes equal to it";
  const SDimension16 size = TScene::ObjectMovieFrameSize(SDimension16{500, 333}, 0.35f);
  EXPECT_EQ(size.width, 168);
  EXPECT_EQ(size.height, 112);
}

}  // namespace
