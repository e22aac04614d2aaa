// The started program's sky view exported as a QuickTime VR panorama through the scene's
// export command: the faces' size by quality level, the movie read back, the scene put back
// exactly, and an export that fails told to the user.

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/files/TFileDialog.h"

#include "ApplicationTest.h"
#include "app/TXApplication.h"
#include "document/TSituation.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/system/TApplicationBase.h"
#include "framework/LControl.h"
#include "panels/toolbar/TFOVDisplay.h"
#include "panels/toolbar/TGazeDirectionDisplay.h"
#include "platform/Movies.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "scene/TScenePreferences.h"
#include "selection/TSpotSelection.h"
#include "tests/support/MovieTools.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptedFilePanels.h"
#include "tests/support/ui/MenuChoice.h"
#include "ui/alerts/UModalDialogs.h"

namespace {

// Runs the panorama export command on a started scene with the save sheet answered by script, then
// checks the movie, the messages and the state left behind. Each test sets a quality level, gives
// the command, and answers the sheet with a path or a cancel; the export is done when that answer
// returns, since the results are read at once. Alerts that come up are dismissed by a hook, which
// keeps their titles in a global list that the tests count. Scene state is compared through
// snapshots taken before and after. The hook and the list are set afresh for each test, so a count
// starts from zero.
constexpr CommandT kExportPanoramaCommand = 7919;

std::vector<std::string> gPanoramaAlerts;

// Runs as each dialog is shown and clicks button 900 itself, so that the alert does not wait for a
// user. The title is a Pascal string: s[0] is the length and the text starts at s + 1. A dialog
// without a title pane still adds an entry, an empty one, so the list's size stays the number of
// dialogs shown.
void RecordPanoramaAlert(LWindow* dialog) {
  LPane* title = dialog->FindPaneByID('Titl');
  Str255 s = {0};
  if (title != nullptr) title->GetDescriptor(s);
  gPanoramaAlerts.emplace_back(reinterpret_cast<const char*>(s + 1), s[0]);
  if (auto* ok = dynamic_cast<LControl*>(dialog->FindPaneByID(900))) ok->SimulateHotSpotClick(1);
}

class PanoramaExport : public ApplicationTest {
 protected:
  PanoramaExport() : ApplicationTest("panorama") {}
  void SetUp() override {
    ApplicationTest::SetUp();
    gPanoramaAlerts.clear();
    UModalDialogs::SetShownProc(&RecordPanoramaAlert);
  }
  void TearDown() override {
    // The hook goes before the base class takes the application down, so a dialog shown during
    // that is no longer recorded or clicked.
    UModalDialogs::SetShownProc(nullptr);
    ApplicationTest::TearDown();
  }

  // The scene's state the export must put back.
  struct SceneState {
    TPolar gaze;
    double fieldWidth = 0, fieldHeight = 0;
    SInt32 projection = 0;
    SDimension16 size;
    // Kept only to compare addresses: the same selection object must be locked again, and an equal
    // copy would not pass.
    TSelection* lock = nullptr;
    UInt8 shaders = 0;
    TCartesian location;
  };
  static SceneState StateOf(TScene* scene) {
    SceneState s;
    scene->GetProjector()->GetGazePolarRaw(s.gaze);
    scene->GetProjector()->GetFieldOfView(s.fieldWidth, s.fieldHeight, true);
    s.projection = scene->GetProjector()->GetProjection();
    scene->GetFrameSize(s.size);
    s.lock = scene->GetLockedSelection();
    s.shaders = gXApplication->fShadersOn;
    return s;
  }
  // Uses EXPECT throughout, so one run reports every value that differs, with the case's name.
  // Angles and fields may be off by 1e-9 for rounding; the frame size, projection, lock and shader
  // setting must match exactly.
  static void ExpectSame(const SceneState& a, const SceneState& b, const std::string& what) {
    EXPECT_NEAR(a.gaze.phi, b.gaze.phi, 1e-9) << what;
    EXPECT_NEAR(a.gaze.theta, b.gaze.theta, 1e-9) << what;
    EXPECT_NEAR(a.fieldWidth, b.fieldWidth, 1e-9) << what;
    EXPECT_NEAR(a.fieldHeight, b.fieldHeight, 1e-9) << what;
    EXPECT_EQ(a.projection, b.projection) << what;
    EXPECT_EQ(a.size.width, b.size.width) << what;
    EXPECT_EQ(a.size.height, b.size.height) << what;
    EXPECT_EQ(a.lock, b.lock) << what;
    EXPECT_EQ(a.shaders, b.shaders) << what;
  }
};

TEST_F(PanoramaExport, TheLevelSetsTheFacesAndTheSceneIsPutBackExactly) {
  if (!StartedUp()) return;
  TScene* scene = StartAndTakeTopScene();
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(scene->OpenGLAvailable());
  // A fixed date, 2025 January 1 at 0h, so the sky exported does not depend on the day the test
  // runs.
  TCorvantisDoc::GetTopDocument()->GetSituation()->GetTime()->SetJulianDirect(2460676.5, true);
  // A view locked on a point of the sky, with shaders on: both come back.
  scene->SetLocked(new TSpotSelection(TPolar(1.0, 0.3, 1.0), kJ2000Coordinates, 10.0, 10.0), EZoomState(0), false, false);
  gXApplication->fShadersOn = 1;
  // Width and height differ on purpose: a field left square or with its sides swapped by the
  // export would show in the comparison.
  scene->GetProjector()->SetFieldOfView(0.7, 0.5, false);
  // Taken after the lock, shaders and field are set, and once for all levels, so a small drift
  // that adds up from one export to the next is caught too.
  const SceneState before = StateOf(scene);
  ASSERT_NE(before.lock, nullptr);

  struct Case {
    SInt32 level;
    int face, tiles;
  };
  // Level, face side in pixels, tiles along a side. Levels 0, 1 and 5 all give one tile of 256;
  // level 2 gives 2 x 2 tiles.
  const Case kCases[] = {{0, 256, 1}, {1, 256, 1}, {5, 256, 1}, {2, 767, 2}};
  testsupport::ScratchFolder folder("panorama");
  for (const Case& c : kCases) {
    const std::string what = "level " + std::to_string(c.level);
    gScenePreferences.fPanoramaQualityLevel = c.level;
    const std::string path = folder.PathTo("Sky " + std::to_string(c.level) + ".mov");
    // In place before the command is given, because the command puts up the save sheet that these
    // panels hold until it is answered.
    ScriptedFilePanels panels;
    ASSERT_TRUE(scene->ObeyCommand(kExportPanoramaCommand, nullptr));
    ASSERT_EQ(panels.HeldSheets(), 1u) << "a sheet on the sky window";
    ASSERT_EQ(panels.AnswerSheet(kNavUserActionSaveAs, path), noErr);
    EXPECT_TRUE(gPanoramaAlerts.empty()) << what;
    ExpectSame(before, StateOf(scene), what);

    Movie movie = nullptr;
    ASSERT_EQ(NewMovieFromFile(path, &movie), noErr) << what;
    Track image = nullptr;
    // The movie can have tracks other than the images, and a track may lack media, so the video
    // track is found by its handler type and not by its position.
    for (auto& track : movie->tracks)
      if (track->media != nullptr && (*track->media)->handlerType == FourCC("vide")) image = track.get();
    ASSERT_NE(image, nullptr) << what;
    const auto& samples = (*image->media)->samples;
    // One sample per tile over six faces: 6 for a single tile, 24 for 2 x 2.
    ASSERT_EQ(samples.size(), std::size_t(6 * c.tiles * c.tiles)) << what;
    // Neighbouring tiles share a row and a column: tiles x (side - 1) + 1 is the face.
    EXPECT_EQ(c.tiles * (samples[0].description.width - 1) + 1, c.tiles == 1 ? c.face + c.tiles - 1 : c.face) << what;
    // Two tiles 384 wide share one column, so the face is 2 * 384 - 1 = 767; a single tile is the
    // whole face, 256.
    EXPECT_EQ(c.tiles == 1 ? samples[0].description.width : c.tiles * samples[0].description.width - (c.tiles - 1),
              c.face)
        << what;
    // The samples reference points into the movie, so nothing may read it after this.
    DisposeMovie(movie);
  }
}

TEST_F(PanoramaExport, TheFacesLookRoundTheHorizonFromThePanoramasAzimuth) {
  if (!StartedUp()) return;
  TScene* scene = StartAsTheProgramDoes();
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(scene->OpenGLAvailable());
  ASSERT_TRUE(testsupport::MovieToolsAvailable()) << "ffprobe and ffmpeg are missing: run scripts/setup";
  TCorvantisDoc::GetTopDocument()->GetSituation()->GetTime()->SetJulianDirect(2460676.5, true);
  // Level 1 stores each face as one 256-pixel tile, so a decoded frame below is a whole face and
  // the frame size can be given as 256 x 256.
  gScenePreferences.fPanoramaQualityLevel = 1;
  testsupport::ScratchFolder folder("panorama");
  const std::string path = folder.PathTo("Faces.mov");
  ScriptedFilePanels panels;
  ASSERT_TRUE(testsupport::ChooseMenuItem(kExportPanoramaCommand)) << "File > Export Panorama";
  // The sheet proposes the document's name as a movie, and says what it saves.
  ASSERT_EQ(panels.fSaveDialogs.size(), 1u);
  Str255 title = {0};
  scene->GetRecordedWindow()->GetDescriptor(title);
  const std::string document(reinterpret_cast<const char*>(title + 1), title[0]);
  ASSERT_FALSE(document.empty());
  EXPECT_EQ(panels.fSaveDialogs[0].options.saveFileName, document + ".mov");
  EXPECT_EQ(panels.fSaveDialogs[0].options.message, "Save a QuickTime VR panorama of the view:");
  ASSERT_EQ(panels.AnswerSheet(kNavUserActionSaveAs, path), noErr);

  std::vector<std::vector<std::uint8_t>> decoded;
  ASSERT_TRUE(testsupport::DecodeVideoFrames(path, 0, 256, 256, decoded));
  // The loop that follows compares faces 1 to 5 with face 0 only, not with one another.
  ASSERT_EQ(decoded.size(), 6u);
  // The faces differ: each looks its own way.
  for (int i = 1; i < 6; ++i) EXPECT_GT(testsupport::MeanDifference(decoded[0], decoded[i]), 0.5) << "face " << i;

  // The front face looks along the orientation frame's longitude 0 on its equator: with the
  // horizon orientation, the horizon at the panorama's azimuth 0.
  TLocalizer* localizer = scene->GetProjector()->GetLocalizer();
  // The check on the horizon below holds only while the orientation frame is the local one.
  EXPECT_EQ(localizer->GetCoordinateSystemOfOrientation(), kLocalCoordinates);
  TCartesian centre(TPolar(0.0, 0.0, 1.0)), local;
  localizer->Orientation2CoordSystemFloat(kLocalCoordinates, centre, local);
  const TPolar onSky(local);
  EXPECT_NEAR(onSky.theta, 0.0, 1e-6) << "on the horizon";
  // An azimuth just under a full turn is also 0: the remainder brings 2 pi - 1e-9 to -1e-9, within
  // the tolerance.
  EXPECT_NEAR(std::remainder(onSky.phi, 2 * M_PI), 0.0, 1e-6) << "at the panorama's azimuth";
}

// Takes three ways out of the export in turn with the same panels, so the alert count runs on: 1
// after the file cannot be made, 2 after the sheet cannot be shown, and still 2 after the cancel.
TEST_F(PanoramaExport, AnExportThatFailsIsToldAndLeavesNoFile) {
  if (!StartedUp()) return;
  TScene* scene = StartAndTakeTopScene();
  ASSERT_NE(scene, nullptr);
  const SceneState before = StateOf(scene);
  testsupport::ScratchFolder folder("panorama");
  gScenePreferences.fPanoramaQualityLevel = 0;

  // A folder that does not exist: the file cannot be made, the user is told.
  const std::string path = folder.PathTo("missing/Sky.mov");
  ScriptedFilePanels panels;
  ASSERT_TRUE(scene->ObeyCommand(kExportPanoramaCommand, nullptr));
  // Answering the sheet succeeds even though the save fails; the failure reaches the user only
  // through the alert.
  ASSERT_EQ(panels.AnswerSheet(kNavUserActionSaveAs, path), noErr);
  ASSERT_EQ(gPanoramaAlerts.size(), 1u);
  EXPECT_EQ(gPanoramaAlerts[0], "The panorama could not be saved.");
  EXPECT_FALSE(std::filesystem::exists(path));
  ExpectSame(before, StateOf(scene), "after a failure");

  // The sheet cannot be shown: told as well; cancelled: quietly nothing, and no sheet left.
  panels.fSaveDialogStatus = ioErr;
  // The command still counts as obeyed when its sheet cannot come up, and there is no sheet to
  // answer here.
  ASSERT_TRUE(scene->ObeyCommand(kExportPanoramaCommand, nullptr));
  EXPECT_EQ(gPanoramaAlerts.size(), 2u);
  panels.fSaveDialogStatus = noErr;
  ASSERT_TRUE(scene->ObeyCommand(kExportPanoramaCommand, nullptr));
  ASSERT_EQ(panels.AnswerSheet(kNavUserActionCancel, ""), noErr);
  EXPECT_EQ(gPanoramaAlerts.size(), 2u);
  EXPECT_EQ(TFileDialog::CountRunningSaveDialogs(), 0u);
  // Also shows that the export did not create the missing folder to make room for its file.
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

// The toolbar's gaze and field displays go on following the view after an export, which
// draws the faces through a projector of its own and gives the view a new one afterwards.
TEST_F(PanoramaExport, TheToolbarsGazeAndFieldDisplaysFollowTheViewAfterAnExport) {
  if (!StartedUp()) return;
  TScene* scene = StartAsTheProgramDoes();
  ASSERT_NE(scene, nullptr);
  LWindow* window = scene->GetRecordedWindow();
  ASSERT_NE(window, nullptr);
  auto* gaze = dynamic_cast<TGazeDirectionDisplay*>(window->FindPaneByID(TGazeDirectionDisplay::kPaneID));
  auto* field = dynamic_cast<TFOVDisplay*>(window->FindPaneByID(TFOVDisplay::kPaneID));
  ASSERT_NE(gaze, nullptr);
  ASSERT_NE(field, nullptr);
  // Returns a copy, so a text kept from before a move can be compared with the display's later
  // one.
  auto text = [](const TLCDDisplay* display) {
    const LStr255& t = display->GetText();
    return std::string(reinterpret_cast<const char*>(t.ConstTextPtr()), t.Length());
  };
  // A menu command's move of the view, carried to its end.
  auto choose = [scene](CommandT command) {
    EXPECT_TRUE(testsupport::ChooseMenuItem(command)) << command;
    // Ends the movement at once; otherwise the text could be read while the view is still on its
    // way.
    scene->GetGazeZoomGoal().FinalizeAllAnimations();
    scene->Draw(nullptr);
  };
  constexpr CommandT kZoomIn = 6100, kLookNorth = 6111, kLookUp = 6124;

  gScenePreferences.fPanoramaQualityLevel = 0;
  testsupport::ScratchFolder folder("panorama");
  ScriptedFilePanels panels;
  ASSERT_TRUE(testsupport::ChooseMenuItem(kExportPanoramaCommand)) << "File > Export Panorama";
  ASSERT_EQ(panels.AnswerSheet(kNavUserActionSaveAs, folder.PathTo("Sky.mov")), noErr);
  // Without this the checks below could pass after an export that never succeeded.
  ASSERT_TRUE(gPanoramaAlerts.empty());

  // Looking north first gives a known starting direction, so the look up that follows has to
  // change the text.
  choose(kLookNorth);
  const std::string north = text(gaze);
  choose(kLookUp);
  EXPECT_NE(text(gaze), north) << "the gaze display shows the new direction";
  LStr255 expected;
  // A changed text could still be out of date, so it is also compared with the string the display
  // makes for the gaze now.
  gaze->GetGazeDirectionString(expected);
  EXPECT_EQ(text(gaze), std::string(reinterpret_cast<const char*>(expected.ConstTextPtr()), expected.Length()));

  const std::string wide = text(field);
  choose(kZoomIn);
  EXPECT_NE(text(field), wide) << "the field display shows the new field";
  // Must succeed before the comparison, since the string still holds the gaze text from above.
  ASSERT_TRUE(field->GetFOVText(expected));
  EXPECT_EQ(text(field), std::string(reinterpret_cast<const char*>(expected.ConstTextPtr()), expected.Length()));
}

}  // namespace
