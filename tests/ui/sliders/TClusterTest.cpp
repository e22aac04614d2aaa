// Clusters: the check box's cluster enables and disables its panes, from a click and from
// code; the pop-up's only groups; both pass the title control's message on; the group frame.

#include <string>
#include <utility>

#include "SlidersTestFixture.h"
#include "foundation/files/LHandleStream.h"
#include "framework/LCheckBox.h"
#include "framework/LEditText.h"
#include "framework/StPaneGLOrigin.h"
#include "foundation/geometry/FRect.h"
#include "render/TOstrelGDI.h"
#include "platform/Resources.h"
#include "tests/support/BuildFolders.h"
#include "ui/sliders/TClusteredCheckBox.h"
#include "ui/sliders/TClusteredPopup.h"
#include "ui/sliders/TNeoSlider.h"

namespace slidertest {
namespace {

constexpr PaneIDT kCluster = 'Grp1';

class Cluster : public SlidersFixture {
 protected:
  void SetUp() override {
    SlidersFixture::SetUp();
    SetResourcesFolder(testsupport::SourceFolder() + "/resources");
  }
  void TearDown() override {
    SlidersFixture::TearDown();
    SetResourcesFolder("");
  }
  // The grouped panes: a field, a slider and a check box of their own.
  void Fill(LView* cluster) {
    auto* field = new LEditText(PaneAt(61, 20, 30, 60, 20), fWindow, LStr255("1"), 8, 61);
    field->PutInside(cluster);
    TNeoSlider::SSliderInfo info;
    auto* slider = new TNeoSlider(PaneAt(62, 20, 60, 150, 24), info);
    slider->PutInside(cluster);
    auto* box = new LCheckBox(PaneAt(63, 20, 90, 100, 20), 63, 0, LStr255("Labels"));
    box->PutInside(cluster);
    fGrouped = {field, slider, box};
  }
  int EnabledCount() const {
    int n = 0;
    for (LPane* pane : fGrouped) n += pane->IsEnabled() ? 1 : 0;
    return n;
  }
  std::vector<LPane*> fGrouped;
};

TEST_F(Cluster, ACheckBoxClusterCreatedOffStartsWithItsPanesDisabled) {
  auto* cluster = new TClusteredCheckBox(PaneAt(kCluster, 10, 10, 240, 130), SViewInfo(), false, 0,
                                         LStr255("Show the grid"));
  cluster->PutInside(fWindow);
  Fill(cluster);
  cluster->FinishCreate();  // as the layout's last step
  cluster->AddListener(&fRecorder);
  EXPECT_EQ(cluster->GetValue(), 0);
  EXPECT_EQ(EnabledCount(), 0);
  ASSERT_NE(cluster->GetTitleControl(), nullptr);
  EXPECT_TRUE(cluster->GetTitleControl()->IsEnabled());

  // A click on the title box: the panes come on and the panel hears the box's message.
  Rect box;
  cluster->GetTitleControl()->CalcLocalFrameRect(box);
  Drag(cluster->GetTitleControl(), Point{SInt16(box.top + 10), SInt16(box.left + 5)}, {});
  EXPECT_EQ(cluster->GetValue(), 1);
  EXPECT_EQ(EnabledCount(), 3);
  ASSERT_EQ(fRecorder.fHeard.size(), 1u);
  EXPECT_EQ(fRecorder.fHeard[0].message, kCluster);
  EXPECT_EQ(fRecorder.fHeard[0].value, 1);
}

TEST_F(Cluster, SettingTheValueFromCodeAdaptsThePanes) {
  auto* cluster = new TClusteredCheckBox(PaneAt(kCluster, 10, 10, 240, 130), SViewInfo(), true, 0, LStr255("On"));
  cluster->PutInside(fWindow);
  Fill(cluster);
  cluster->FinishCreate();
  EXPECT_EQ(EnabledCount(), 3);
  cluster->SetValue(0);
  EXPECT_EQ(EnabledCount(), 0);
  EXPECT_EQ(cluster->GetTitleControl()->GetValue(), 0);
  cluster->SetValue(1);
  EXPECT_EQ(EnabledCount(), 3);
  EXPECT_EQ(cluster->GetMaxValue(), 1);
}

TEST_F(Cluster, TheTitleBoxIsAsWideAsItsTitleAndSitsInTheFramesGap) {
  auto* cluster = new TClusteredCheckBox(PaneAt(kCluster, 10, 10, 240, 130), SViewInfo(), true, 0, LStr255("On"));
  cluster->PutInside(fWindow);
  SDimension16 size;
  cluster->GetTitleControl()->GetFrameSize(size);
  EXPECT_GT(size.width, 20);
  EXPECT_EQ(size.height, 20);
  EXPECT_EQ(cluster->GetTitleControl()->GetPaneID(), kCluster);
  SPoint32 at;
  cluster->GetTitleControl()->GetFrameLocation(at);
  EXPECT_EQ(at.h, 11);
  EXPECT_EQ(at.v, 0);
}

TEST_F(Cluster, APopupClusterOnlyGroupsAndReportsItsItem) {
  auto* cluster = new TClusteredPopup(PaneAt(kCluster, 10, 10, 240, 130), SViewInfo(), true, 0,
                                      LStr255("Projection"), 1500, 120);
  cluster->PutInside(fWindow);
  Fill(cluster);
  fGrouped[1]->Disable();
  cluster->FinishCreate();
  cluster->AddListener(&fRecorder);
  EXPECT_EQ(cluster->GetValue(), 1);
  EXPECT_GT(cluster->GetMaxValue(), 1);
  cluster->SetValue(3);
  EXPECT_EQ(cluster->GetValue(), 3);
  EXPECT_EQ(EnabledCount(), 2);  // left as they were
  ASSERT_EQ(fRecorder.fHeard.size(), 1u);
  EXPECT_EQ(fRecorder.fHeard[0].message, kCluster);
  EXPECT_EQ(fRecorder.fHeard[0].value, 3);
  cluster->SetValue(0);
  EXPECT_EQ(EnabledCount(), 2);
}

// A cluster without a title control: value and maximum 0.
class BareCluster : public TCluster {
 public:
  BareCluster() : TCluster(PaneAt(1, 0, 0, 100, 100), SViewInfo(), 0) {}
};

TEST_F(Cluster, AClusterWithoutATitleControlReportsZero) {
  BareCluster cluster;
  cluster.SetValue(1);
  EXPECT_EQ(cluster.GetValue(), 0);
  EXPECT_EQ(cluster.GetMaxValue(), 0);
}

TEST_F(Cluster, ALayoutRecordMakesACheckBoxCluster) {
  LHandleStream stream;
  stream.WriteInt32(kCluster);
  stream.WriteInt16(200);
  stream.WriteInt16(100);
  for (int i = 0; i < 6; ++i) stream.WriteUInt8(i < 2 ? 1 : 0);
  for (SInt32 v : {10, 10, 0, 0}) stream.WriteInt32(v);
  for (int i = 0; i < 6; ++i) stream.WriteInt32(0);  // the view's image and scrolling
  stream.WriteInt16(0);
  stream.WriteUInt8(0);
  stream.WriteInt16(130);
  stream.WritePString(LStr255("Limit"));
  stream.SetMarker(0, streamFrom_Start);
  auto* cluster = new TClusteredCheckBox(&stream);
  cluster->PutInside(fWindow);
  Fill(cluster);
  cluster->FinishCreate();
  EXPECT_EQ(cluster->GetPaneID(), kCluster);
  Str255 title;
  cluster->GetTitleControl()->GetDescriptor(title);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(title + 1), title[0]), "Limit");
  EXPECT_EQ(EnabledCount(), 0);
}

// ---------------------------------------------------------------------------------------

class ClusterDrawing : public DrawingFixture {};

TEST_F(ClusterDrawing, TheGroupFrameLeavesAGapForTheTitle) {
  auto* cluster = new TClusteredCheckBox(PaneAt(kCluster, 10, 10, 200, 100), SViewInfo(), true, 0, LStr255("Grid"));
  cluster->PutInside(fContent);
  // Something grouped, out of the way of the pixels read below.
  (new LCheckBox(PaneAt(63, 20, 30, 60, 16), 63, 0, LStr255("A")))->PutInside(cluster);
  if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
  SDimension16 title;
  cluster->GetTitleControl()->GetFrameSize(title);
  // The left and bottom edges are grey; the top edge's gap holds the title box, beyond it
  // the edge goes on.
  const RGB leftEdge = PixelAt(10, 60);
  EXPECT_EQ(leftEdge.r, 0x90);
  const RGB bottomEdge = PixelAt(100, 109);
  EXPECT_EQ(bottomEdge.r, 0x90);
  const RGB rightEdge = PixelAt(209, 60);
  EXPECT_EQ(rightEdge.r, 0x90);
  const RGB inside = PixelAt(100, 60);
  EXPECT_EQ(inside.r, 51);  // the clear colour: a cluster paints only its frame
}

// A cluster holding nothing but its title box (a switch that groups no panes) draws the
// box alone, not an empty frame under it.
TEST_F(ClusterDrawing, AClusterThatGroupsNothingDrawsNoFrame) {
  auto* cluster = new TClusteredCheckBox(PaneAt(kCluster, 10, 10, 200, 100), SViewInfo(), true, 0, LStr255("Trees"));
  cluster->PutInside(fContent);
  if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
  for (const auto& [x, y] : {std::pair{10, 60}, std::pair{100, 109}, std::pair{209, 60}})
    EXPECT_EQ(PixelAt(x, y).r, 51) << x << ", " << y << ": a frame drawn around nothing";
  // The title box is still there.
  int drawn = 0;
  for (int x = 21; x < 35; ++x)
    for (int y = 10; y < 30; ++y) drawn += PixelAt(x, y).r != 51 ? 1 : 0;
  EXPECT_GT(drawn, 0) << "the title check box is missing";
}

// A pane that paints its frame red, placing itself as the toolkit's panes do.
class RedPane : public LPane {
 public:
  explicit RedPane(const SPaneInfo& info) : LPane(info) {}
  void DrawSelf() override {
    StPaneGLOrigin origin(this);
    Rect r;
    CalcLocalFrameRect(r);
    const RGBColor red{0xFFFF, 0, 0};
    gGDI.RGBForeColor(&red);
    gGDI.PaintRect(FRect(r.top, r.left, r.bottom, r.right));
  }
};

TEST_F(ClusterDrawing, PanesInsideAClusterDrawAtTheirOwnPlaceOnce) {
  auto* cluster = new TClusteredCheckBox(PaneAt(kCluster, 10, 10, 200, 100), SViewInfo(), true, 0, LStr255("Grid"));
  cluster->PutInside(fContent);
  auto* inner = new RedPane(PaneAt(70, 50, 40, 20, 20));
  inner->PutInside(cluster);
  if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
  // The cluster's image starts at (10, 10): the pane covers (60, 50) to (80, 70), not the
  // same square moved by the cluster's offset a second time.
  EXPECT_EQ(PixelAt(62, 52).r, 255);
  EXPECT_EQ(PixelAt(78, 68).r, 255);
  EXPECT_NE(PixelAt(85, 75).r, 255);
  // The title check box sits at the cluster's top-left, inside the frame's gap.
  EXPECT_EQ(PixelAt(100, 60).r, 51);
}

}  // namespace
}  // namespace slidertest
