// The rows drawn off screen: a layer's check box shows its switch, and follows a change made
// through the situation and its undo.

#include <gtest/gtest.h>

#include <vector>

#include "OptionsTreeFixture.h"
#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/VRect.h"
#include "render/TOpenGLView.h"
#include "render/TThemeManager.h"
#include "tests/support/ScopedFolders.h"
#include "tests/support/render/ViewReadBack.h"
#include "tests/support/ui/ThemeFolders.h"
#include "ui/browser/TDataBrowser.h"
#include "options/TGroupItem.h"
#include "options/TOptionItem.h"
#include "options/TOptionsPanel.h"

using namespace optionstree;

namespace {

// Makes its own tree instead of calling MakeTree, because the panel has to sit inside an OpenGL
// view whose pixels can be read back. The view, the panel and the read-back share one width and
// height, so cell coordinates serve directly as pixel positions.
class OptionRowDrawing : public OptionsTree {
 protected:
  void SetUp() override {
    OptionsTree::SetUp();
    AddStandardHandlers();
    fContent = new TOpenGLView;
    fContent->PutInside(fWindow);
    fContent->ResizeFrameTo(kWidth, kHeight, false);
    fSituation = std::make_unique<TSituation>();
    SPaneInfo info;
    info.width = kWidth;
    info.height = kHeight;
    info.visible = info.enabled = 1;
    fPanel = TOptionsPanel::CreateOptionsPanel(info, fContent, fWindow);
    fPanel->BuildTree(fSituation.get());
    // Grid belongs to the guides group, which must be open for its row to be found and drawn.
    fPanel->FindGroup(TOptionsPanel::kGuidesGroup)->SetContainerOpen(true);
    fContent->Show();
    fWindow->Show();
    fWindow->Select();
  }

  // Dark pixels (all channels below 100) inside the check box of the row's name cell.
  int DarkPixelsInCheckbox(TOptionItem* row) {
    std::vector<unsigned char> pixels;
    // Returns -1 when nothing could be drawn, which a caller can tell from a box with 0 dark
    // pixels.
    if (!testsupport::DrawViewAndReadBack(fContent, kWidth, kHeight, pixels, {1.0f, 1.0f, 1.0f}, 2)) return -1;
    VRect cell;
    Browser()->GetColumnRect(row, Browser()->FindColumn(TOptionItem::kNameColumn), cell);
    FRect text(float(cell.top), float(cell.left), float(cell.bottom), float(cell.right));
    // Changes the rectangle in place from the whole cell to the row's text area at its nesting
    // level; its left edge is where the scan for the box starts.
    row->ColumnRect2TextRect(TOptionItem::kNameColumn, row->GetNestingLevel(), text);
    int dark = 0;
    // Scans 16 pixel rows, from 2 to 17 below the cell's top, which keeps the cell's upper edge
    // out of the count.
    for (int y = cell.top + 2; y < cell.top + 18; ++y) {
      for (int x = int(text.left); x < int(text.left) + TOptionItem::kSmallCheckboxWidth; ++x) {
        const std::size_t i = testsupport::PixelIndexFromTop(kWidth, kHeight, x, y);
        if (pixels[i] < 100 && pixels[i + 1] < 100 && pixels[i + 2] < 100) ++dark;
      }
    }
    return dark;
  }

  static constexpr int kWidth = 380, kHeight = 300;
  TOpenGLView* fContent = nullptr;
};

}  // namespace

TEST_F(OptionRowDrawing, TheCheckBoxShowsTheSwitchThroughAChangeAndItsUndo) {
  TOptionItem* grid = Find("Grid");
  ASSERT_NE(grid, nullptr);
  const int on = DarkPixelsInCheckbox(grid);
  if (on < 0) GTEST_SKIP() << "no OpenGL";
  grid->SetCheckboxValue(TOptionItem::kNameColumn, false);
  const int off = DarkPixelsInCheckbox(grid);
  // The margin means a count of 20 with the mark needs 14 or fewer without it, so a few stray dark
  // pixels do not pass for a check mark.
  EXPECT_GT(on, off + 5) << "the check mark is drawn while the layer is on";
  ASSERT_TRUE(Undo());
  // Equality is exact, since the undone state should draw the same picture as before.
  EXPECT_EQ(DarkPixelsInCheckbox(grid), on);
}

// A group row is a heading on the theme's group-heading picture, its name in the theme's
// group colour (the dusk theme: a pale blue on a dark blue band); without a theme it keeps a
// list header's face and the list's ink.
TEST_F(OptionRowDrawing, AGroupRowIsAHeadingOnTheThemesPictureWithItsNameInTheThemesGroupColour) {
  TGroupItem* guides = fPanel->FindGroup(TOptionsPanel::kGuidesGroup);
  ASSERT_NE(guides, nullptr);
  const auto look = [&](int& pale, int& black, int& blueBand) {
    std::vector<unsigned char> pixels;
    if (!testsupport::DrawViewAndReadBack(fContent, kWidth, kHeight, pixels, {1.0f, 1.0f, 1.0f}, 2)) return false;
    VRect cell;
    Browser()->GetColumnRect(guides, Browser()->FindColumn(TOptionItem::kNameColumn), cell);
    // The counts restart at each successful drawing, so the themed look does not add to the plain
    // one.
    pale = black = blueBand = 0;
    for (int y = cell.top + 2; y < cell.top + 18; ++y)
      for (int x = cell.left + 20; x < cell.left + 80; ++x) {
        const std::size_t i = testsupport::PixelIndexFromTop(kWidth, kHeight, x, y);
        const int r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
        if (r > 170 && g > 185 && b > 230) ++pale;
        // The classes can overlap: (0, 0, 55) sums to 55 and counts as black, and its blue exceeds
        // red by more than 50, so it counts as band too. A pale pixel has red above 170 and can be
        // neither.
        if (r + g + b < 60) ++black;
        if (r < 100 && b > r + 50) ++blueBand;
      }
    return true;
  };
  int pale = 0, black = 0, blue = 0;
  // The plain look is measured first, while no theme is loaded, and also tells whether drawing
  // works at all.
  if (!look(pale, black, blue)) GTEST_SKIP() << "no OpenGL";
  EXPECT_EQ(blue, 0) << "no theme: no dusk band";
  EXPECT_GT(black, 0) << "no theme: the list's ink";

  testsupport::ScopedFolders folders("optionrows");
  testsupport::CopyInterfacePictures(folders.DataPath(""));
  ASSERT_TRUE(folders.TakeBuiltDataFile("Interface/Themes/1 Dusk"));
  testsupport::ReloadThemes();
  // Resets the themes on every way out, failed assertions included. Being declared after the
  // folders, it is destroyed before them, so the reset happens while the theme's files still
  // exist.
  struct ForgetThemes {
    ~ForgetThemes() { TThemeManager::Reset(); }
  } forget;
  ASSERT_TRUE(look(pale, black, blue));
  EXPECT_GT(blue, 100) << "the dusk band";
  EXPECT_GT(pale, 20) << "the name's ink";
  EXPECT_EQ(black, 0) << "no black name on the dark band";
}

