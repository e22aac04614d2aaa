// The toolbar's theme picture: a toolbar with a themed background is dressed with its
// theme's picture (not a flat grey) and shows the new theme's picture at its first drawing
// after a switch; a toolbar without a themed background keeps its own face. The side tabs'
// button column is dressed the same way.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "foundation/system/TProduct.h"
#include "framework/LCarbonApp.h"
#include "panels/toolbar/TToolbarView.h"
#include "platform/Image.h"
#include "render/LWindow.h"
#include "render/TOpenGLView.h"
#include "render/TPaneThemeAttachmentTexture.h"
#include "render/TThemeManager.h"
#include "tests/support/ScopedFolders.h"
#include "tests/support/render/ViewReadBack.h"
#include "tests/support/ui/ThemeFolders.h"

namespace {

// The window is 22 pixels taller than the 78-pixel toolbar, which leaves a strip of bare
// background to sample.
constexpr int kWidth = 200, kHeight = 100;

class ThemedEdition : public TProduct {
 public:
  bool HasThemes() const override { return true; }
};

// A theme folder whose toolbar picture is one solid colour.
void WriteTheme(const testsupport::ScopedFolders& folders, const std::string& folder, const std::string& name,
                int identifier, std::array<UInt8, 3> colour) {
  // The folder must exist before the picture can be written into it, and the helper returns its
  // path.
  const std::string path = testsupport::WriteThemeFolder(folders.DataPath(""), folder,
                                                         testsupport::ThemeFileText(name, identifier));
  std::vector<UInt8> rgba;
  // Four bytes a pixel, 8 by 78 pixels, fully opaque: 2496 bytes. The height equals the toolbar's.
  for (int i = 0; i < 8 * 78; ++i) rgba.insert(rgba.end(), {colour[0], colour[1], colour[2], 255});
  // ASSERT_TRUE returns from the function it stands in, which is why this helper has to be void. A
  // failure here ends the helper, not SetUp.
  ASSERT_TRUE(WritePNG(path + "/ToolbarBackground.png", rgba.data(), 8, 78));
}

class ToolbarTheme : public ::testing::Test {
 protected:
  void SetUp() override {
    // The edition with themes is put in place before the theme folders are loaded and before the
    // application and window exist.
    TProduct::SetProduct(new ThemedEdition);
    fFolders = std::make_unique<testsupport::ScopedFolders>("toolbar-theme");
    testsupport::CopyInterfacePictures(fFolders->DataPath(""));
    WriteTheme(*fFolders, "1 Red", "Red", 1, {200, 0, 0});
    WriteTheme(*fFolders, "2 Blue", "Blue", 2, {0, 0, 200});
    // Comes after both folders are written, so that the reload finds the two themes.
    testsupport::ReloadThemes();
    LWindow::sMakeSystemWindows = false;
    fApp = std::make_unique<LCarbonApp>();
    fWindow = new LWindow(static_cast<GLContext*>(nullptr));
    fWindow->ResizeFrameTo(kWidth, kHeight, false);
    fContent = new TOpenGLView;
    fContent->PutInside(fWindow);
    fContent->ResizeFrameTo(kWidth, kHeight, false);
    fContent->Show();
    fWindow->Select();
  }
  void TearDown() override {
    // Taken down in the reverse of the set-up order: the window goes before the application, and
    // the folders go last, once the theme manager has been reset.
    delete fWindow;
    fApp.reset();
    TThemeManager::Reset();
    TProduct::SetProduct(nullptr);
    fFolders.reset();
  }
  // Builds a toolbar across the whole window width with no content pane (0). Only the themed flag
  // differs between the tests.
  TToolbarView* Toolbar(bool themed) {
    SPaneInfo pane;
    pane.paneID = 'TolB';
    pane.width = kWidth;
    pane.height = 78;
    pane.visible = pane.enabled = 1;
    SViewInfo view;
    auto* toolbar = new TToolbarView(pane, view, false, themed, 0);
    toolbar->PutInside(fContent);
    toolbar->FinishCreate();
    return toolbar;
  }
  // The clear colour 0.2, 0.4, 0.6 reads back as 51, 102, 153, which matches neither theme, so
  // bare background can't be mistaken for a picture. The tests skip when the first drawing returns
  // false.
  bool DrawNow() {
    return testsupport::DrawViewAndReadBack(fContent, kWidth, kHeight, fPixels, {0.2f, 0.4f, 0.6f}, 2);
  }
  // y counts down from the top of the window. The index is that of the pixel's red byte, with
  // green and blue after it. Valid only after a successful DrawNow.
  std::array<int, 3> PixelAt(int x, int y) const {
    const std::size_t i = testsupport::PixelIndexFromTop(kWidth, kHeight, x, y);
    return {fPixels[i], fPixels[i + 1], fPixels[i + 2]};
  }

  std::unique_ptr<testsupport::ScopedFolders> fFolders;
  std::unique_ptr<LCarbonApp> fApp;
  LWindow* fWindow = nullptr;
  TOpenGLView* fContent = nullptr;
  std::vector<unsigned char> fPixels;
};

TEST_F(ToolbarTheme, AThemedToolbarShowsItsThemesPictureAndTheNewOneAfterASwitch) {
  // Two themes and a stored setting of 0: the start is on the first, red.
  ASSERT_EQ(TThemeManager::GetThemesCount(), 2);
  // Themes are chosen by their place in the list, counted from 0, not by the identifier in their
  // file: red is 0 here with identifier 1.
  ASSERT_EQ(TThemeManager::GetCurrentTheme(), 0);
  Toolbar(true);
  if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
  EXPECT_EQ(PixelAt(100, 30), (std::array<int, 3>{200, 0, 0}));
  // The toolbar isn't rebuilt, so the new colour has to reach the existing one. The drawing is now
  // asserted, as the first has shown that OpenGL works.
  TThemeManager::SetTheme(1);
  ASSERT_TRUE(DrawNow());
  EXPECT_EQ(PixelAt(100, 30), (std::array<int, 3>{0, 0, 200})) << "the blue theme's picture of the same name";
  // Row 90 lies below the toolbar's 78 rows.
  EXPECT_EQ(PixelAt(100, 90), (std::array<int, 3>{51, 102, 153})) << "nothing below the toolbar";
}

TEST_F(ToolbarTheme, AToolbarWithoutAThemedBackgroundCarriesNoThemePicture) {
  TToolbarView* toolbar = Toolbar(false);
  // Checked before any drawing, so this half of the test also runs where there is no OpenGL.
  for (LAttachment* attachment : toolbar->GetAttachments())
    EXPECT_EQ(dynamic_cast<TPaneThemeAttachmentTexture*>(attachment), nullptr);
  if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
  EXPECT_EQ(PixelAt(100, 30), (std::array<int, 3>{51, 102, 153})) << "the background left showing";
}

}  // namespace
