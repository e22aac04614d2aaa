// Recording the started program's sky view: the record command asks for the file, every
// frame drawn meanwhile goes into the movie (and none while paused), the controller strip's
// buttons pause, resume and stop, and the movie read back by FFmpeg's tools holds the frames
// that were drawn. Recordings that end without frames, a busy file and a start that fails.

#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ApplicationTest.h"
#include "app/TAppPreferencesDialogServices.h"
#include "app/TXApplication.h"
#include "internet/UNetscape.h"
#include "scene/TScenePreferences.h"
#include "document/TSituation.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/strings/LString.h"
#include "framework/LControl.h"
#include "platform/ImagePNG.h"
#include "platform/Movies.h"
#include "platform/StandardCompression.h"
#include "presentation/UCompression.h"
#include "projection/TProjector.h"
#include "render/LWindow.h"
#include "render/TOpenGLDrawer.h"
#include "scene/TScene.h"
#include "scene/TSceneMovieRecorder.h"
#include "tests/support/MovieTools.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptedFilePanels.h"
#include "tests/support/ui/MenuChoice.h"
#include "tests/support/Text.h"
#include "time/TFlowingTime.h"
#include "ui/alerts/UModalDialogs.h"

namespace {

// The first test sends this through the menu, the others straight to the scene's ObeyCommand.
constexpr CommandT kRecordCommand = 8010;

// The alerts shown, and each answered with its first button.
std::vector<std::pair<std::string, std::string>> gRecordingAlerts;

// Reads the pane's text as a Pascal string: s[0] is the length and the characters start at s + 1,
// so the bytes 2, 'O', 'K' give "OK". A pane that is not there gives an empty string.
std::string RecordingAlertCaption(LWindow* dialog, PaneIDT id) {
  LPane* pane = dialog->FindPaneByID(id);
  if (pane == nullptr) return {};
  Str255 s = {0};
  pane->GetDescriptor(s);
  return std::string(reinterpret_cast<const char*>(s + 1), s[0]);
}

// Both captions are copied before the click, because the click answers the alert and its panes may
// not be there afterwards. The title is kept as first and the explanation as second.
void RecordRecordingAlert(LWindow* dialog) {
  gRecordingAlerts.emplace_back(RecordingAlertCaption(dialog, 'Titl'), RecordingAlertCaption(dialog, 'Expl'));
  if (auto* ok = dynamic_cast<LControl*>(dialog->FindPaneByID(900))) ok->SimulateHotSpotClick(1);
}

// Each test starts with no alerts noted, an answering function for any alert that comes up, and
// known compression settings. The alert list, the shown-proc and the saved settings are all
// global, so they are set again for every test.
class MovieRecording : public ApplicationTest {
 protected:
  MovieRecording() : ApplicationTest("recording") {}
  void SetUp() override {
    ApplicationTest::SetUp();
    gRecordingAlerts.clear();
    // Without this an alert would wait for a user who is not there.
    UModalDialogs::SetShownProc(&RecordRecordingAlert);
    // The user's settings: Photo-JPEG at 29.97 frames a second.
    UCompression::SavedSettings().clear();
    if (StartedUp()) {
      // A short-lived object: it is gone at the end of the block, and the recording's own
      // compressor later starts from the rate set here.
      UCompression settings;
      SCTemporalSettings temporal;
      // The present settings are fetched first, so the frame rate changes and the other temporal
      // fields keep their values.
      SCGetTemporalSettings(settings.fComponent, &temporal);
      // The rate is a 16.16 fixed-point number: 29.97 * 65536 = 1964113.92, which rounds to
      // 1964114, where a plain cast would cut it to 1964113.
      temporal.frameRate = Fixed(std::lround(29.97 * kFixed1));
      SCSetTemporalSettings(settings.fComponent, temporal);
    }
  }
  void TearDown() override {
    UModalDialogs::SetShownProc(nullptr);
    UCompression::SavedSettings().clear();
    ApplicationTest::TearDown();
  }

  // Looks the button up at each press, since the controller's panes exist just while a recording
  // runs. A missing button fails the test, but the ASSERT returns from this helper alone and the
  // caller goes on.
  static void Press(TScene* scene, PaneIDT id) {
    auto* button = dynamic_cast<LControl*>(scene->FindPaneByID(id));
    ASSERT_NE(button, nullptr) << "the controller's button";
    button->SimulateHotSpotClick(1);
  }

  // Draws a frame as the frame loop does after a change of the view; the movie rectangle as
  // it was drawn, read back.
  static std::vector<std::uint8_t> DrawFrame(TScene* scene, const QDRect& movie) {
    scene->RefreshInvalidate();
    // While a movie is being made, this draw is also what records the frame; the read-back below
    // serves the test's comparison.
    scene->Draw(nullptr);
    TOpenGLDrawer& drawer = scene->GetDrawer();
    drawer.StartDrawing();
    GWorldPtr world = drawer.CopyOpenGLToNewGWorld(VRect(movie.top, movie.left, movie.bottom, movie.right));
    drawer.StopDrawing();
    // The pixels are copied out before the world is deleted below; a failed read-back gives an
    // empty vector.
    std::vector<std::uint8_t> rgb = world != nullptr ? testsupport::RGBOfWorld(world) : std::vector<std::uint8_t>{};
    if (world != nullptr) TOpenGLDrawer::DeleteOpenGLGWorld(world);
    return rgb;
  }
};

// Follows one recording from the menu choice to the decoded file. The frames are checked three
// times: as samples in the recorder's media, as samples in the movie read back, and as pictures
// decoded by FFmpeg.
TEST_F(MovieRecording, TheRecordCommandRecordsTheFramesDrawnUntilTheControllerStopsIt) {
  if (!StartedUp()) return;
  TScene* scene = StartAsTheProgramDoes();
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(scene->OpenGLAvailable());
  ASSERT_TRUE(testsupport::MovieToolsAvailable()) << "ffprobe and ffmpeg are missing: run scripts/setup";
  TCorvantisDoc::GetTopDocument()->GetSituation()->GetTime()->SetJulianDirect(2460676.5, true);

  // The user's movie size, set on the preferences page (frame width and height, pixels).
  constexpr SInt16 kPreferredWidth = 336, kPreferredHeight = 208;
  TValueList changes(1, 2);
  // Set before the record command because the movie's rectangle is settled when the recording
  // starts.
  changes.SetInt16(10108, 62, kPreferredWidth, 0);
  changes.SetInt16(10108, 61, kPreferredHeight, 0);
  TAppPreferencesDialogServices().ReadPrefsFromValueList(changes);

  testsupport::ScratchFolder folder("recording");
  const std::string path = folder.PathTo("Turning sky.mov");
  ScriptedFilePanels panels;
  // The answer is queued ahead, because the save panel is asked for and answered inside the
  // command.
  panels.QueueChoice(path);
  ASSERT_TRUE(testsupport::ChooseMenuItem(kRecordCommand)) << "File > Record Movie";
  ASSERT_TRUE(scene->IsMakingMovie());
  TSceneMovieRecorder& recorder = scene->GetMovieRecorder();
  // A copy, so the size is still at hand for the decoding after the recorder has stopped.
  const QDRect movie = recorder.GetMovieRect();
  const int width = movie.right - movie.left, height = movie.bottom - movie.top;
  EXPECT_EQ(width, kPreferredWidth) << "the movie takes the preferred size";
  EXPECT_EQ(height, kPreferredHeight);
  auto* record = dynamic_cast<LControl*>(scene->FindPaneByID('QTRe'));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->GetValue(), 1) << "the record button is on";
  // With time stopped, the sky changes between frames by the loop's turning alone.
  EXPECT_EQ(TCorvantisDoc::GetTopDocument()->GetSituation()->GetTime()->GetFlowState(), kFlowStopped);
  Rect sizes;
  scene->GetRecordedWindow()->GetMinMaxSize(sizes);
  EXPECT_GT(sizes.top, TSceneMovieRecorder::kNormalMinimumHeight) << "the window keeps the movie and its strip";

  // Frames of a turning sky; two drawn while paused are left out.
  std::vector<std::vector<std::uint8_t>> drawn;
  // Pause is pressed before frame 2 and record, which resumes, before frame 4. Frames 0, 1, 4 and
  // 5 are therefore recorded and 2 and 3 are not, which makes four samples.
  for (int i = 0; i < 6; ++i) {
    if (i == 2) Press(scene, 'QTPa');
    if (i == 4) Press(scene, 'QTRe');
    scene->GetProjector()->SetGazePhi(kLocalCoordinates, 0.4 * i, false);
    std::vector<std::uint8_t> frame = DrawFrame(scene, movie);
    if (i < 2 || i >= 4) drawn.push_back(std::move(frame));
  }
  ASSERT_NE(recorder.GetMedia(), nullptr);
  EXPECT_EQ((*recorder.GetMedia())->samples.size(), 4u);
  // The time scale carries the rate in whole numbers: at 2997 units a second and 100 units a
  // frame, 2997 / 100 = 29.97 frames a second.
  EXPECT_EQ((*recorder.GetMedia())->timeScale, 2997) << "29.97 frames a second";

  // Counted before the stop, so that the written file can be held against what was recorded.
  const std::size_t frames = (*recorder.GetMedia())->samples.size();
  if (const char* kept = std::getenv("CORVANTIS_SCREENSHOT_DIR"); kept != nullptr && *kept != 0) {
    // The whole view with the controller strip, for a look; paused, so the movie is as above.
    Press(scene, 'QTPa');
    scene->RefreshInvalidate();
    scene->Draw(nullptr);
    Rect frame;
    scene->CalcLocalFrameRect(frame);
    TOpenGLDrawer& drawer = scene->GetDrawer();
    drawer.StartDrawing();
    GWorldPtr world = drawer.CopyOpenGLToNewGWorld(VRect(frame.top, frame.left, frame.bottom, frame.right));
    drawer.StopDrawing();
    if (world != nullptr) {
      const std::vector<std::uint8_t> rgb = testsupport::RGBOfWorld(world);
      std::vector<UInt8> bgra;
      for (std::size_t p = 0; p + 2 < rgb.size(); p += 3) bgra.insert(bgra.end(), {rgb[p + 2], rgb[p + 1], rgb[p], 255});
      PNGEncoder::WriteBGRA(std::string(kept) + "/recording.png", bgra.data(), frame.right - frame.left,
                            frame.bottom - frame.top, false);
      TOpenGLDrawer::DeleteOpenGLGWorld(world);
    }
  }

  // Stopping writes the file, takes the controller off the view and gives the window its normal
  // minimum size back.
  Press(scene, 'QTSt');
  EXPECT_FALSE(scene->IsMakingMovie());
  EXPECT_EQ(scene->FindPaneByID('QTRe'), nullptr) << "the controller is gone";
  scene->GetRecordedWindow()->GetMinMaxSize(sizes);
  EXPECT_EQ(sizes.top, TSceneMovieRecorder::kNormalMinimumHeight);
  EXPECT_EQ(sizes.left, TSceneMovieRecorder::kNormalMinimumWidth);
  // The time of the file's last change shows whether the second stop wrote it again.
  const auto written = std::filesystem::last_write_time(path);
  recorder.Stop(true);  // a second stop does nothing
  EXPECT_EQ(std::filesystem::last_write_time(path), written);
  EXPECT_TRUE(gRecordingAlerts.empty());

  Movie read = nullptr;
  ASSERT_EQ(NewMovieFromFile(path, &read), noErr);
  ASSERT_EQ(read->tracks.size(), 1u);
  Media media = read->tracks[0]->media;
  EXPECT_EQ((*media)->timeScale, 2997);
  ASSERT_EQ((*media)->samples.size(), frames);
  for (const MediaSample& sample : (*media)->samples) EXPECT_EQ(sample.duration, 100) << "one frame";
  DisposeMovie(read);

  int video = 0;
  for (const auto& line : testsupport::ProbeStreams(path)) {
    std::cout << "ffprobe: " << line << "\n";
    if (testsupport::ProbeValue(line, "codec_type") != "video") continue;
    ++video;
    EXPECT_EQ(testsupport::ProbeValue(line, "codec_name"), "mjpeg");
    EXPECT_EQ(testsupport::ProbeValue(line, "width"), std::to_string(width));
    EXPECT_EQ(testsupport::ProbeValue(line, "height"), std::to_string(height));
    // ProbeValue's results are compared as text, so the numbers are turned into strings.
    EXPECT_EQ(testsupport::ProbeValue(line, "nb_frames"), std::to_string(frames));
  }
  EXPECT_EQ(video, 1);
  std::vector<std::vector<std::uint8_t>> decoded;
  ASSERT_TRUE(testsupport::DecodeVideoFrames(path, 0, width, height, decoded));
  ASSERT_EQ(decoded.size(), frames);
  // Both sizes are asserted before the loop, which indexes the two lists side by side.
  ASSERT_EQ(drawn.size(), frames);
  for (std::size_t i = 0; i < frames; ++i)
    EXPECT_LT(testsupport::MeanDifference(decoded[i], drawn[i]), testsupport::kJPEGMeanError) << "frame " << i;
  // Decoded frames 0 and 2 come from loop steps 0 and 4, with gaze angles 0 and 1.6; frames that
  // were all alike would fail here.
  EXPECT_GT(testsupport::MeanDifference(decoded[0], decoded[2]), 1.0) << "the frames show the sky turning";
}

// Four attempts in one folder, none of which may leave a file: stopped at once, paused throughout,
// cancelled in the panel, and refused because the file is busy. The first three must also raise no
// alert.
TEST_F(MovieRecording, RecordingsWithoutFramesLeaveNoFileAndABusyFileIsReported) {
  if (!StartedUp()) return;
  TScene* scene = StartAndTakeTopScene();
  ASSERT_NE(scene, nullptr);
  testsupport::ScratchFolder folder("recording");
  ScriptedFilePanels panels;

  // Stopped at once: no file.
  panels.QueueChoice(folder.PathTo("at once.mov"));
  ASSERT_TRUE(scene->ObeyCommand(kRecordCommand, nullptr));
  ASSERT_TRUE(scene->IsMakingMovie());
  Press(scene, 'QTSt');
  EXPECT_FALSE(std::filesystem::exists(folder.PathTo("at once.mov")));

  // Paused for every frame drawn: no file either.
  panels.QueueChoice(folder.PathTo("paused.mov"));
  ASSERT_TRUE(scene->ObeyCommand(kRecordCommand, nullptr));
  Press(scene, 'QTPa');
  // The returned pixels are not needed; the draw gives the paused recorder a frame to leave out.
  DrawFrame(scene, scene->GetMovieRecorder().GetMovieRect());
  scene->GetMovieRecorder().Stop(true);
  EXPECT_FALSE(std::filesystem::exists(folder.PathTo("paused.mov")));
  EXPECT_TRUE(gRecordingAlerts.empty());

  // Cancelled: nothing, quietly.
  panels.QueueCancel();
  // The command counts as handled even when no recording comes of it, so success is judged by
  // IsMakingMovie.
  ASSERT_TRUE(scene->ObeyCommand(kRecordCommand, nullptr));
  EXPECT_FALSE(scene->IsMakingMovie());
  EXPECT_TRUE(gRecordingAlerts.empty());

  // The file is busy: the alert says so and nothing records.
  panels.QueueFailure(-47);
  ASSERT_TRUE(scene->ObeyCommand(kRecordCommand, nullptr));
  EXPECT_FALSE(scene->IsMakingMovie());
  ASSERT_EQ(gRecordingAlerts.size(), 1u);
  EXPECT_EQ(gRecordingAlerts[0].first, Text(LStr255(10032, 25)));
  EXPECT_EQ(gRecordingAlerts[0].second, Text(LStr255(10032, 26)));
  // If the string list could not be read, both sides of the comparisons above would be empty and
  // equal; this check rules that out.
  EXPECT_FALSE(gRecordingAlerts[0].first.empty());
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

// Two failures at different depths: first the save panel, before any recording exists, then the
// making of the file. After the second, the controller, the compressor and the window's minimum
// size must be as they were.
TEST_F(MovieRecording, AStartThatFailsUndoesWhatItHadDoneAndSaysWhy) {
  if (!StartedUp()) return;
  TScene* scene = StartAndTakeTopScene();
  ASSERT_NE(scene, nullptr);
  testsupport::ScratchFolder folder("recording");
  Rect before;
  scene->GetRecordedWindow()->GetMinMaxSize(before);
  // The save panel fails: the user hears of it.
  ScriptedFilePanels panels;
  panels.QueueFailure(ioErr);
  ASSERT_TRUE(scene->ObeyCommand(kRecordCommand, nullptr));
  EXPECT_FALSE(scene->IsMakingMovie());
  ASSERT_EQ(gRecordingAlerts.size(), 1u);
  EXPECT_EQ(gRecordingAlerts[0].first, "The movie could not be recorded.");
  // Emptied so that the single alert counted at the end belongs to the second failure.
  gRecordingAlerts.clear();

  // The file cannot be made where the user chose.
  const std::string path = folder.PathTo("no such folder/sky.mov");
  // Start is called directly with the path, without a panel. The parent folder does not exist, so
  // the file cannot be made.
  EXPECT_FALSE(scene->GetMovieRecorder().Start(scene->MovieRectangle(), path, false));

  EXPECT_FALSE(scene->IsMakingMovie());
  EXPECT_FALSE(scene->GetMovieRecorder().IsPaused());
  EXPECT_EQ(scene->FindPaneByID('QTRe'), nullptr) << "no controller";
  EXPECT_EQ(scene->FindPaneByID('QTSt'), nullptr);
  EXPECT_EQ(UCompression::sSingleInstance, nullptr) << "no compressor left behind";
  Rect after;
  scene->GetRecordedWindow()->GetMinMaxSize(after);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.left, before.left);
  EXPECT_FALSE(std::filesystem::exists(path));
  ASSERT_EQ(gRecordingAlerts.size(), 1u) << "the user is told";
  EXPECT_EQ(gRecordingAlerts[0].first, "The movie could not be recorded.");
  EXPECT_NE(gRecordingAlerts[0].second.find("sky.mov"), std::string::npos) << gRecordingAlerts[0].second;
}

// What the desktop was asked to open.
std::vector<std::string> gOpenedAddresses;
// Stands in for the desktop's opener: it keeps the address, starts no application, and returns
// true.
bool RememberOpened(const std::string& url) {
  gOpenedAddresses.push_back(url);
  return true;
}

// The movie is opened when four things hold together: the preference is on, a connection object
// exists, the stop asks for it, and at least one frame was recorded.
TEST_F(MovieRecording, AWrittenMovieOpensInItsApplicationWhenTheUserAsksAndThereIsAConnection) {
  if (!StartedUp()) return;
  TScene* scene = StartAndTakeTopScene();
  ASSERT_NE(scene, nullptr);
  testsupport::ScratchFolder folder("recording");
  ScriptedFilePanels panels;
  UNetscape::SetBrowserOpener(&RememberOpened);
  gOpenedAddresses.clear();
  // The preference is global and outlives the test, so its value is kept here and put back at the
  // end.
  const bool kept = gScenePreferences.fOpenMovieAfterRecording;

  // One recorded frame, stopped with (open) or without (no open) the wish to see it, with the
  // preference on or off, with or without the internet connection object.
  struct Case {
    const char* name;
    // The rows below fill these by position: the first four are the conditions, the last is the
    // expected outcome.
    bool preference, connection, openAfterwards, frames, opened;
  };
  // The first row meets every condition, and each later row takes away exactly one, so a condition
  // that is not honoured shows up in its own row.
  const Case cases[] = {
      {"opened.mov", true, true, true, true, true},       {"preference off.mov", false, true, true, true, false},
      {"no connection.mov", true, false, true, true, false}, {"not asked.mov", true, true, false, true, false},
      {"no frames.mov", true, true, true, false, false},
  };
  for (const Case& c : cases) {
    gOpenedAddresses.clear();
    gScenePreferences.fOpenMovieAfterRecording = c.preference;
    // Deleting first frees whatever object was there; when the pointer is null the delete does
    // nothing.
    delete gInternetConnection;
    gInternetConnection = c.connection ? new UNetscape : nullptr;
    const std::string path = folder.PathTo(c.name);
    panels.QueueChoice(path);
    ASSERT_TRUE(scene->ObeyCommand(kRecordCommand, nullptr)) << c.name;
    if (c.frames) DrawFrame(scene, scene->GetMovieRecorder().GetMovieRect());
    scene->GetMovieRecorder().Stop(c.openAfterwards);
    // The connection has to last through Stop, which may open the movie. Setting the pointer to
    // null afterwards keeps the next round's delete from freeing the same object twice.
    delete gInternetConnection;
    gInternetConnection = nullptr;
    // Whether the file exists depends on the frames alone, not on whether the movie was opened.
    EXPECT_EQ(std::filesystem::exists(path), c.frames) << c.name;
    if (c.opened) {
      ASSERT_EQ(gOpenedAddresses.size(), 1u) << c.name;
      EXPECT_EQ(gOpenedAddresses[0], UNetscape::FileURL(path));
    } else {
      EXPECT_TRUE(gOpenedAddresses.empty()) << c.name;
    }
  }
  gScenePreferences.fOpenMovieAfterRecording = kept;
  UNetscape::SetBrowserOpener(nullptr);
}

}  // namespace
