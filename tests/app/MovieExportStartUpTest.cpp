// Movies of the started program's sky: the movie compression command with its dialog (the
// toolkit's, answered as a user would) and the settings it leaves in the preferences; frames
// of the rendered sky recorded through the sky view's read-back with the user's compression,
// and six renderings made into a cubic panorama, both read back by FFmpeg's tools.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ApplicationTest.h"
#include "app/TXApplication.h"
#include "document/TSituation.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/files/FileManager.h"
#include "foundation/files/UPicture.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LControl.h"
#include "framework/LEditText.h"
#include "platform/ImagePNG.h"
#include "platform/Movies.h"
#include "presentation/QuickTimeVRPanorama.h"
#include "presentation/TCompressionDialog.h"
#include "presentation/UCompression.h"
#include "projection/TProjector.h"
#include "render/LWindow.h"
#include "render/TOpenGLDrawer.h"
#include "scene/TScene.h"
#include "tests/support/MovieTools.h"
#include "time/TFlowingTime.h"
#include "ui/alerts/UModalDialogs.h"
#include "ui/sliders/TNeoSlider.h"

namespace {

// The number serves twice: the test sends it through ObeyCommand, and the dialog's answering
// function asks for its status while that same command is still running.
constexpr CommandT kMovieCompressionCommand = 6125;

// Where the six renderings look: four round the horizon, then up and down (azimuth and
// altitude in degrees, local horizon).
constexpr double kFaceDirections[6][2] = {{180, 0}, {90, 0}, {0, 0}, {270, 0}, {180, 90}, {180, -90}};

// What the user of the dialog saw and did.
struct DialogVisit {
  int shown = 0;
  SInt32 codec = 0;
  // Below what the test expects, so a visit that did not happen cannot pass for one that read the
  // slider.
  double quality = -1;
  SInt32 frameRate = 0;
  // Starts true so that the test's EXPECT_FALSE passes just when the dialog was shown and the
  // command was really found disabled.
  bool commandEnabledMeanwhile = true;
  // Borrowed from the fixture's fApp and not owned; SetUp sets it anew for each test.
  TXApplication* app = nullptr;
};
// Global because the shown-proc is a plain function that is handed the dialog and nothing else.
DialogVisit gVisit;

// Runs inside the test's ObeyCommand while the dialog is up. It first notes what the dialog opened
// with, then changes the codec and rate and presses OK. A failed ASSERT leaves this function
// alone, before the OK click.
void ChooseNoneAt15FramesASecond(LWindow* dialog) {
  ++gVisit.shown;
  auto* codec = dynamic_cast<LControl*>(dialog->FindPaneByID(TCompressionDialog::kCodecPopup));
  auto* quality = dynamic_cast<TNeoSlider*>(dialog->FindPaneByID(TCompressionDialog::kQualitySlider));
  auto* rate = dynamic_cast<LEditText*>(dialog->FindPaneByID(TCompressionDialog::kFrameRateField));
  ASSERT_NE(codec, nullptr);
  ASSERT_NE(quality, nullptr);
  ASSERT_NE(rate, nullptr);
  gVisit.codec = codec->GetValue();
  gVisit.quality = quality->GetRightValue();
  gVisit.frameRate = rate->GetValue();
  // Starts true, so a FindCommandStatus that leaves the flag untouched counts as enabled and fails
  // the test.
  Boolean enabled = true, usesMark = false;
  UInt16 mark = 0;
  Str255 name = {0};
  gVisit.app->FindCommandStatus(kMovieCompressionCommand, enabled, usesMark, mark, name);
  gVisit.commandEnabledMeanwhile = enabled;

  codec->SetValue(2);  // None
  // Selecting everything first makes the typed 15 take the place of the 30 in the field instead of
  // joining its digits.
  rate->SelectAll();
  rate->InsertMacRoman("15");
  auto* ok = dynamic_cast<LControl*>(dialog->FindPaneByID(900));
  ASSERT_NE(ok, nullptr);
  ok->SimulateHotSpotClick(1);
}

// The saved compression settings are static and outlive a test, so the fixture clears them both
// before and after each one; otherwise one test's codec choice would be the next one's starting
// point.
class MovieExport : public ApplicationTest {
 protected:
  MovieExport() : ApplicationTest("movies") {}
  void SetUp() override {
    ApplicationTest::SetUp();
    UCompression::SavedSettings().clear();
    gVisit = DialogVisit{};
    // Has to follow the reset above, which would set the pointer back to null.
    gVisit.app = fApp.get();
  }
  void TearDown() override {
    UModalDialogs::SetShownProc(nullptr);
    UCompression::SavedSettings().clear();
    ApplicationTest::TearDown();
  }

  // The data folder's test picture of the compression dialog: a small sky-blue gradient.
  void WriteTestPicture() {
    const std::string path = fFolders->DataPath("Locations/Compression Test Picture.png");
    // The picture's folder need not exist yet in the data folder, and the file cannot be written
    // without it.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::vector<UInt8> bgra;
    // Bytes go in the order blue, green, red, alpha. Green ends at 40 + 2 * 47 = 134 and red at 4
    // * 63 = 252, so neither cast to UInt8 wraps round.
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) bgra.insert(bgra.end(), {200, UInt8(40 + 2 * y), UInt8(4 * x), 255});
    ASSERT_EQ(PNGEncoder::WriteBGRA(path, bgra.data(), 64, 48, false), PNGEncoder::kOK);
  }

  // Returns a copy of the settings, so the result stays good after the UCompression it was read
  // from is gone.
  static SCSpatialSettings SpatialOf(const UCompression& c) {
    SCSpatialSettings s;
    SCGetSpatialSettings(c.fComponent, &s);
    return s;
  }
};

TEST_F(MovieExport, TheCompressionCommandShowsItsDialogAndTheChoiceIsKeptInThePreferences) {
  if (!StartedUp()) return;
  // A failed ASSERT in the helper returns from the helper alone; this wrapper ends the test too.
  ASSERT_NO_FATAL_FAILURE(WriteTestPicture());
  ASSERT_NE(StartAndTakeTopScene(), nullptr);

  {  // A first use with the test picture: Photo-JPEG at high quality.
    // The block destroys this object before the command runs, so the dialog does not meet a
    // leftover instance.
    UCompression first;
    EXPECT_EQ(SpatialOf(first).codecType, kPhotoJPEGCodecType);
    EXPECT_EQ(SpatialOf(first).spatialQuality, codecHighQuality);
    PicHandle picture = UCompression::LoadTestPicture();
    EXPECT_NE(picture, nullptr) << "the dialog shows the data folder's test picture";
    if (picture != nullptr) UPicture::DisposePicture(picture);
  }

  // Installed before the command because the dialog runs within ObeyCommand; when that returns,
  // gVisit is already filled.
  UModalDialogs::SetShownProc(&ChooseNoneAt15FramesASecond);
  EXPECT_TRUE(fApp->ObeyCommand(kMovieCompressionCommand, nullptr));
  EXPECT_EQ(gVisit.shown, 1);
  EXPECT_EQ(gVisit.codec, 1) << "Photo - JPEG";
  EXPECT_DOUBLE_EQ(gVisit.quality, 75.0) << "high quality";
  EXPECT_EQ(gVisit.frameRate, 30);
  EXPECT_FALSE(gVisit.commandEnabledMeanwhile) << "one dialog at a time";
  EXPECT_EQ(UCompression::sSingleInstance, nullptr);

  // A copy and not a reference, since the saved settings are cleared below and then compared with
  // it.
  const std::vector<UInt8> chosen = UCompression::SavedSettings();
  {
    UCompression next;
    EXPECT_EQ(SpatialOf(next).codecType, kRawCodecType);
    EXPECT_DOUBLE_EQ(next.GetFrameRate(), 15.0);
  }

  // The preferences file carries them to the next run.
  TValueList list(false, 2);
  // Write, clear, read: without the clearing in between, the comparison would pass even if reading
  // restored nothing.
  fApp->GetPreferences().WriteToValueList(list);
  UCompression::SavedSettings().clear();
  fApp->GetPreferences().ReadFromValueList(list);
  EXPECT_EQ(UCompression::SavedSettings(), chosen);
}

TEST_F(MovieExport, RenderedSkyFramesBecomeARecordingAndAPanoramaThatFFmpegDecodes) {
  if (!StartedUp()) return;
  TScene* scene = StartAndTakeTopScene();
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(scene->OpenGLAvailable());
  ASSERT_TRUE(testsupport::MovieToolsAvailable()) << "ffprobe and ffmpeg are missing: run scripts/setup";
  // A winter midnight (2025 January 1, 0h UT): the home place's sky is dark and starry.
  TCorvantisDoc::GetTopDocument()->GetSituation()->GetTime()->SetJulianDirect(2460676.5, true);

  Rect frame;
  scene->CalcLocalFrameRect(frame);
  constexpr SInt16 kSide = 160;  // square frames from the middle of the view, as cube faces are
  // Centres the square: in a view 800 wide and 600 high, top is (600 - 160) / 2 = 220 and left is
  // (800 - 160) / 2 = 320.
  const SInt16 top = SInt16((frame.top + frame.bottom - kSide) / 2), left = SInt16((frame.left + frame.right - kSide) / 2);
  const Rect square{top, left, SInt16(top + kSide), SInt16(left + kSide)};

  // It is not passed to the calls below, but it has to live until the last frame is added.
  UCompression compression;  // the user's settings compress what the view records
  Movie movie = NewMovie();
  // Track sizes are 16.16 fixed-point numbers, hence the multiplication: 160 pixels become 160 *
  // 65536.
  Track track = NewMovieTrack(movie, kSide * kFixed1, kSide * kFixed1, kNoVolume);
  Media media = NewTrackMedia(track, FourCC("vide"), 600);
  GWorldPtr faces[6] = {};
  std::vector<std::vector<std::uint8_t>> rendered;
  TOpenGLDrawer& drawer = scene->GetDrawer();
  // The vertical field follows the shape of the view: 800 by 600 gives 90 * 600 / 800 = 67.5
  // degrees.
  scene->SetFieldOfView(90 * kRadiansPerDegree, 90 * kRadiansPerDegree * (frame.bottom - frame.top) / (frame.right - frame.left));
  for (int i = 0; i < 6; ++i) {
    scene->GetProjector()->SetGazePolar(
        kLocalCoordinates, TPolar(kFaceDirections[i][0] * kRadiansPerDegree, kFaceDirections[i][1] * kRadiansPerDegree, 1.0),
        false);
    scene->Draw(nullptr);
    // Both read-backs happen between one StartDrawing and StopDrawing, so face i and recorded
    // frame i show the same picture. The null check waits until after StopDrawing, so a failure
    // does not leave the drawing open.
    drawer.StartDrawing();
    faces[i] = drawer.CopyOpenGLToNewGWorld(VRect(square));
    EXPECT_EQ(drawer.AddImageToMedia(media, QDRect(square.top, square.left, square.bottom, square.right), 60), noErr);
    drawer.StopDrawing();
    ASSERT_NE(faces[i], nullptr);
    rendered.push_back(testsupport::RGBOfWorld(faces[i]));
  }
  compression.StopCompressing();
  // Faces 0 and 2 look at azimuths 180 and 0, opposite ways. If the gaze were stuck, six equal
  // frames would pass the later comparisons.
  EXPECT_GT(testsupport::MeanDifference(rendered[0], rendered[2]), 1.0) << "the frames show different skies";
  if (const char* kept = std::getenv("CORVANTIS_SCREENSHOT_DIR"); kept != nullptr && *kept != 0) {
    for (int i = 0; i < 6; ++i) {  // the faces, for a look
      std::vector<UInt8> bgra;
      // Turns each RGB triple round to BGR and adds an opaque alpha; the p + 2 bound keeps an
      // incomplete last triple from being read.
      for (std::size_t p = 0; p + 2 < rendered[i].size(); p += 3)
        bgra.insert(bgra.end(), {rendered[i][p + 2], rendered[i][p + 1], rendered[i][p], 255});
      PNGEncoder::WriteBGRA(std::string(kept) + "/face" + std::to_string(i) + ".png", bgra.data(), kSide, kSide, false);
    }
  }

  testsupport::ScratchFolder folder("movies");
  const std::string recording = folder.PathTo("Turning sky.mov"), panorama = folder.PathTo("Sky panorama.mov");
  // The media's duration is read here, so every frame must have been added by now; kFixed1 is a
  // rate of 1, normal speed.
  ASSERT_EQ(InsertMediaIntoTrack(track, 0, 0, (*media)->duration, kFixed1), noErr);
  ASSERT_EQ(FlattenMovieToFile(movie, recording), noErr);
  DisposeMovie(movie);

  VRMakeQTVRParams params;
  params.width = 320;
  params.height = 240;
  FSSpec destination;
  FSpMakeFromPath(panorama, &destination);
  EXPECT_EQ(VRGWorldsToQTVRCubicPano(&params, faces, nullptr, nullptr, &destination), noErr);

  for (const std::string& path : {recording, panorama}) {
    int video = 0;
    for (const auto& line : testsupport::ProbeStreams(path)) {
      std::cout << "ffprobe " << std::filesystem::path(path).filename() << ": " << line << "\n";
      // Streams of other kinds are passed over, and the count checks that exactly one video stream
      // is left.
      if (testsupport::ProbeValue(line, "codec_type") != "video") continue;
      ++video;
      EXPECT_EQ(testsupport::ProbeValue(line, "codec_name"), "mjpeg");
      EXPECT_EQ(testsupport::ProbeValue(line, "nb_frames"), "6");
    }
    EXPECT_EQ(video, 1) << path;
    std::vector<std::vector<std::uint8_t>> decoded;
    ASSERT_TRUE(testsupport::DecodeVideoFrames(path, 0, kSide, kSide, decoded)) << path;
    ASSERT_EQ(decoded.size(), 6u);
    for (int i = 0; i < 6; ++i) {
      // Compares by index, so frames stored in the wrong order fail as well; the bound leaves room
      // for the loss of JPEG compression.
      EXPECT_LT(testsupport::MeanDifference(decoded[i], rendered[i]), testsupport::kJPEGMeanError) << path << " " << i;
    }
  }
  for (GWorldPtr& face : faces) TOpenGLDrawer::DeleteOpenGLGWorld(face);
}

}  // namespace
