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
#include "tests/support/render/ViewReadBack.h"
#include "ui/browser/TDataBrowser.h"
#include "options/TGroupItem.h"
#include "options/TOptionItem.h"
#include "options/TOptionsPanel.h"

using namespace optionstree;

namespace {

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
    fPanel->FindGroup(TOptionsPanel::kGuidesGroup)->SetContainerOpen(true);
    fContent->Show();
    fWindow->Show();
    fWindow->Select();
  }

  // Dark pixels (all channels below 100) inside the check box of the row's name cell.
  int DarkPixelsInCheckbox(TOptionItem* row) {
    std::vector<unsigned char> pixels;
    if (!testsupport::DrawViewAndReadBack(fContent, kWidth, kHeight, pixels, {1.0f, 1.0f, 1.0f}, 2)) return -1;
    VRect cell;
    Browser()->GetColumnRect(row, Browser()->FindColumn(TOptionItem::kNameColumn), cell);
    FRect text(float(cell.top), float(cell.left), float(cell.bottom), float(cell.right));
    row->ColumnRect2TextRect(TOptionItem::kNameColumn, row->GetNestingLevel(), text);
    int dark = 0;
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
  EXPECT_GT(on, off + 5) << "the check mark is drawn while the layer is on";
  ASSERT_TRUE(Undo());
  EXPECT_EQ(DarkPixelsInCheckbox(grid), on);
}
