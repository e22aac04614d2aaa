// The text rows of the indicator panel: a browser of no width gives them no height; the
// wrapped text is measured again only when the browser's width changes, and a narrower
// browser makes a taller row.

#include <gtest/gtest.h>

#include "IndicatorPanelFixture.h"
#include "foundation/geometry/FRect.h"
#include "ui/browser/TDataBrowser.h"
#include "indicators/TTextDescriptionItem.h"

using namespace indicatorpanel;

TEST_F(IndicatorPanelTest, ATextRowIsMeasuredAgainOnlyWhenTheWidthChanges) {
  MakeChart();
  auto* row = new TTextDescriptionItem(LStr255(
      "No eyepieces or cameras for this telescope. Add them to the equipment list to see their fields here."));
  Browser()->InsertItem(row, nullptr);
  const int before = row->GetMeasureCount();

  EXPECT_EQ(row->GetLineHeight(FRect(0, 0, 100, 0)), 0) << "no width, no height";
  EXPECT_EQ(row->GetMeasureCount(), before);

  const FRect frame(0, 0, 580, 980);
  const SInt16 wide = row->GetLineHeight(frame);
  EXPECT_GT(wide, 30);
  const int measured = row->GetMeasureCount();
  for (int i = 0; i < 20; ++i) EXPECT_EQ(row->GetLineHeight(frame), wide);
  Browser()->Refresh();
  Browser()->GetLineHeight(row);
  EXPECT_EQ(row->GetMeasureCount(), measured) << "same width: the height is the one kept";

  // The row's text spans the browser less 15 pixels each side: a narrower browser wraps it
  // into more lines.
  Browser()->ResizeFrameBy(-800, 0, false);
  const SInt16 narrow = Browser()->GetLineHeight(row);
  EXPECT_EQ(row->GetMeasureCount(), measured + 1);
  EXPECT_GT(narrow, wide);
  Browser()->GetLineHeight(row);
  EXPECT_EQ(row->GetMeasureCount(), measured + 1);
  FRect info(0, 0, 0, 0);
  row->GetInfoRect(info);
  EXPECT_FLOAT_EQ(info.left, 15.0f);
  EXPECT_FLOAT_EQ(info.right, 180.0f - 15.0f);
}
