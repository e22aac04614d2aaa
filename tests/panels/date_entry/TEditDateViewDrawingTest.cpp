// The date entry drawn off screen: the field with the keyboard on the highlight colour, the
// others on white, every field's digits and the separators in dark pixels inside their
// rectangles.

#include <gtest/gtest.h>

#include <vector>

#include "foundation/files/LStream.h"
#include "foundation/strings/UInternationalDateAndTime.h"
#include "framework/UThemeDrawing.h"
#include "panels/date_entry/TEditDateField.h"
#include "panels/date_entry/TEditDateView.h"
#include "render/LWindow.h"
#include "render/TOpenGLView.h"
#include "document/TSituation.h"
#include "tests/scene/SceneTestFixture.h"
#include "tests/support/render/ViewReadBack.h"

namespace {

constexpr int kWidth = 340, kHeight = 40;

struct RGB {
  int r, g, b;
};

// The scene tests' window (its drawers' hooks set up) with an OpenGL view of its own.
class DateEntryDrawing : public scenetest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    LCommander::ForceTargetSwitch(nullptr);
    fContent = new TOpenGLView;
    fContent->PutInside(fWindow.get());
    fContent->ResizeFrameTo(kWidth, kHeight, false);
    fContent->Show();
    fSavedOrder = UInternationalDateAndTime::Get().fDateOrder;
  }
  void TearDown() override {
    LCommander::ForceTargetSwitch(nullptr);
    UInternationalDateAndTime::Get().fDateOrder = fSavedOrder;
    SceneTest::TearDown();
  }
  RGB PixelAt(int x, int y) const {
    const std::size_t i = testsupport::PixelIndexFromTop(kWidth, kHeight, x, y);
    return RGB{fPixels[i], fPixels[i + 1], fPixels[i + 2]};
  }
  // A pane's frame in the OpenGL view's pixels.
  Rect InContent(LPane* pane) const {
    Rect r, content;
    pane->CalcPortFrameRect(r);
    fContent->CalcPortFrameRect(content);
    return Rect{SInt16(r.top - content.top), SInt16(r.left - content.left), SInt16(r.bottom - content.top),
                SInt16(r.right - content.left)};
  }
  // Pixels darker than mid grey inside the rectangle (the OpenGL view's pixels).
  int DarkPixelsIn(const Rect& r) const {
    int count = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        const RGB p = PixelAt(x, y);
        if (p.r + p.g + p.b < 3 * 128) ++count;
      }
    return count;
  }

  TOpenGLView* fContent = nullptr;  // owned by the window
  std::vector<unsigned char> fPixels;
  UInt32 fSavedOrder = 0;
};

TEST_F(DateEntryDrawing, TheKeyboardsFieldIsHighlightedAndEveryFieldShowsItsDigits) {
  UInternationalDateAndTime::Get().fDateOrder = 1;
  SPaneInfo info;
  info.paneID = 'Date';
  info.width = 320;
  info.height = 30;
  info.left = 10;
  info.top = 5;
  info.visible = info.enabled = true;
  auto* view = new TEditDateView(info, SViewInfo(), fWindow.get(), TEditDateView::Parts{});
  view->PutInside(fContent);
  view->FinishCreate();
  OstrelDateTimeRec date;
  date.year = 2024;
  date.month = 5;
  date.day = 16;
  date.hour = 18;
  date.minute = 45;
  date.second = 30;
  view->SetDate(date);
  TEditDateField* day = view->FindField(TEditDateView::kDayPaneID);
  ASSERT_NE(day, nullptr);
  LCommander::SwitchTarget(day);
  if (!testsupport::DrawViewAndReadBack(fContent, kWidth, kHeight, fPixels, {}, 2))
    GTEST_SKIP() << "no OpenGL";

  const Rect dayFrame = InContent(day);
  RGBColor highlight;
  UThemeDrawing::GetBrushColour(UThemeDrawing::kThemeBrushPrimaryHighlight, highlight);
  const RGB corner = PixelAt(dayFrame.left, dayFrame.top);
  EXPECT_NEAR(corner.r, highlight.red >> 8, 2);
  EXPECT_NEAR(corner.g, highlight.green >> 8, 2);
  EXPECT_NEAR(corner.b, highlight.blue >> 8, 2);
  for (PaneIDT id : {TEditDateView::kDayPaneID, TEditDateView::kMonthPaneID, TEditDateView::kYearPaneID,
                     TEditDateView::kHourPaneID, TEditDateView::kMinutePaneID, TEditDateView::kSecondPaneID}) {
    const Rect frame = InContent(view->FindField(id));
    EXPECT_GT(DarkPixelsIn(frame), 4) << "digits of field " << id;
    if (id != TEditDateView::kDayPaneID) {
      const RGB c = PixelAt(frame.left, frame.top);
      EXPECT_GT(c.r + c.g + c.b, 3 * 240) << "white behind field " << id;
    }
  }
  // The separators: the view's local rectangles moved by its place.
  const Rect place = InContent(view);
  for (const Rect& local : std::vector<Rect>{view->GetDateSeparatorRect(0), view->GetDateSeparatorRect(1),
                            view->GetTimeSeparatorRect(0), view->GetTimeSeparatorRect(1)}) {
    const Rect port{SInt16(local.top + place.top), SInt16(local.left + place.left), SInt16(local.bottom + place.top),
                    SInt16(local.right + place.left)};
    EXPECT_GT(DarkPixelsIn(port), 0) << "a separator at " << port.left;
  }
}

}  // namespace
