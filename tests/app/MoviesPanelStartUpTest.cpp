// The movies window of the running dome controller: its browser lists the movie of the
// movies folder, and the movie's poster row, opened by clicks on the disclosure triangles,
// shows the movie's first picture in its place; closed again, the picture goes. The window
// is written as a PNG (kept with CORVANTIS_SCREENSHOT_DIR).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "foundation/geometry/FRect.h"
#include "foundation/system/TOstrelOS.h"
#include "panels/preferences/TPreferenceDialog.h"
#include "platform/ImagePNG.h"
#include "presentation/DomeNetwork.h"
#include "presentation/TDomeNetworkSettings.h"
#include "presentation/movies/TMoviesCache.h"
#include "presentation/movies_panel/MoviesPanelGeometry.h"
#include "presentation/movies_panel/TMovieBrowser.h"
#include "presentation/movies_panel/TMovieControlsItem.h"
#include "presentation/movies_panel/TMovieItem.h"
#include "presentation/movies_panel/TMoviesPanel.h"
#include "render/LWindow.h"
#include "render/TOpenGLView.h"
#include "tests/presentation/dome/DomeNetworkFixture.h"
#include "tests/support/TestMedia.h"
#include "tests/support/render/ViewReadBack.h"
#include "tests/support/ui/ScriptedMouse.h"
#include "ui/browser/TColumnInfo.h"

namespace {

// The movie's one colour: red, green and blue apart, so that swapped channels show.
constexpr long kMovieColour = 0xD05A28;
constexpr int kRed = 0xD0, kGreen = 0x5A, kBlue = 0x28;

class MoviesPanelStartUp : public ApplicationTest {
 protected:
  MoviesPanelStartUp() : ApplicationTest("movies_panel") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    // The rows' pictures (buttons, sliders, the popup's triangle) are loaded once a process,
    // on the first draw: every test of the suite draws with them.
    if (!fFolders->TakeBuiltDataFile("Interface")) GTEST_SKIP() << "no Interface folder in the built data folder";
    TestMediaRecipe recipe;
    recipe.width = 320;
    recipe.height = 180;
    recipe.seconds = 1;
    recipe.sound = false;
    recipe.solidColour = kMovieColour;
    const std::string path = fFolders->DataPath("Movies/aurora.mov");
    fFolders->Write(path, "");
    ASSERT_TRUE(WriteTestMedia(path, recipe));
  }
  void TearDown() override {
    TMoviesCache::Dispose();
    ApplicationTest::TearDown();
    dome_network::DeleteThreads();
    SetDomeNetworkSettings(TDomeNetworkSettings());
    TPreferenceDialog::ForgetLumenvaultPlanetShaderPref();
  }

  // Starts the program as the dome controller (Driftmark), on ports the system chooses.
  void StartAsDomeController() {
    ReplaceApplicationAs('d');
    fApp->Initialize();
    TPreferences& preferences = fApp->GetPreferences();
    preferences.renderServerPort = 0;
    preferences.remoteServerPort = dometest::UnusedPort();
    fApp->fRemoteServerPort = preferences.remoteServerPort;
    fApp->StartUp();
  }

  static TMoviesPanel* FindPanel() {
    for (LWindow* window : LWindow::GetWindowList())
      if (auto* panel = dynamic_cast<TMoviesPanel*>(window->FindPaneByID(TMoviesPanel::class_ID))) return panel;
    return nullptr;
  }

  // A click on the row's disclosure triangle, through the browser's own click handling.
  static bool ClickTriangle(TMovieBrowser* browser, TDataBrowserItem* row) {
    VRect cell;
    if (!browser->GetColumnRect(row, browser->FindColumn(TMovieBrowser::kLabelColumn), cell)) return false;
    FRect flag(float(cell.top), float(cell.left), float(cell.bottom), float(cell.right));
    browser->RowRect2FlagRect(row, flag);
    const Point middle{SInt16((flag.top + flag.bottom) / 2), SInt16((flag.left + flag.right) / 2)};
    testsupport::ScriptedMouse mouse;
    TOstrelOSHooks* saved = gOS.GetHooks();
    gOS.SetHooks(&mouse);
    const bool clicked = mouse.Drag(browser, middle, {});
    gOS.SetHooks(saved);
    return clicked;
  }

  // The window's view drawn and read back, RGBA, bottom row first.
  static bool DrawWindow(TOpenGLView* view, std::vector<unsigned char>& pixels, int& width, int& height) {
    SDimension16 size{0, 0};
    view->GetFrameSize(size);
    width = size.width;
    height = size.height;
    return testsupport::DrawViewAndReadBack(view, width, height, pixels, {}, 2);
  }

  // How many pixels of the rectangle (the GL view's pixels, top down) are the movie's colour.
  static double MovieColouredShare(const std::vector<unsigned char>& pixels, int width, int height, const Rect& r) {
    long inside = 0, coloured = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        if (x < 0 || y < 0 || x >= width || y >= height) continue;
        const unsigned char* p = &pixels[testsupport::PixelIndexFromTop(width, height, x, y)];
        ++inside;
        if (std::abs(p[0] - kRed) <= 8 && std::abs(p[1] - kGreen) <= 8 && std::abs(p[2] - kBlue) <= 8) ++coloured;
      }
    return inside > 0 ? double(coloured) / double(inside) : 0.0;
  }

  std::string SaveWindow(const std::vector<unsigned char>& pixels, int width, int height, const std::string& name) {
    const char* kept = std::getenv("CORVANTIS_SCREENSHOT_DIR");
    const std::string path =
        (kept != nullptr && *kept != 0 ? std::string(kept) : fFolders->Root().PathTo("")) + "/" + name + ".png";
    // B, G, R, A as the writer takes them; GL's rows come bottom first.
    std::vector<unsigned char> bgra(pixels.size());
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
      bgra[i] = pixels[i + 2];
      bgra[i + 1] = pixels[i + 1];
      bgra[i + 2] = pixels[i];
      bgra[i + 3] = 0xFF;
    }
    return PNGEncoder::WriteBGRA(path, bgra.data(), width, height, true) == PNGEncoder::kOK ? path : std::string();
  }
};

TEST_F(MoviesPanelStartUp, AnOpenedPosterRowShowsTheMoviesFirstPictureAndClosedLetsItGo) {
  if (!StartedUp()) return;
  StartAsDomeController();
  TMoviesPanel* panel = FindPanel();
  ASSERT_NE(panel, nullptr) << "the dome controller opens its movies window";
  TMovieBrowser* browser = panel->GetBrowser();
  ASSERT_NE(browser, nullptr);
  auto* view = dynamic_cast<TOpenGLView*>(panel->GetWindow()->FindPaneByID('MvWG'));
  ASSERT_NE(view, nullptr);

  // The movie group holds the movie's name row; its second row is the poster.
  ASSERT_EQ(browser->GetItems().GetCount(), 1u);
  TDataBrowserItem* group = nullptr;
  ASSERT_TRUE(browser->GetItems().FetchItemAt(1, group));
  ASSERT_NE(group, nullptr);
  auto* name = dynamic_cast<TMovieNameGroupItem*>(group->GetChild(1));
  ASSERT_NE(name, nullptr);
  auto* poster = dynamic_cast<TMoviePosterFrameItem*>(name->GetChild(2));
  ASSERT_NE(poster, nullptr);

  std::vector<unsigned char> pixels;
  int width = 0, height = 0;
  ASSERT_TRUE(DrawWindow(view, pixels, width, height));
  EXPECT_EQ(poster->GetPosterTexture(), nullptr) << "no picture while the row is hidden";

  if (!group->IsExpanded()) {
    ASSERT_TRUE(ClickTriangle(browser, group));
  }
  ASSERT_TRUE(ClickTriangle(browser, name));
  ASSERT_TRUE(name->IsExpanded());
  ASSERT_TRUE(ClickTriangle(browser, poster));
  ASSERT_TRUE(poster->IsExpanded());
  ASSERT_TRUE(DrawWindow(view, pixels, width, height));
  ASSERT_NE(poster->GetPosterTexture(), nullptr);
  std::printf("screenshot: %s\n", SaveWindow(pixels, width, height, "movies_panel_poster").c_str());

  // Where the poster belongs: 20 below the row's top, its left 17 left of the value column.
  VRect cell;
  ASSERT_TRUE(browser->GetColumnRect(poster, browser->FindColumn(TMovieBrowser::kValueColumn), cell));
  const FRect place = movies_panel::PosterRect(
      FRect(float(cell.top), float(cell.left), float(cell.bottom), float(cell.right)), float(browser->fCellMarginH),
      float(browser->fDisclosureGap + browser->fDisclosureWidth), 320, 180);
  ASSERT_GT(place.right - place.left, 100.0f);
  const Rect local{SInt16(place.top), SInt16(place.left), SInt16(place.bottom), SInt16(place.right)};
  const Rect drawn = testsupport::RectInOpenGLView(browser, local, view);
  // Three levels deep the label column keeps its width: the poster fits in the window.
  EXPECT_LE(drawn.right, width);
  EXPECT_GE(drawn.left, 0);
  // The poster's inside (a pixel in from its edges) is the movie's colour; just outside is not.
  const Rect inside{SInt16(drawn.top + 1), SInt16(drawn.left + 1), SInt16(drawn.bottom - 1), SInt16(drawn.right - 1)};
  EXPECT_GT(MovieColouredShare(pixels, width, height, inside), 0.99);
  const Rect above{SInt16(drawn.top - 4), drawn.left, SInt16(drawn.top - 1), drawn.right};
  const Rect below{SInt16(drawn.bottom + 1), drawn.left, SInt16(drawn.bottom + 4), drawn.right};
  const Rect right{drawn.top, SInt16(drawn.right + 1), drawn.bottom, SInt16(drawn.right + 4)};
  for (const Rect& outside : {above, below, right}) {
    EXPECT_EQ(MovieColouredShare(pixels, width, height, outside), 0.0) << outside.top << "," << outside.left;
  }

  // Closed again: the picture goes, and the place shows no more of the movie.
  ASSERT_TRUE(ClickTriangle(browser, poster));
  EXPECT_FALSE(poster->IsExpanded());
  EXPECT_EQ(poster->GetPosterTexture(), nullptr);
  ASSERT_TRUE(DrawWindow(view, pixels, width, height));
  EXPECT_LT(MovieColouredShare(pixels, width, height, inside), 0.01);
}

// The projection row shows its mode with the popup's small triangle just after the text, in
// the triangle's own slate grey (blue a little above red and green, unlike the text's greys).
TEST_F(MoviesPanelStartUp, TheProjectionRowShowsThePopupIndicatorAfterItsMode) {
  if (!StartedUp()) return;
  StartAsDomeController();
  TMoviesPanel* panel = FindPanel();
  ASSERT_NE(panel, nullptr);
  TMovieBrowser* browser = panel->GetBrowser();
  ASSERT_NE(browser, nullptr);
  auto* view = dynamic_cast<TOpenGLView*>(panel->GetWindow()->FindPaneByID('MvWG'));
  ASSERT_NE(view, nullptr);
  TDataBrowserItem* group = nullptr;
  ASSERT_TRUE(browser->GetItems().FetchItemAt(1, group));
  ASSERT_NE(group, nullptr);
  auto* name = dynamic_cast<TMovieNameGroupItem*>(group->GetChild(1));
  ASSERT_NE(name, nullptr);
  if (!group->IsExpanded()) {
    ASSERT_TRUE(ClickTriangle(browser, group));
  }
  ASSERT_TRUE(ClickTriangle(browser, name));
  TDataBrowserItem* projection = nullptr;
  for (SInt32 i = 1; projection == nullptr && name->GetChild(i) != nullptr; ++i)
    if (dynamic_cast<TMovieProjectionModeItem*>(name->GetChild(i)) != nullptr) projection = name->GetChild(i);
  ASSERT_NE(projection, nullptr);

  std::vector<unsigned char> pixels;
  int width = 0, height = 0;
  ASSERT_TRUE(DrawWindow(view, pixels, width, height));
  VRect cell;
  ASSERT_TRUE(browser->GetColumnRect(projection, browser->FindColumn(TMovieBrowser::kValueColumn), cell));
  const Rect local{SInt16(cell.top), SInt16(cell.left), SInt16(cell.bottom), SInt16(cell.right)};
  const Rect drawn = testsupport::RectInOpenGLView(browser, local, view);
  int slate = 0, rightmostSlate = -1, rightmostText = -1;
  for (int y = drawn.top; y < drawn.bottom; ++y)
    for (int x = drawn.left; x < drawn.right; ++x) {
      if (x < 0 || y < 0 || x >= width || y >= height) continue;
      const unsigned char* p = &pixels[testsupport::PixelIndexFromTop(width, height, x, y)];
      if (p[2] >= p[0] + 8 && p[2] >= p[1] + 8 && p[0] < 0x70) {
        ++slate;
        rightmostSlate = std::max(rightmostSlate, x);
      } else if (p[0] < 0x80 && p[0] == p[1] && p[1] == p[2]) {
        rightmostText = std::max(rightmostText, x);
      }
    }
  EXPECT_GE(slate, 6) << "the triangle is drawn";
  EXPECT_GT(rightmostSlate, rightmostText) << "after the mode's text";
  EXPECT_LT(rightmostSlate, rightmostText + 20) << "close after it";
}

// Without any media the window says so, in two lines across its middle, instead of standing
// empty.
TEST_F(MoviesPanelStartUp, WithoutMediaTheWindowSaysWhereTheyGo) {
  if (!StartedUp()) return;
  std::filesystem::remove(fFolders->DataPath("Movies/aurora.mov"));
  StartAsDomeController();
  TMoviesPanel* panel = FindPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetBrowser()->CountAllRows(), 0u);
  auto* view = dynamic_cast<TOpenGLView*>(panel->GetWindow()->FindPaneByID('MvWG'));
  ASSERT_NE(view, nullptr);
  std::vector<unsigned char> pixels;
  int width = 0, height = 0;
  ASSERT_TRUE(DrawWindow(view, pixels, width, height));
  std::printf("screenshot: %s\n", SaveWindow(pixels, width, height, "movies_panel_empty").c_str());
  // The list's scroller keeps its bars along the right and bottom edges: the text is looked
  // for inside them.
  constexpr int kBar = 16;
  auto inkRows = [&](int top, int bottom) {
    int rows = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < width - kBar; ++x) {
        const unsigned char* p = &pixels[testsupport::PixelIndexFromTop(width, height, x, y)];
        if (p[0] < 0x99 && p[1] < 0x99 && p[2] < 0x99) {
          ++rows;
          break;
        }
      }
    return rows;
  };
  EXPECT_GE(inkRows(height / 2 - 20, height / 2 + 20), 12) << "two lines of text in the middle";
  EXPECT_EQ(inkRows(0, height / 2 - 30), 0) << "nothing above";
  EXPECT_EQ(inkRows(height / 2 + 30, height - kBar), 0) << "nothing below";
}

}  // namespace
