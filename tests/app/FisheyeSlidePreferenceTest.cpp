// A picture shown as a full-view fisheye slide in the running program's sky view follows the
// fisheye preference: a change that the preferences window applies (its fisheye slider reads
// at once) shows in the next frame, without the slide being sent again.

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "app/TAppPreferencesDialogServices.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/ImagePNG.h"
#include "presentation/slides/TSlide.h"
#include "projection/TProjectionPreferences.h"
#include "render/TOpenGLDrawer.h"

namespace {

using namespace slide_keys;
constexpr SInt16 kAdvancedKeys = 10108, kFisheyeKey = 114;

class FisheyeSlidePreference : public ApplicationTest {
 protected:
  FisheyeSlidePreference() : ApplicationTest("fisheye-slide-preference") {}
  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    // 64 by 64 pixels: a red square of half the side in the middle, green around it.
    std::vector<UInt8> pixels;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const bool inside = x >= 16 && x < 48 && y >= 16 && y < 48;
        const UInt8 bgra[4] = {0, UInt8(inside ? 0 : 255), UInt8(inside ? 255 : 0), 255};
        pixels.insert(pixels.end(), bgra, bgra + 4);
      }
    const std::string path = fFolders->DataPath("square.png");
    fFolders->Write(path, "");
    ASSERT_EQ(PNGEncoder::WriteBGRA(path, pixels.data(), 64, 64, false), PNGEncoder::kOK);
    fScene = StartAndTakeTopScene();
    ASSERT_NE(fScene, nullptr);
    ASSERT_TRUE(fScene->OpenGLAvailable());
  }

  // Red pixels on the row through the middle of the view.
  int RedAcrossTheMiddle() {
    fScene->RefreshInvalidate();
    fScene->Draw(nullptr);
    TOpenGLDrawer& drawer = fScene->GetDrawer();
    drawer.StartDrawing();
    Rect frame;
    fScene->CalcLocalFrameRect(frame);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    std::vector<std::uint8_t> row(std::size_t(width) * 4);
    glReadPixels(0, height / 2, width, 1, GL_RGBA, GL_UNSIGNED_BYTE, row.data());
    drawer.StopDrawing();
    int red = 0;
    for (int x = 0; x < width; ++x) red += row[x * 4] > 200 && row[x * 4 + 1] < 60 ? 1 : 0;
    return red;
  }

  // What the preferences window does when its fisheye slider moves.
  static void MoveTheFisheyeSlider(double value) {
    TValueList changes(1, 2);
    changes.SetDouble(kAdvancedKeys, kFisheyeKey, value, 1, 18, false);
    changes.fRecording = false;
    TAppPreferencesDialogServices services;
    services.ReadPrefsFromValueList(changes);
  }

  TScene* fScene = nullptr;
};

TEST_F(FisheyeSlidePreference, TheNextFrameShowsTheNewLens) {
  MoveTheFisheyeSlider(0.0);
  TValueList slide("");
  slide.Set(kList, kName, std::string("square.png"), 0);
  slide.Set(kList, kPlacement, std::string("FullViewFisheye"), 0);
  fScene->HandleSlideCommand(&slide);
  const int narrow = RedAcrossTheMiddle();
  ASSERT_GT(narrow, 10) << "the picture's middle is on screen";

  // The widest lens spreads the middle of the picture over more of the view.
  MoveTheFisheyeSlider(1.0);
  ASSERT_DOUBLE_EQ(gProjectionPreferences.fFishScaleEffect, 1.0);
  const int wide = RedAcrossTheMiddle();
  EXPECT_GT(wide, narrow + narrow / 10) << "narrow lens " << narrow << " pixels, widest " << wide;

  // And back: the same frame as before.
  MoveTheFisheyeSlider(0.0);
  EXPECT_EQ(RedAcrossTheMiddle(), narrow);
}

}  // namespace
