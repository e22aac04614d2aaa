// The class library's scroll bar: the part under a point, and what a click on each part does
// to the value (pixels of scroll).

#include "framework/LScrollBar.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/geometry/FRect.h"

#include "foundation/files/LStream.h"
#include "foundation/system/LListener.h"
#include "foundation/system/TMessage.h"

namespace {

class Heard : public LListener {
 public:
  void ListenToMessage(const TMessage* m) override { values.push_back(SInt32(m->GetValue())); }
  std::vector<SInt32> values;
};

// A vertical bar 15 x 215 at the origin: arrows 0-15 and 200-215, the track between.
std::unique_ptr<LScrollBar> VerticalBar() {
  SPaneInfo info;
  info.width = 15;
  info.height = 215;
  info.visible = info.enabled = 1;
  auto bar = std::make_unique<LScrollBar>(info, 'vbar');
  bar->SetMaxValue(800);  // a 1000-pixel image seen 200 at a time
  bar->SetViewSize(200);
  bar->SetLineStep(20);
  return bar;
}

}  // namespace

TEST(ScrollBar, PartsAlongTheBar) {
  auto bar = VerticalBar();
  bar->SetValue(400);
  struct Case {
    SInt16 v;
    SInt16 part;
  };
  // The thumb: 185 x 200 / 1000 = 37 pixels, (185 - 37) x 400 / 800 = 74 down the track.
  const Case cases[] = {{5, LScrollBar::kControlUpButtonPart},    {20, LScrollBar::kControlPageUpPart},
                        {88, LScrollBar::kControlPageUpPart},     {89, LScrollBar::kControlIndicatorPart},
                        {125, LScrollBar::kControlIndicatorPart}, {126, LScrollBar::kControlPageDownPart},
                        {199, LScrollBar::kControlPageDownPart},  {205, LScrollBar::kControlDownButtonPart}};
  for (const Case& c : cases) EXPECT_EQ(bar->FindPart(Point{c.v, 7}), c.part) << c.v;
  EXPECT_EQ(bar->FindPart(Point{100, 20}), LScrollBar::kControlNoPart) << "beside the bar";
  EXPECT_FALSE(bar->IsHorizontal());
}

TEST(ScrollBar, ArrowsStepByALineThePageByTheViewLessALine) {
  auto bar = VerticalBar();
  Heard heard;
  bar->AddListener(&heard);
  bar->StepPart(LScrollBar::kControlDownButtonPart);
  bar->StepPart(LScrollBar::kControlPageDownPart);
  bar->StepPart(LScrollBar::kControlPageDownPart);
  bar->StepPart(LScrollBar::kControlPageDownPart);
  bar->StepPart(LScrollBar::kControlPageDownPart);
  bar->StepPart(LScrollBar::kControlPageDownPart);  // pinned at the end: no change, no message
  bar->StepPart(LScrollBar::kControlUpButtonPart);
  EXPECT_EQ(heard.values, (std::vector<SInt32>{20, 200, 380, 560, 740, 800, 780}));
  bar->RemoveListener(&heard);
}

TEST(ScrollBar, NothingToScrollHasNoThumb) {
  auto bar = VerticalBar();
  bar->SetMaxValue(0);
  FRect thumb;
  EXPECT_FALSE(bar->GetThumbRect(thumb));
  EXPECT_EQ(bar->FindPart(Point{100, 7}), LScrollBar::kControlNoPart);
}
