// The table of the panorama chooser: the still panoramas of a list two to a row with their
// thumbnails, an empty cell that cannot be chosen, and choosing by name byte for byte.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PanoramaFolderFixture.h"
#include "foundation/files/LStream.h"
#include "foundation/strings/LStringBytes.h"
#include "horizon/TPanorama.h"
#include "horizon/TPanoramasTable.h"
#include "framework/LCarbonApp.h"
#include "platform/EventLoop.h"
#include "render/LView.h"
#include "render/LWindow.h"
#include "render/TOpenGLView.h"
#include "render/TUITexture.h"
#include "tests/support/Text.h"
#include "tests/support/render/ViewReadBack.h"

namespace {

std::string Name(const TPanoramasTable::CellData& data) {
  return std::string(reinterpret_cast<const char*>(data.name + 1), data.name[0]);
}

// The table with its click selection in reach.
class Table : public TPanoramasTable {
 public:
  Table() : TPanoramasTable(Info(), SViewInfo{}) {}
  using TPanoramasTable::ClickSelect;
  static SPaneInfo Info() {
    SPaneInfo info{};
    info.paneID = 'panT';
    info.width = 520;
    info.height = 180;
    info.visible = info.enabled = true;
    return info;
  }
};

class PanoramasTable : public testing::Test {
 protected:
  horizontest::PanoramaFolder fFolder;
  Table fTable;
};

TEST_F(PanoramasTable, ListsTheStillPanoramasTwoToARow) {
  fTable.LoadTable(TPanoramaList::kHorizonPanoramas);
  TableIndexT rows = 0, cols = 0;
  fTable.GetTableSize(rows, cols);
  EXPECT_EQ(rows, 2u);
  EXPECT_EQ(cols, 2u);
  const std::pair<STableCell, const char*> kCells[] = {
      {{1, 1}, "Alpha"}, {{1, 2}, "Beta"}, {{2, 1}, "Gamma"}, {{2, 2}, ""}};  // the grass is left out
  for (const auto& [cell, name] : kCells) {
    const TPanoramasTable::CellData data = fTable.GetCell(cell);
    EXPECT_EQ(Name(data), name);
    if (*name == 0) {
      EXPECT_EQ(data.thumbnail, nullptr);
      continue;
    }
    ASSERT_NE(data.thumbnail, nullptr) << name;
    EXPECT_TRUE(data.thumbnail->IsLoaded()) << name;
    EXPECT_EQ(data.thumbnail->GetWidth(), TPanorama::kThumbnailWidth);
    EXPECT_TRUE(std::filesystem::exists(fFolder.HorizonThumbnails() / (std::string(name) + ".png"))) << name;
  }
  // The image grows with the rows, so that a longer list scrolls.
  SDimension32 image;
  fTable.GetImageSize(image);
  EXPECT_EQ(image.height, 2 * TPanoramasTable::kCellHeight);
  EXPECT_EQ(image.width, 2 * TPanoramasTable::kCellWidth);

  // Loading again starts afresh.
  fTable.LoadTable(TPanoramaList::kCloudPanoramas);
  fTable.GetTableSize(rows, cols);
  EXPECT_EQ(rows, 1u);
  EXPECT_EQ(Name(fTable.GetCell({1, 2})), "Stratus");
}

TEST_F(PanoramasTable, TheEmptyCellCannotBeChosen) {
  fTable.LoadTable(TPanoramaList::kHorizonPanoramas);
  const SMouseDownEvent click{};
  EXPECT_TRUE(fTable.ClickSelect({1, 2}, click));
  EXPECT_FALSE(fTable.ClickSelect({2, 2}, click));
  LStr255 name;
  EXPECT_TRUE(fTable.GetSelectedPanoramaName(name));
  EXPECT_EQ(Text(name), "Beta");
}

TEST_F(PanoramasTable, ChoosesByNameByteForByte) {
  fTable.LoadTable(TPanoramaList::kHorizonPanoramas);
  LStr255 name("x");
  EXPECT_FALSE(fTable.GetSelectedPanoramaName(name));
  EXPECT_EQ(name.Length(), 0) << "emptied without a selection";
  fTable.SelectPanorama(LStr255("Gamma"));
  EXPECT_TRUE(fTable.GetSelectedPanoramaName(name));
  EXPECT_EQ(Text(name), "Gamma");
  // Another letter case, a name no cell holds, an empty name: the selection stays.
  for (const char* other : {"gamma", "Grass", "Nowhere", ""}) {
    fTable.SelectPanorama(LStr255(other));
    fTable.GetSelectedPanoramaName(name);
    EXPECT_EQ(Text(name), "Gamma") << other;
  }
}

TEST_F(PanoramasTable, WithoutTheListTheTableIsEmpty) {
  TPanoramaList::DisposeHorizonLists();
  fTable.LoadTable(TPanoramaList::kHorizonPanoramas);
  TableIndexT rows = 0, cols = 0;
  fTable.GetTableSize(rows, cols);
  EXPECT_EQ(rows, 0u);
}

}  // namespace

// The table drawn off screen: each named cell shows its thumbnail (the colour of its
// picture) over its name; the empty cell only its background.
namespace {

class PanoramasTableDrawing : public testing::Test {
 protected:
  static constexpr int kWidth = 520, kHeight = 180;
  void SetUp() override {
    LWindow::sMakeSystemWindows = false;
    fApp = std::make_unique<horizontest::AppForDialogs>();
    fWindow = std::make_unique<LWindow>(static_cast<GLContext*>(nullptr));
    fWindow->ResizeFrameTo(kWidth, kHeight, false);
    fContent = new TOpenGLView;
    fContent->PutInside(fWindow.get());
    fContent->ResizeFrameTo(kWidth, kHeight, false);
    fTable = new Table;
    fTable->PutInside(fContent);
    fWindow->Show();
  }
  void TearDown() override {
    fWindow.reset();
    fApp.reset();
    LWindow::sMakeSystemWindows = true;
  }
  std::array<int, 3> Pixel(int x, int y) const {
    const std::size_t i = testsupport::PixelIndexFromTop(kWidth, kHeight, x, y);
    return {fPixels[i], fPixels[i + 1], fPixels[i + 2]};
  }

  horizontest::PanoramaFolder fFolder;
  std::unique_ptr<horizontest::AppForDialogs> fApp;
  std::unique_ptr<LWindow> fWindow;
  TOpenGLView* fContent = nullptr;  // owned by the window
  Table* fTable = nullptr;          // owned by the view
  std::vector<unsigned char> fPixels;
};

TEST_F(PanoramasTableDrawing, EachCellShowsItsThumbnail) {
  fTable->LoadTable(TPanoramaList::kHorizonPanoramas);
  fTable->SelectPanorama(LStr255("Beta"));
  if (!testsupport::DrawViewAndReadBack(fContent, kWidth, kHeight, fPixels, {1.0f, 0.0f, 1.0f}, 2))
    GTEST_SKIP() << "no OpenGL";
  using P = horizontest::PanoramaFolder;
  struct Case {
    int x, y;
    const unsigned char* colour;
  };
  const Case kCases[] = {{130, 30, P::kAlphaColour}, {390, 30, P::kBetaColour}, {130, 120, P::kGammaColour}};
  for (const Case& c : kCases) {
    const auto [r, g, b] = Pixel(c.x, c.y);
    EXPECT_NEAR(r, c.colour[0], 8) << c.x << "," << c.y;
    EXPECT_NEAR(g, c.colour[1], 8) << c.x << "," << c.y;
    EXPECT_NEAR(b, c.colour[2], 8) << c.x << "," << c.y;
  }
  // The empty cell: neither a thumbnail nor the clear colour.
  const auto [r, g, b] = Pixel(390, 110);
  EXPECT_EQ(r, g);
  EXPECT_EQ(g, b);
  EXPECT_GT(r, 200);
  // The selected cell's background differs from the others'.
  EXPECT_NE(Pixel(500, 70), Pixel(240, 70));
}

}  // namespace
