/*
 * Builds the surroundings in which the image editor is tested: a scratch data folder, a custom
 * images layer and a scene, with alerts and sheets recorded instead of shown. SetUp replaces
 * global folders, hooks and prompt procedures, and TearDown puts them back or clears them. In
 * between, a test opens an editor through AddImageAround or EditImage, drives it with Send and
 * settles its sheets with Answer. The recorded prompts are kept in static lists because the
 * procedures that fill them are plain functions with no fixture to refer to.
 */
#include "tests/layers/images/editor/ImageEditorFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/TCompletionObject.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TMessage.h"
#include "framework/URegistrar.h"
#include "layers/images/TImageLH.h"
#include "layers/images/TImageObject.h"
#include "layers/images/TImageOptions.h"
#include "layers/images/TImageSelection.h"
#include "layers/images/editor/TImageEditor.h"
#include "layers/images/editor/URegistrarImageEditor.h"
#include "layers/images/editor/USkyImageDownloads.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "scene/TSceneRenderServices.h"
#include "scene/TSceneSelectionServices.h"
#include "ui/controls/URegistrarUI.h"

namespace imageeditortest {

SkyObject::SkyObject(std::string name, TCartesian direction, double magnitude, double size)
    : fName(std::move(name)), fDirection(direction), fMagnitude(magnitude), fSize(size) {}

// Two objects count as equal by name alone, whatever their position or size. Null or another kind
// of selection gives false.
bool SkyObject::AreEqual(const TSelection* other) const {
  auto* sky = dynamic_cast<const SkyObject*>(other);
  return sky != nullptr && sky->fName == fName;
}

void SkyObject::GetName(LStr255& out, const TSituation*) const { out = LStr255(fName.c_str()); }

bool SkyObject::GetCentreFloat(const TSituation*, TCartesian& out) const {
  out = fDirection;
  return true;
}

bool SkyObject::GetMagnitude(const TSituation*, double& magnitude) const {
  // -9999 marks an object without a magnitude. The caller's variable is then left as it was.
  if (fMagnitude == -9999.0) return false;
  magnitude = fMagnitude;
  return true;
}

namespace {

// Returns at once with the completion still pending, so the code under test carries on as if the
// sheet were open until Answer is called.
void RecordSheet(SInt16, const LStr255& message, const LStr255&, SInt16, SInt16, SInt16, TCompletionObject* completion,
                 LWindow*) {
  ImageEditorSky::sSheets.push_back({ToStdString(message), completion});
}

void PressNothing(void*, SInt32) {}

// Alerts, unlike sheets, need their answer immediately, so the standard button is always the one
// pressed.
SInt32 RecordAlert(SInt16, SInt16, const LStr255& message, const LStr255&, SInt16, SInt16, SInt16, LWindow*) {
  ImageEditorSky::sAlerts.push_back(ToStdString(message));
  return UAskUser::kStandardButtonAnswer;
}

}  // namespace

// Answers the oldest sheet that still has a completion, one a call. Nothing happens if none is
// waiting.
void ImageEditorSky::Answer(SInt32 answer) {
  for (auto& sheet : sSheets)
    if (sheet.completion != nullptr) {
      TCompletionObject* completion = sheet.completion;
      // Cleared before the call, because the command may put up another sheet and grow the list
      // being walked. It also stops TearDown from deleting a completion that has already been
      // used.
      sheet.completion = nullptr;
      completion->ObeyCommand(answer, nullptr);
      return;
    }
}

void ImageEditorSky::SetUp() {
  SceneTest::SetUp();
  fFolder = std::make_unique<testsupport::ScratchFolder>("image-editor");
  TFolderModel::Get().GetLocationFolder(TFolderModel::kDataLocation, fOldData);
  TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile(fFolder->String()));
  fOldOptionsData = UOptions::sDataFolder;
  UOptions::sDataFolder = LFile(fFolder->String());
  fPanels = std::make_unique<ScriptedFilePanels>();
  sSheets.clear();
  sAlerts.clear();
  UAskUser::SetAskUserSheetProcs(&RecordSheet, &PressNothing);
  UAskUser::SetAskUserProc(&RecordAlert);

  TSceneRenderServices::Install();
  TSceneSelectionServices::Install();
  TScene::RegisterClass();
  RegisterAllPPClasses();
  RegisterUIClasses();
  TImageSelection::RegisterClass();
  TImageOptions::RegisterClass();
  URegistrarImageEditor::RegisterImageEditorClasses();
  URegistrarImageEditor::InstallHooks();
  // Cleared after the hooks are installed, so each test starts with no download function and has
  // to set its own.
  sky_image_downloads::sDownloadImage = nullptr;
  sky_image_downloads::sDownloadSkyViewImage = nullptr;

  // Zeroed first, so the assertion below proves that creating the handler set the ID, not an
  // earlier test.
  TImageLH::sCustomImagesLayerID = 0;
  fHandler = TImageLH::CreateCustomImagesLH();
  fRegistry->AddLayerHandler(fHandler);
  ASSERT_EQ(TImageLH::sCustomImagesLayerID, fHandler->GetHandlerID());
  ASSERT_FALSE(fHandler->GetImageFolderPath().empty());
  std::filesystem::create_directories(fHandler->GetImageFolderPath());

  TProduct::SetProduct(new EditorEdition());
  fSituation = NewSituation();
  fScene = NewScene(fSituation, 400, 300);
}

void ImageEditorSky::TearDown() {
  // Editors go before the windows they may refer to. The loop walks a copy, since deleting a
  // window alters the list, and the next loop takes a fresh copy for the same reason.
  for (LWindow* window : std::vector<LWindow*>(LWindow::GetWindowList()))
    if (dynamic_cast<TImageEditor*>(window) != nullptr) delete window;
  for (LWindow* window : std::vector<LWindow*>(LWindow::GetWindowList()))
    if (window != fWindow.get()) delete window;
  // Frees the completions of sheets that were never answered. Answered ones are null, for which
  // delete does nothing.
  for (auto& sheet : sSheets) delete sheet.completion;
  sSheets.clear();
  UAskUser::SetAskUserSheetProcs(nullptr, nullptr);
  UAskUser::SetAskUserProc(nullptr);
  TImageLH::sOpenEditorForNew = nullptr;
  TImageLH::sOpenEditorForEdit = nullptr;
  TImageLH::sOpenEditorForPlugin = nullptr;
  TImageLH::sEditorOpenOn = nullptr;
  TImageObject::sIsBeingEdited = nullptr;
  TImageObject::sPostEditAction = nullptr;
  sky_image_downloads::sDownloadImage = nullptr;
  sky_image_downloads::sDownloadSkyViewImage = nullptr;
  fPanels.reset();
  SceneTest::TearDown();
  TImageLH::sCustomImagesLayerID = 0;
  // The folder is created just before the old locations are saved, so without it there is nothing
  // to restore.
  if (fFolder != nullptr) {
    TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, fOldData);
    UOptions::sDataFolder = fOldOptionsData;
  }
}

TImageEditor* ImageEditorSky::AddImageAround(TSelection& object) {
  object.DoAddImage(fScene);
  // The command does not hand back its editor, so it is picked up from the static. Callers should
  // be ready for null.
  return TImageEditor::sImageEditor;
}

TImageEditor* ImageEditorSky::EditImage(long number) {
  TImageSelection selection(number, fHandler->GetHandlerID());
  selection.DoContextualPopup(fScene, TImageSelection::kEditImageCommand);
  return TImageEditor::sImageEditor;
}

void ImageEditorSky::Send(TImageEditor* editor, PaneIDT message) {
  const TMessage sent(message, 0);
  editor->ListenToMessage(&sent);
}

// Left half red, right half blue, all opaque, so a mirrored or turned picture can be told from the
// original. An odd width gives the extra column to blue: at width 5, columns 0 and 1 are red and 2
// to 4 blue.
RGBAImage ImageEditorSky::Picture(int width, int height) {
  RGBAImage picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.resize(std::size_t(width) * std::size_t(height) * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Four bytes a pixel, row by row: in a picture 4 wide, x = 2 and y = 1 start at byte 24.
      // Green is never set and keeps the zero from resize.
      UInt8* p = picture.pixels.data() + (std::size_t(y) * width + x) * 4;
      p[0] = x < width / 2 ? 255 : 0;
      p[2] = x < width / 2 ? 0 : 255;
      p[3] = 255;
    }
  return picture;
}

std::string ImageEditorSky::WritePicture(const std::string& name, int width, int height) {
  const std::string path = fFolder->PathTo(name);
  EXPECT_TRUE(WritePNG(path, Picture(width, height)));
  return path;
}

std::filesystem::path ImageEditorSky::PictureOf(const std::string& catalogName) const {
  return std::filesystem::path(fHandler->GetImageFolderPath()) / (catalogName + ".png");
}

double ImageEditorSky::ArcMinutes(const TCartesian& a, const TCartesian& b) {
  TCartesian u = a, v = b;
  u.Normalize();
  v.Normalize();
  // Rounding can push the product of two equal unit vectors just past 1, where acos gives NaN,
  // hence the clamp.
  return std::acos(std::clamp(u * v, -1.0, 1.0)) * 180.0 / std::numbers::pi * 60.0;
}

TCartesian ImageEditorSky::Direction(double raDegrees, double decDegrees) {
  const double ra = raDegrees * std::numbers::pi / 180.0, dec = decDegrees * std::numbers::pi / 180.0;
  return TCartesian(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec));
}

}  // namespace imageeditortest
