// The image editor on the user's images: new images around an object, editing an image and
// cancelling, pictures from a picture, a file and the two services, OK, Delete, the repeating
// buttons and the image's contextual item.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <fstream>

#include "document/TOptions.h"
#include "document/TSituation.h"
#include "foundation/geometry/MathUtilities.h"
#include "selection/TSelectionSceneHost.h"
#include "foundation/containers/TArray.h"
#include "foundation/files/UAskUser.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LStringBytes.h"
#include "framework/LHelpTags.h"
#include "layers/TLayer.h"
#include "layers/images/TImageLH.h"
#include "layers/images/TImageObject.h"
#include "layers/images/TImageSelection.h"
#include "layers/images/editor/TImageEditor.h"
#include "layers/images/editor/TImageEditorButton.h"
#include "layers/images/editor/USkyImageDownloads.h"
#include "foundation/files/TUITextureServices.h"
#include "foundation/system/UPasteboard.h"
#include "platform/ClipboardImage.h"
#include "render/TOpenGLColour.h"
#include "render/TUITextureFileServices.h"
#include "scene/TScene.h"
#include "selection/TContextualMenuItem.h"
#include "tests/layers/images/editor/ImageEditorFixture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Text.h"
#include "tests/support/XClipboard.h"
#include "ui/sliders/TNeoSlider.h"

namespace imageeditortest {
namespace {

// Works the image editor through button messages, menu commands and direct calls, and checks what
// reaches the handler's image, the PNG in the image folder, the preview and the recorded sheets.
// Tests of new images start from AddImageAround; tests of existing ones first call KeptImage and
// then EditImage(1). The download hooks are pointed at FakeSurvey and FakeSkyView, which note each
// request in gService and answer from its settings. SetUp resets gService, so a test changes only
// the settings it needs. Geometry holds copies of the corners and centre, to compare an image
// before and after a step.
double RA(const TCartesian& v) { return TPolar(v).phi; }
double Dec(const TCartesian& v) { return TPolar(v).theta; }

struct Geometry {
  std::array<TCartesian, 4> corners;
  TCartesian centre;
};

// Corners are numbered from 1 in the image and from 0 in the array, so corner 1 lands at index 0.
Geometry GeometryOf(const TImageObject& image) {
  return Geometry{{image.GetCorner(1), image.GetCorner(2), image.GetCorner(3), image.GetCorner(4)}, image.GetCentre()};
}

// The tolerance is far below any step of the editor, so this means unchanged, not merely close.
void ExpectSameGeometry(const Geometry& a, const Geometry& b) {
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_NEAR(a.corners[k].x, b.corners[k].x, 1e-12) << "corner " << k + 1;
    EXPECT_NEAR(a.corners[k].y, b.corners[k].y, 1e-12) << "corner " << k + 1;
    EXPECT_NEAR(a.corners[k].z, b.corners[k].z, 1e-12) << "corner " << k + 1;
  }
}

// What the fixture services were asked, and what they answer.
struct ServiceLog {
  int calls = 0;
  // -1 means no band was given; FakeSkyView passes the same value.
  int band = -1;
  std::string survey;
  double ra = 0, dec = 0, width = 0, height = 0;
  // Set to false to make the service fail.
  bool succeed = true;
  // The size of the picture sent back; a width of 0 gives a picture that the editor must refuse.
  int pictureWidth = 300, pictureHeight = 300;
};
// Global because the fakes are free functions and have no fixture to reach it through.
ServiceLog gService;

// The request is noted before the outcome is decided, so a failed call is counted too, and picture
// is then left untouched.
bool FakeSurvey(int band, double ra, double dec, double width, double height, RGBAImage& picture) {
  ++gService.calls;
  gService.band = band;
  gService.ra = ra;
  gService.dec = dec;
  gService.width = width;
  gService.height = height;
  if (!gService.succeed) return false;
  picture = ImageEditorSky::Picture(gService.pictureWidth, gService.pictureHeight);
  return true;
}

// Notes the survey's name and leaves the rest to FakeSurvey, so gService.calls counts requests to
// either service.
bool FakeSkyView(const LStr255& survey, double ra, double dec, double width, double height, RGBAImage& picture) {
  gService.survey = ToStdString(survey);
  return FakeSurvey(-1, ra, dec, width, height, picture);
}

class ImageEditorTest : public ImageEditorSky {
 protected:
  void SetUp() override {
    ImageEditorSky::SetUp();
    // gService outlives a single test, so counts and settings of the one before must be cleared.
    gService = ServiceLog();
  }
  // A new image around M51, given a 10' x 10' picture and kept with OK.
  TImageObject* KeptImage() {
    // The square picture matches the square 10' frame, so pasting it does not reshape the image.
    // The result is image 1 because the list starts empty; it belongs to the handler, and is null
    // if the editor did not open.
    SkyObject m51("M51", Direction(202.47, 47.195), 8.4, 10 * kArcminute);
    TImageEditor* editor = AddImageAround(m51);
    if (editor == nullptr) return nullptr;
    const RGBAImage square = Picture(64, 64);
    editor->MessagePaste(&square);
    Send(editor, 900);
    return fHandler->GetImageObject(1);
  }
};

// ---------------------------------------------------------------- a new image

TEST_F(ImageEditorTest, ANewImageAroundAnObjectIsNamedAfterItAndShownNorthUpAndUnmirrored) {
  SkyObject m51("M51", Direction(202.47, 47.195), 8.4, 11 * kArcminute);
  TImageEditor* editor = AddImageAround(m51);
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->IsNewImage());
  EXPECT_EQ(fHandler->CountImageObjects(), 1);
  const TImageObject* image = editor->GetImage();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(Text(image->GetCatalogName()), "M51");
  // Magnitudes are held in hundredths: 8.4 becomes 840.
  EXPECT_EQ(image->GetMagnitude(), 840);
  EXPECT_NEAR(image->GetWidth() / kArcminute, 11.0, 1e-6);
  EXPECT_NEAR(ArcMinutes(image->GetCentre(), Direction(202.47, 47.195)), 0.0, 1e-6);
  // North up, east to the left: the top-left corner lies north of the bottom-left one and
  // east (greater right ascension) of the top-right one.
  EXPECT_GT(Dec(image->GetCorner(1)), Dec(image->GetCorner(3)));
  // Plain comparison of right ascensions works because 202 degrees is far from the wrap at 0 and
  // 360.
  EXPECT_GT(RA(image->GetCorner(1)), RA(image->GetCorner(2)));
  Str255 title{};
  editor->GetDescriptor(title);
  EXPECT_NE(std::string(reinterpret_cast<const char*>(title + 1), title[0]).find("M51"), std::string::npos);
  // The mirror button's one click turns it round left to right.
  Send(editor, 'FlHo');
  EXPECT_LT(RA(image->GetCorner(1)), RA(image->GetCorner(2)));
}

TEST_F(ImageEditorTest, FurtherImagesAroundOneObjectAreNumberedAndObjectsWithoutNameOrSizeGetDefaults) {
  SkyObject m51("M51", Direction(202.47, 47.195));
  // Each image is kept with OK before the next is added, since the number follows from the names
  // already in the list.
  for (const char* expected : {"M51", "M51 2", "M51 3"}) {
    TImageEditor* editor = AddImageAround(m51);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(Text(editor->GetImage()->GetCatalogName()), expected);
    Send(editor, 900);
    // OK must have closed the editor, or the next turn could not open one for a new image.
    EXPECT_EQ(TImageEditor::sImageEditor, nullptr);
  }
  // No name: the new-image name; no magnitude: none; a size not above zero or the absent
  // mark: five minutes of arc.
  for (double size : {0.0, -1.0, -999.0}) {
    // All three sizes must end at the same 5' width, and the magnitude -9999 at kNoMagnitude.
    SkyObject nameless("", Direction(10, 10), -9999.0, size);
    TImageEditor* editor = AddImageAround(nameless);
    ASSERT_NE(editor, nullptr);
    const TImageObject* image = editor->GetImage();
    EXPECT_EQ(Text(image->GetCatalogName()), Text(LStr255(TImageEditor::kEditorStrings, 7)));
    EXPECT_EQ(image->GetMagnitude(), TImageObject::kNoMagnitude);
    EXPECT_NEAR(image->GetWidth() / kArcminute, 5.0, 1e-6) << size;
    // Cancel removes the nameless image again, so the next turn finds the default name free and
    // gets it without a number.
    Send(editor, 901);
  }
}

TEST_F(ImageEditorTest, ANameWithAFolderSeparatorStillNamesAPictureInsideTheImageFolder) {
  // Taken as a path, this name would lead out of the image folder and into a folder "NGC 5194"
  // beside it.
  SkyObject odd("../NGC 5194/5", Direction(202.47, 47.195));
  TImageEditor* editor = AddImageAround(odd);
  ASSERT_NE(editor, nullptr);
  const RGBAImage picture = Picture(32, 32);
  ASSERT_TRUE(editor->MessagePaste(&picture));
  const std::string name = Text(editor->GetImage()->GetCatalogName());
  // Without a separator the name can only be a single file name, and the picture is then found
  // inside the folder.
  EXPECT_EQ(name.find('/'), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(PictureOf(name)));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(fHandler->GetImageFolderPath()).parent_path() / "NGC 5194"));
}

TEST_F(ImageEditorTest, CancelOnANewImageRemovesTheImageAndItsPicture) {
  SkyObject m51("M51", Direction(202.47, 47.195));
  TImageEditor* editor = AddImageAround(m51);
  ASSERT_NE(editor, nullptr);
  const RGBAImage picture = Picture(40, 20);
  // The paste writes the PNG at once, before any OK, so Cancel has a file to remove as well as a
  // list entry.
  ASSERT_TRUE(editor->MessagePaste(&picture));
  ASSERT_TRUE(std::filesystem::exists(PictureOf("M51")));
  Send(editor, 901);
  EXPECT_EQ(TImageEditor::sImageEditor, nullptr);
  EXPECT_EQ(fHandler->CountImageObjects(), 0);
  EXPECT_FALSE(std::filesystem::exists(PictureOf("M51")));
}

// ---------------------------------------------------------------- editing and cancelling

TEST_F(ImageEditorTest, CancelOnAnExistingImageBringsBackItsGeometryNamesTransparencyAndPicture) {
  TImageObject* image = KeptImage();
  ASSERT_NE(image, nullptr);
  const Geometry before = GeometryOf(*image);
  // The size of the file stands for its content when the picture is compared after the cancel.
  const std::uintmax_t pictureBytes = std::filesystem::file_size(PictureOf("M51"));

  TImageEditor* editor = EditImage(1);
  ASSERT_NE(editor, nullptr);
  EXPECT_FALSE(editor->IsNewImage());
  // Several different steps are made, so Cancel must return to the state at opening and not just
  // undo the last step.
  for (PaneIDT key : {'RTLe', 'PosR', 'PosU', 'Larg', 'FlVe'}) Send(editor, key);
  auto* slider = dynamic_cast<TNeoSlider*>(editor->FindPaneByID(TImageEditor::kTransparency));
  ASSERT_NE(slider, nullptr);
  // The slider's value is broadcast by hand, as a user's drag would do; the next check shows that
  // it reached the image.
  slider->SetRightValue(120, true);
  slider->BroadcastValueMessage();
  EXPECT_EQ(editor->GetImage()->GetTransparency(), 120);
  editor->GetImage()->SetCommonName(LStr255("Whirlpool"));
  // A shape unlike the kept 64 x 64 picture gives a file of another size. The check after the
  // paste makes sure of that, as otherwise the later comparison would prove nothing.
  const RGBAImage wide = Picture(300, 30);
  ASSERT_TRUE(editor->MessagePaste(&wide));
  ASSERT_NE(std::filesystem::file_size(PictureOf("M51")), pictureBytes);

  Send(editor, 901);
  // Fetched anew, so the checks do not rely on the earlier pointer still being good after the
  // cancel.
  image = fHandler->GetImageObject(1);
  ASSERT_NE(image, nullptr);
  ExpectSameGeometry(GeometryOf(*image), before);
  EXPECT_EQ(image->GetTransparency(), 0);
  EXPECT_EQ(Text(image->GetCommonName()), "");
  EXPECT_EQ(std::filesystem::file_size(PictureOf("M51")), pictureBytes);
  // Only the picture is left in the folder: the backup went with the editor.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(fHandler->GetImageFolderPath())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1);
  // Cancelling the edit does not clear the list's need to be saved.
  EXPECT_TRUE(fHandler->NeedsSaving());
}

TEST_F(ImageEditorTest, TheRepeatingButtonsStepTheImageButTheMirrorButtonsOnlyThroughTheirRelease) {
  ASSERT_NE(KeptImage(), nullptr);
  TImageEditor* editor = EditImage(1);
  ASSERT_NE(editor, nullptr);
  auto* right = dynamic_cast<TImageEditorButton*>(editor->FindPaneByID('PosR'));
  auto* mirror = dynamic_cast<TImageEditorButton*>(editor->FindPaneByID('FlHo'));
  ASSERT_NE(right, nullptr);
  ASSERT_NE(mirror, nullptr);
  const Geometry before = GeometryOf(*editor->GetImage());
  // This is the step a held button repeats. It must do nothing for a mirror button, because a
  // second flip would undo the first and the result would depend on how long the button was held.
  mirror->ChangeSceneParameters();
  ExpectSameGeometry(GeometryOf(*editor->GetImage()), before);
  const double raBefore = RA(editor->GetImage()->GetCentre());
  // The same call on a move button does step the image.
  right->ChangeSceneParameters();
  // The right arrow moves the picture west on a north-up view.
  EXPECT_LT(RA(editor->GetImage()->GetCentre()), raBefore);
}

TEST_F(ImageEditorTest, AClickOnARepeatingButtonStepsTheImageInThePreview) {
  ASSERT_NE(KeptImage(), nullptr);
  TImageEditor* editor = EditImage(1);
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(editor->GetPreviewScene(), nullptr);
  // All fourteen step buttons are looked up by ID, so a button that is missing or not tied to the
  // preview is reported on its own.
  for (PaneIDT id : {'PosL', 'PosR', 'PosU', 'PosD', 'Larg', 'Smal', 'LRLg', 'LRSm', 'UDLg', 'UDSm', 'RTLe', 'RTRt',
                     'FlHo', 'FlVe'}) {
    auto* button = dynamic_cast<TImageEditorButton*>(editor->FindPaneByID(id));
    ASSERT_NE(button, nullptr) << id;
    EXPECT_EQ(button->GetScene(), editor->GetPreviewScene()) << "every button drives the preview, grouped or not";
  }
  auto* right = dynamic_cast<TImageEditorButton*>(editor->FindPaneByID('PosR'));
  // Taken just before the click, so the difference comes from that one step.
  const double raBefore = RA(editor->GetImage()->GetCentre());
  // A click let go at once: the press is tracked, and its one step made on release.
  EXPECT_TRUE(right->TrackHotSpot(1, Point{5, 5}, 0));
  EXPECT_LT(RA(editor->GetImage()->GetCentre()), raBefore);
}

// ---------------------------------------------------------------- pictures

TEST_F(ImageEditorTest, APastedPictureGivesTheImageItsProportionsAroundTheSameMiddle) {
  SkyObject m51("M51", Direction(202.47, 47.195), 8.4, 10 * kArcminute);
  TImageEditor* editor = AddImageAround(m51);
  ASSERT_NE(editor, nullptr);
  const TImageObject* image = editor->GetImage();
  const TCartesian centre = image->GetCentre();
  ASSERT_NEAR(ArcMinutes(image->GetCorner(1), image->GetCorner(2)), 10.0, 0.01);
  // Twice as wide as high: the width stays 10' and the height becomes 10 * 200 / 400 = 5'.
  const RGBAImage picture = Picture(400, 200);
  ASSERT_TRUE(editor->MessagePaste(&picture));
  // Corners 1 and 3 bound the left side, 2 and 4 the right side, 1 and 2 the top edge.
  EXPECT_NEAR(ArcMinutes(image->GetCorner(1), image->GetCorner(3)), 5.0, 0.01);
  EXPECT_NEAR(ArcMinutes(image->GetCorner(2), image->GetCorner(4)), 5.0, 0.01);
  EXPECT_NEAR(ArcMinutes(image->GetCorner(1), image->GetCorner(2)), 10.0, 0.01);
  // The height shrinks equally above and below, so the middle stays where it was.
  EXPECT_NEAR(ArcMinutes(image->GetCentre(), centre), 0.0, 0.01);
  RGBAImage written;
  // The file keeps the picture's own pixels; only the frame in the sky is fitted.
  ASSERT_TRUE(ReadPNG(PictureOf("M51").string(), written));
  EXPECT_EQ(written.width, 400);
  EXPECT_EQ(written.height, 200);
}

TEST_F(ImageEditorTest, CopyPutsTheImagesPictureOnTheClipboardAndPasteGivesItToAnotherImage) {
  // The program's own services, as it installs them at start.
  TUITextureServices::Set(new TUITextureFileServices);
  // Emptied first, so that a picture left by earlier work cannot satisfy the checks below.
  UPasteboard::ClearData();
  ClearClipboardPNG();
  SkyObject m51("M51", Direction(202.47, 47.195), 8.4, 10 * kArcminute);
  TImageEditor* editor = AddImageAround(m51);
  ASSERT_NE(editor, nullptr);
  const RGBAImage picture = Picture(400, 200);
  ASSERT_TRUE(editor->MessagePaste(&picture));
  constexpr CommandT kCopy = 113, kPaste = 114;
  // Copy goes through the command path that the menu uses, not through a direct call.
  ASSERT_TRUE(editor->ObeyCommand(kCopy, nullptr));
  EXPECT_TRUE(UPasteboard::HasData('PICT')) << "the picture is on the clipboard";
  std::vector<unsigned char> png;
  // Without a display there is no system clipboard to read, and only the program's own pasteboard
  // is checked.
  if (GetClipboardPNG(png)) {
    // With a display, other programs get it as a PNG file of the same size.
    ASSERT_GT(png.size(), 24u);
    // A PNG holds its width in bytes 16 to 19 and its height in 20 to 23, highest byte first: 400
    // is 0, 0, 1, 144, as 256 + 144 = 400. The length check above covers these bytes.
    EXPECT_EQ((png[16] << 24) | (png[17] << 16) | (png[18] << 8) | png[19], 400);
    EXPECT_EQ((png[20] << 24) | (png[21] << 16) | (png[22] << 8) | png[23], 200);
  }
  // The first editor is closed before one is opened for the second image; the copied picture must
  // outlast it.
  Send(editor, 900);

  // A new image elsewhere takes it with Paste, with its proportions.
  SkyObject m101("M101", Direction(210.80, 54.35), 7.9, 20 * kArcminute);
  // This image starts empty, so the file found for M101 can only come from the paste.
  TImageEditor* other = AddImageAround(m101);
  ASSERT_NE(other, nullptr);
  ASSERT_TRUE(other->ObeyCommand(kPaste, nullptr));
  RGBAImage written;
  ASSERT_TRUE(ReadPNG(PictureOf("M101").string(), written));
  EXPECT_EQ(written.width, 400);
  EXPECT_EQ(written.height, 200);
  Send(other, 900);
  // Pasteboard, clipboard and services are shared by the whole process, so they are put back for
  // the tests that follow.
  UPasteboard::ClearData();
  ClearClipboardPNG();
  TUITextureServices::Set(nullptr);
}

// A picture another program copied is pasted through a file of its own in the temporary
// folder, which every copy of the program shares: a file another copy is reading there at the
// same moment keeps its bytes.
TEST_F(ImageEditorTest, APictureAnotherProgramCopiedIsPastedWithoutTouchingAnotherCopysTemporaryFile) {
  // Started before the display is looked for, and kept until the end of the test because the
  // clipboard lives in it.
  PrivateXServer server;
  if (!DisplayReachable()) GTEST_SKIP() << "no X display: the clipboard holds no picture";
  // Must be set before the temporary folder is asked for. It moves that folder into the scratch
  // folder, so the listing at the end holds nothing foreign.
  testsupport::ScopedEnv cache("XDG_CACHE_HOME", fFolder->PathTo("cache"));
  // The program's own pasteboard is emptied, so the picture has to come from the other owner.
  UPasteboard::ClearData();
  const std::string theirs = testsupport::ReadFileBytes(WritePicture("theirs.png", 40, 20));
  // Plays the other program, and must stay alive until the paste has fetched the bytes.
  ClipboardOwner owner(std::vector<unsigned char>(theirs.begin(), theirs.end()));
  ASSERT_TRUE(owner.Owns());
  LFile temporary;
  ASSERT_TRUE(LFile::GetTempFolder(temporary));
  std::string folder;
  ASSERT_TRUE(temporary.GetFileSystemPath(folder));
  // Stands for the temporary file of another running copy; its text is no picture, so taking it by
  // mistake would show.
  const std::string others = folder + "/CVTemp0-picture";
  testsupport::WriteFileBytes(others, "another copy's picture");

  SkyObject m51("M51", Direction(202.47, 47.195), 8.4, 10 * kArcminute);
  TImageEditor* editor = AddImageAround(m51);
  ASSERT_NE(editor, nullptr);
  constexpr CommandT kPaste = 114;
  ASSERT_TRUE(editor->ObeyCommand(kPaste, nullptr));
  RGBAImage written;
  ASSERT_TRUE(ReadPNG(PictureOf("M51").string(), written));
  // 40 x 20 is the size of the other program's picture, so the paste took the right bytes.
  EXPECT_EQ(written.width, 40);
  EXPECT_EQ(written.height, 20);
  EXPECT_EQ(testsupport::ReadFileBytes(others), "another copy's picture");
  std::vector<std::string> left;
  // The folder must hold the other copy's file and nothing else.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{"CVTemp0-picture"}) << "the paste's own file is gone";
  Send(editor, 900);
}

TEST_F(ImageEditorTest, PicturesThatCannotBeTakenChangeNothing) {
  SkyObject m51("M51", Direction(202.47, 47.195), 8.4, 10 * kArcminute);
  TImageEditor* editor = AddImageAround(m51);
  ASSERT_NE(editor, nullptr);
  // Every refusal below is measured against this untouched frame.
  const Geometry before = GeometryOf(*editor->GetImage());

  RGBAImage noWidth;
  noWidth.height = 200;
  // The picture holds pixels for 20 rows only, so trusting its height would read past the end of
  // them.
  RGBAImage shortPixels = Picture(20, 20);
  shortPixels.height = 4000;  // claims more rows than it holds
  RGBAImage tooWide;
  tooWide.width = 9000;
  tooWide.height = 1;
  // Here the pixels are complete, 9000 * 4 bytes for one row, so only the width can be the reason
  // for refusal.
  tooWide.pixels.assign(9000 * 4, 255);
  for (const RGBAImage* picture : {&noWidth, &shortPixels, &tooWide}) {
    EXPECT_FALSE(editor->MessagePaste(picture)) << picture->width << " x " << picture->height;
    ExpectSameGeometry(GeometryOf(*editor->GetImage()), before);
    // A refused picture must not leave a file behind either.
    EXPECT_FALSE(std::filesystem::exists(PictureOf("M51")));
  }

  // Files: not a picture; a PNG whose header claims 60000 x 60000 pixels (its check sum no
  // longer matches, so it is no PNG at all).
  const std::string text = fFolder->Write("notes.png", "not a picture at all");
  std::string png;
  {
    const std::string small = WritePicture("small.png", 4, 4);
    std::ifstream in(small, std::ios::binary);
    png.assign(std::istreambuf_iterator<char>(in), {});
    // Offsets 16 and 20 are where the header's width and height begin. The bytes 0, 0, EA, 60 are
    // hexadecimal EA60, which is 60000.
    for (int k : {16, 20}) {
      png[std::size_t(k)] = 0;
      png[std::size_t(k + 1)] = 0;
      png[std::size_t(k + 2)] = char(0xEA);
      png[std::size_t(k + 3)] = char(0x60);
    }
  }
  const std::string huge = fFolder->Write("huge.png", png);
  // A true PNG, but wider than the editor takes: refused from its header.
  const std::string wide = WritePicture("wide.png", 9000, 1);
  // The names all end in .png, so the refusal has to come from the content and not from the
  // extension.
  for (const std::string& path : {text, huge, wide}) {
    EXPECT_FALSE(editor->TakePictureFile(LFile(path))) << path;
    EXPECT_FALSE(std::filesystem::exists(PictureOf("M51")));
  }
}

TEST_F(ImageEditorTest, ThePictureFileButtonWritesThePictureAsThePNGOfTheImageAndKeepsItsPlace) {
  SkyObject m51("M51", Direction(202.47, 47.195), 8.4, 10 * kArcminute);
  TImageEditor* editor = AddImageAround(m51);
  ASSERT_NE(editor, nullptr);
  const Geometry before = GeometryOf(*editor->GetImage());
  // The answer is queued before the button is sent, because the file panel takes it while the
  // message is handled.
  fPanels->QueueChoice(WritePicture("Whirlpool.png", 120, 80));
  Send(editor, TImageEditor::kFromFile);
  RGBAImage written;
  ASSERT_TRUE(ReadPNG(PictureOf("M51").string(), written));
  EXPECT_EQ(written.width, 120);
  EXPECT_EQ(written.height, 80);
  // Unlike a paste, a picture from a file leaves the frame alone: 120 x 80 goes into the square
  // 10' field as it is.
  ExpectSameGeometry(GeometryOf(*editor->GetImage()), before);
  EXPECT_TRUE(editor->GetHasImage());
  // A dismissed panel changes nothing.
  fPanels->QueueCancel();
  Send(editor, TImageEditor::kFromFile);
  // Read again from disk, to show that the dismissed panel left the earlier file in place.
  ASSERT_TRUE(ReadPNG(PictureOf("M51").string(), written));
  EXPECT_EQ(written.width, 120);
}

TEST_F(ImageEditorTest, ThePreviewShowsThePictureFillingItsView) {
  SkyObject m51("M51", Direction(202.47, 47.195), 8.4, 10 * kArcminute);
  TImageEditor* editor = AddImageAround(m51);
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(editor->GetPreviewScene(), nullptr);
  // A square picture in a square frame, so the border between red and blue falls in the middle of
  // the view.
  const RGBAImage picture = Picture(200, 200);
  ASSERT_TRUE(editor->MessagePaste(&picture));
  // The preview must be drawn with the new picture before its pixels are read.
  editor->RedrawPreview();
  TScene* preview = editor->GetPreviewScene();
  SDimension16 size;
  preview->GetFrameSize(size);
  // Left of the middle red, right of it blue (north up, as the picture was made).
  const TOpenGLColour left = PixelAt(preview, size.width / 2 - size.width / 10, size.height / 2);
  // The samples lie a tenth of the width to either side of the middle: in a view 200 wide, at 80
  // and 120. That keeps them off the border between the colours.
  const TOpenGLColour right = PixelAt(preview, size.width / 2 + size.width / 10, size.height / 2);
  // The limits are loose, so that blending and filtering do not matter while swapped halves still
  // fail.
  EXPECT_GT(left.red, 0.5f);
  EXPECT_LT(left.blue, 0.3f);
  EXPECT_GT(right.blue, 0.5f);
  EXPECT_LT(right.red, 0.3f);
}

// ---------------------------------------------------------------- the services

TEST_F(ImageEditorTest, TheSurveyServiceIsAskedForTheImagesFieldAndItsPictureIsTaken) {
  // Replaces the download with the fake, so no network is needed.
  sky_image_downloads::sDownloadImage = &FakeSurvey;
  SkyObject m51("M51", Direction(202.47, 47.195), 8.4, 12 * kArcminute);
  TImageEditor* editor = AddImageAround(m51);
  ASSERT_NE(editor, nullptr);
  editor->DirectLoadDSS();
  EXPECT_EQ(gService.calls, 1);
  EXPECT_EQ(gService.band, 0);
  // The service is given radians, hence the conversion to degrees.
  EXPECT_NEAR(gService.ra * 180 / std::numbers::pi, 202.47, 1e-6);
  EXPECT_NEAR(gService.dec * 180 / std::numbers::pi, 47.195, 1e-6);
  // The field asked for is the image's own 12' width, taken from the object's size.
  EXPECT_NEAR(gService.width / kArcminute, 12.0, 1e-6);
  EXPECT_TRUE(std::filesystem::exists(PictureOf("M51")));
  // A successful download asks nothing and reports nothing.
  EXPECT_TRUE(sSheets.empty());
}

TEST_F(ImageEditorTest, AFailedOrMissingServiceAlertsAndChangesNothing) {
  SkyObject m51("M51", Direction(202.47, 47.195), 8.4, 12 * kArcminute);
  TImageEditor* editor = AddImageAround(m51);
  ASSERT_NE(editor, nullptr);
  const Geometry before = GeometryOf(*editor->GetImage());
  // No service at all; a service that fails; one that sends a picture without width.
  editor->DirectLoadDSS();
  sky_image_downloads::sDownloadImage = &FakeSurvey;
  // The service is there but reports failure, so nothing it returns may be used.
  gService.succeed = false;
  editor->DirectLoadDSS();
  gService.succeed = true;
  // The service now reports success, but its picture has no width and must be refused like a
  // failed download.
  gService.pictureWidth = 0;
  editor->DirectLoadDSS();
  // One sheet for each of the three attempts, all with the same message.
  ASSERT_EQ(sSheets.size(), 3u);
  for (const auto& sheet : sSheets) EXPECT_EQ(sheet.message, Text(LStr255(TImageEditor::kAlertStrings, 33)));
  EXPECT_FALSE(std::filesystem::exists(PictureOf("M51")));
  ExpectSameGeometry(GeometryOf(*editor->GetImage()), before);
  // The other service has a hook of its own, and its absence gives a different message. 1301 is
  // the first survey command.
  sky_image_downloads::sDownloadSkyViewImage = nullptr;
  editor->ChooseSurvey(1301);
  ASSERT_EQ(sSheets.size(), 4u);
  EXPECT_EQ(sSheets.back().message, Text(LStr255(TImageEditor::kAlertStrings, 92)));
}

TEST_F(ImageEditorTest, EverySurveyCommandRequestsTheSurveyOfItsItem) {
  sky_image_downloads::sDownloadSkyViewImage = &FakeSkyView;
  SkyObject m51("M51", Direction(202.47, 47.195), 8.4, 12 * kArcminute);
  TImageEditor* editor = AddImageAround(m51);
  ASSERT_NE(editor, nullptr);
  // The name shown before any survey is chosen.
  EXPECT_EQ(Text(editor->GetSurveyName()), "DSS");
  for (SInt32 command = 1301; command <= 1318; ++command) {
    const SInt32 offset = command - 1301;
    // Surveys lie three to a string list: 1301 has offset 0, so list 10310, item 1; 1314 has
    // offset 13, so list 10314, item 2; 1318 has offset 17, so list 10315, item 3.
    const std::string expected = Text(LStr255(SInt16(10310 + offset / 3), SInt16(offset % 3 + 1)));
    editor->ChooseSurvey(command);
    EXPECT_EQ(gService.survey, expected) << command;
    EXPECT_EQ(Text(editor->GetSurveyName()), expected);
  }
  // Pins one entry by its text, as the loop would also pass if the lists held the wrong names.
  EXPECT_EQ(Text(LStr255(10314, 2)), "GALEX Far UV");
  // A command outside the surveys (a dismissed menu) asks nothing.
  const int calls = gService.calls;
  // One below the first command, which would otherwise give a negative offset.
  editor->ChooseSurvey(1300);
  EXPECT_EQ(gService.calls, calls);
}

// ---------------------------------------------------------------- OK, Delete, the menu

TEST_F(ImageEditorTest, OKKeepsTheImageWithItsPictureAndShowsItsLayer) {
  TImageObject* image = KeptImage();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(TImageEditor::sImageEditor, nullptr);
  EXPECT_TRUE(std::filesystem::exists(PictureOf("M51")));
  // OK must leave the image with a usable field of view.
  EXPECT_GT(image->GetBestFieldOfView(), 0.0);
  // The layer is found by the handler's ID, and OK must have it switched on so that the kept image
  // can be seen.
  TLayer* layer = fSituation->FindLayer(fHandler->GetHandlerID());
  ASSERT_NE(layer, nullptr);
  auto* options = dynamic_cast<TOptions*>(layer->GetOptions());
  ASSERT_NE(options, nullptr);
  EXPECT_TRUE(options->GetLayerOn());
}

TEST_F(ImageEditorTest, DeleteAsksAndRemovesTheImageOnlyWhenConfirmed) {
  ASSERT_NE(KeptImage(), nullptr);
  TImageEditor* editor = EditImage(1);
  ASSERT_NE(editor, nullptr);
  // The button only puts the question; nothing is removed until Answer plays the sheet's button.
  Send(editor, TImageEditor::kDelete);
  ASSERT_EQ(sSheets.size(), 1u);
  Answer(UAskUser::kCancelAnswer);
  // Declining leaves both the editor and the image as they were.
  EXPECT_EQ(TImageEditor::sImageEditor, editor);
  EXPECT_EQ(fHandler->CountImageObjects(), 1);
  // The first question has been answered, so the button is pressed again to get a new one.
  Send(editor, TImageEditor::kDelete);
  Answer(UAskUser::kOKAnswer);
  EXPECT_EQ(TImageEditor::sImageEditor, nullptr);
  EXPECT_EQ(fHandler->CountImageObjects(), 0);
  EXPECT_FALSE(std::filesystem::exists(PictureOf("M51")));
}

TEST_F(ImageEditorTest, TheImagesContextualItemOpensTheEditorAndIsDisabledWhileOneIsOpen) {
  ASSERT_NE(KeptImage(), nullptr);
  // Builds the image's menu afresh on each call and returns whether the edit item is there and
  // whether it is enabled, so a missing item is not mistaken for a disabled one.
  auto itemOf = [&]() -> std::pair<bool, bool> {
    TImageSelection selection(1, fHandler->GetHandlerID());
    TArray<TContextualMenuItem*> items;
    selection.BuildContextualPopup(fScene, QDPoint(0, 0), items, 0);
    std::pair<bool, bool> found{false, false};
    // The array counts from 1.
    for (SInt32 k = 1; k <= SInt32(items.GetCount()); ++k) {
      TContextualMenuItem* item = nullptr;
      items.FetchItemAt(k, item);
      if (item->fCommand == TImageSelection::kEditImageCommand) found = {true, item->fEnabled != 0};
      // The array holds bare pointers, so each item is deleted here after it has been looked at.
      delete item;
    }
    return found;
  };
  EXPECT_EQ(itemOf(), std::make_pair(true, true));
  TImageEditor* editor = EditImage(1);
  ASSERT_NE(editor, nullptr);
  // While an editor is open the item stays in the menu but cannot be chosen.
  EXPECT_EQ(itemOf(), std::make_pair(true, false));
  EXPECT_TRUE(TSelectionSceneHost::Get().IsImageEditorOpen());
  // A second request while one is open opens nothing more.
  EXPECT_EQ(EditImage(1), editor);
  // Closing by Cancel is enough for the scene's host to report that no editor is open.
  Send(editor, 901);
  EXPECT_FALSE(TSelectionSceneHost::Get().IsImageEditorOpen());
}

// Resting the pointer on the details, survey, file and move buttons shows what they do.
TEST_F(ImageEditorTest, TheButtonsWhoseUseIsNotPlainShowHelpTags) {
  SkyObject m51("M51", Direction(202.47, 47.195), 8.4, 11 * kArcminute);
  TImageEditor* editor = AddImageAround(m51);
  ASSERT_NE(editor, nullptr);
  LHelpTags& tags = LHelpTags::Get();
  // A clock of the test's own, in ticks. It only moves forward, across all the calls of tagOver,
  // so no real waiting is needed.
  UInt32 now = 1000;
  auto tagOver = [&](PaneIDT id) -> std::string {
    LPane* pane = editor->FindPaneByID(id);
    if (pane == nullptr) return "(no pane)";
    Rect frame{};
    pane->CalcPortFrameRect(frame);
    const Point middle{SInt16((frame.top + frame.bottom) / 2), SInt16((frame.left + frame.right) / 2)};
    // The pointer first leaves every window, so a tag from the pane before cannot be taken for
    // this one's. It then enters the pane's middle, rests for kRestTicks, and Idle brings up the
    // tag.
    tags.MouseMoved(nullptr, Point{}, now);
    now += 10;
    tags.MouseMoved(editor, middle, now);
    now += LHelpTags::kRestTicks;
    tags.Idle(now);
    now += 10;
    // Missing panes and missing tags give texts of their own, so a failure tells which it was.
    return tags.IsShown() ? Text(tags.GetText()) : std::string("(no tag)");
  };
  // The four move buttons share one help text, item 4.
  struct Case {
    PaneIDT pane;
    SInt16 item;
  } const cases[] = {{'Deta', 1}, {'Skyp', 2}, {'File', 3}, {'PosL', 4}, {'PosR', 4}, {'PosU', 4}, {'PosD', 4}};
  for (const Case& c : cases) {
    const std::string expected = Text(LStr255(TImageEditor::kHelpStrings, c.item));
    // An empty string would make the comparison below say nothing, so the resource is checked
    // first.
    ASSERT_FALSE(expected.empty());
    // A pane ID is four characters in one number, highest byte first; shifting them out prints
    // 'Deta' as Deta.
    EXPECT_EQ(tagOver(c.pane), expected) << std::string{char(c.pane >> 24), char(c.pane >> 16), char(c.pane >> 8), char(c.pane)};
  }
  // The pointer is taken off the editor before the editor closes, as the help tags outlive its
  // window.
  tags.MouseMoved(nullptr, Point{}, now);
  Send(editor, 901);
}

}  // namespace
}  // namespace imageeditortest
